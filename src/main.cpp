#include "calculator/app.h"
#include "calculator/frm_tools.h"
#include "cli/cli.h"
#include "takeoff/list_owner.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    tolvara::QuietRuntimeDirNote();
    if (tolvara::cli::IsCommandLine(argc, argv)) return tolvara::cli::Run(argc, argv);
    QApplication app(argc, argv);
    tolvara::ConfigureApplication(app);
    // The list lives as long as the program, not as one window.
    tolvara::takeoff::ListOwner lists;
    tolvara::FrmTools window(lists);
    window.Load();
    window.Start();
    return app.exec();
}
