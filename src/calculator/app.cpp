#include "calculator/app.h"

#include "toolkit/accessibility.h"
#include "text/qt_text.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QPainter>
#include <QPixmap>
#include <QTranslator>

#include <cstdio>
#include <memory>
#include <string_view>

namespace tolvara {

namespace {
// The installed SVG icon, drawn here too so that the windows need no image plugin.
QIcon AppIcon() {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x5d, 0x69, 0x75), 2));
    p.setBrush(QColor(0xdf, 0xe3, 0xe8));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    const QColor steel(0x1f, 0x3f, 0xcf);
    p.fillRect(12, 12, 40, 9, steel);
    p.fillRect(28, 21, 8, 22, steel);
    p.fillRect(12, 43, 40, 9, steel);
    p.end();
    return QIcon(pixmap);
}
// One word for undo and redo across the program: Qt's Chinese says 撤消 and 恢复 in
// the fields' menus, where the program's menus say 撤销 and 重做. Asked before
// Qt's own translation; anything else it leaves to that.
class OwnWords : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        (void)disambiguation;
        (void)n;
        const std::string_view where(context ? context : ""), what(source ? source : "");
        if (where != "QLineEdit" && where != "QWidgetTextControl") return {};
        if (what == "&Undo") return QStringLiteral("撤销(&U)");
        if (what == "&Redo") return QStringLiteral("重做(&R)");
        return {};
    }
};

}  // namespace

namespace {
QtMessageHandler g_before = nullptr;
void DropRuntimeDirNote(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    if (g_before)
        g_before(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
}  // namespace

void QuietRuntimeDirNote() {
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) g_before = qInstallMessageHandler(DropRuntimeDirNote);
}

bool InstallQtTranslation(QCoreApplication& app, const QString& folder) {
    // By name, not by the desktop's locale: the interface is Chinese on every desktop.
    auto translator = std::make_unique<QTranslator>(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) return false;
    QCoreApplication::installTranslator(translator.release());
    // Installed last, so asked first.
    QCoreApplication::installTranslator(new OwnWords(&app));
    return true;
}

void ConfigureApplication(QApplication& app) {
    // First: every box, menu and dialog Qt makes from here on looks its words up.
    InstallQtTranslation(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    text::SubstituteFonts();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(text::SongFont(9));
    app.setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(AppIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tolvara.Tolvara"));
    QApplication::setApplicationDisplayName(QString());
    // Where the list's autosave lives (~/.local/share/tolvara), whatever the program file is called.
    QCoreApplication::setApplicationName(QStringLiteral("tolvara"));
    ui::InstallAccessibility();
}

}  // namespace tolvara
