// The baseline for start-up: a Qt window of the calculator's size with the same
// application settings and one line of text in the same font, so that it loads
// the font as any window with text must.
#include <QApplication>
#include <QFont>
#include <QLabel>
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
    QLabel heading(QStringLiteral("Tolvara 钢材重量计算"), &window);
    heading.move(24, 4);
    window.show();
    return app.exec();
}
