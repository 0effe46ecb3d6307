#include "text/qt_text.h"

namespace tolvara::text {

QString FromUtf8(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
std::string ToUtf8(const QString& text) { return text.toStdString(); }

void SubstituteFonts() { QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN")); }

QFont SongFont(double points, bool bold, bool underline) {
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

}  // namespace tolvara::text
