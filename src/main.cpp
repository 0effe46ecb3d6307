#include "calculator/app.h"
#include "calculator/frm_tools.h"
#include "cli/cli.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (tolvara::cli::IsCommandLine(argc, argv)) return tolvara::cli::Run(argc, argv);
    QApplication app(argc, argv);
    tolvara::ConfigureApplication(app);
    tolvara::FrmTools window;
    window.Load();
    window.Start();
    return app.exec();
}
