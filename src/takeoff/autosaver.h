// Writes the list's autosave off the user's thread: each save replaces one not yet
// begun, and every write goes to a temporary file renamed over the old one, so
// that a kill or a power cut leaves the last whole list.
#pragma once

#include "core/takeoff/autosave.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tolvara::takeoff {

class Autosaver {
public:
    // failed is called on the writing thread with a message, or with an empty
    // one when a write succeeds again after a failure.
    Autosaver(std::string path, std::function<void(const std::string&)> failed);
    ~Autosaver();  // finishes what was asked for
    Autosaver(const Autosaver&) = delete;
    Autosaver& operator=(const Autosaver&) = delete;

    void Save(List list, AutosaveMeta meta);
    // Waits until everything asked for so far is on disk.
    void Flush();

private:
    struct Job {
        List list;
        AutosaveMeta meta;
    };
    void Run();

    const std::string path_;
    std::function<void(const std::string&)> failed_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<Job> pending_;
    bool busy_ = false, stop_ = false, failing_ = false;
    std::thread thread_;
};

}  // namespace tolvara::takeoff
