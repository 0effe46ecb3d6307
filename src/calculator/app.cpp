#include "calculator/app.h"

#include "toolkit/controls.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace tolvara {

void ConfigureApplication(QApplication& app) {
    // The windows are drawn in 宋体; on Linux a Song-style serif stands in for it,
    // so that Latin and Chinese come from the same face.
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(ui::SongFont(9));
    app.setQuitOnLastWindowClosed(false);
    QApplication::setApplicationDisplayName(QString());
}

}  // namespace tolvara
