// The baseline for start-up: a Qt window of the calculator's size with the same
// application settings and nothing in it.
#include <QApplication>
#include <QFont>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    QApplication::setFont(font);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tolvara"));
    window.resize(801, 441);
    window.show();
    return app.exec();
}
