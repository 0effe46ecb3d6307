// The command line: `tolvara export`, `tolvara weigh`, `--help`, `--version`. It
// opens no window and needs no display, so that it runs over ssh and in scripts;
// it is built without the windows (the CMake target tolvara_cli).
#pragma once

namespace tolvara::cli {

// Whether the arguments ask for the command line rather than the calculator;
// Qt's own options (-platform ...) and no arguments at all start the calculator.
bool IsCommandLine(int argc, char** argv);

// 0 done, 1 a file could not be read or written (the reason on stderr), 2 a usage error.
int Run(int argc, char** argv);

}  // namespace tolvara::cli
