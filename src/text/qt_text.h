// Text between the program's UTF-8 strings and Qt, and the face it is drawn in: what
// the windows, the papers and the command line all need of Qt's text.
#pragma once

#include <QFont>
#include <QString>

#include <string>
#include <string_view>

namespace tolvara::text {

QString FromUtf8(std::string_view utf8);
std::string ToUtf8(const QString& text);

// 宋体 at the given size, drawn in the Song face that SubstituteFonts names.
QFont SongFont(double points, bool bold = false, bool underline = false);

// The windows are drawn in 宋体; on Linux a Song-style serif stands in for it, so
// that Latin and Chinese come from the same face. Once per program.
void SubstituteFonts();

}  // namespace tolvara::text
