#include "calculator/app.h"
#include "calculator/frm_tools.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tolvara::ConfigureApplication(app);
    tolvara::FrmTools window;
    window.Load();
    window.Start();
    return app.exec();
}
