// Text between the program's UTF-8 strings and Qt, and the face it is drawn in.
#pragma once

#include <QFont>
#include <QString>

#include <string>
#include <string_view>

namespace tolvara::ui {

QString Q(std::string_view utf8);
std::string S(const QString& text);

// 宋体 at the given size; ConfigureApplication maps it to an installed Song face.
QFont SongFont(double points, bool bold = false, bool underline = false);

}  // namespace tolvara::ui
