// Work that a library may abort in, run in a child process: COIN-OR's CBC stops the
// whole process on an internal assertion, and a plan must outlive that. The child is
// a fork of the solver's thread, so it sees the work's data as it is and sends back
// only its answer; its standard output goes nowhere and its standard error becomes
// the reason given when it fails.
#pragma once

#include "modules/cut/clock.h"

#include <functional>
#include <optional>
#include <string>

namespace tolvara::modules::cut {

struct Isolated {
    std::optional<std::string> output;  // what the work returned, when it ended normally
    std::string failure;                // why it did not: for the user, empty when stopped by the clock
};

// Runs `work` in a child and waits for it, killing it once the clock is cancelled, or
// a little after its deadline (the work is expected to keep the clock itself). Where
// no child can be made, or the program runs under ThreadSanitizer (whose runtime does
// not survive a fork of a threaded program), the work runs here.
Isolated RunIsolated(const std::function<std::string()>& work, const Clock& clock);

// Standard output of the whole process goes nowhere while one lives: the solver's
// libraries print on it (CLP's "326 slacks added") whatever their log level, and
// standard output is the program's own, a JSON document for `tolvara cut --json`.
class SilencedOutput {
public:
    SilencedOutput();
    ~SilencedOutput();
    SilencedOutput(const SilencedOutput&) = delete;
    SilencedOutput& operator=(const SilencedOutput&) = delete;
};

}  // namespace tolvara::modules::cut
