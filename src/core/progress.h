// How long work tells how far it has come, and is told to stop: called now and then
// with the work done and the whole (0 when the whole is not known); false stops it.
// The work then leaves nothing behind and says it was cancelled.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace tolvara {

using Progress = std::function<bool(std::size_t done, std::size_t total)>;

// What a writer that was stopped gives for its reason; no file was written.
inline constexpr std::string_view kCancelled = "已取消";

// Calls progress at most every `every` steps, so that a fast loop pays nothing for it.
class Throttled {
public:
    Throttled(const Progress& progress, std::size_t total, std::size_t every = 256)
        : progress_(progress), total_(total), every_(every) {}
    // False once the work is to stop.
    bool Step(std::size_t done) {
        if (!progress_ || done % every_ != 0) return true;
        return progress_(done, total_);
    }

private:
    const Progress& progress_;
    std::size_t total_, every_;
};

}  // namespace tolvara
