#include "takeoff/autosaver.h"

#include "core/files.h"

namespace tolvara::takeoff {

Autosaver::Autosaver(std::string path, std::function<void(const std::string&)> failed)
    : path_(std::move(path)), failed_(std::move(failed)), thread_([this] { Run(); }) {}

Autosaver::~Autosaver() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Autosaver::Save(List list, AutosaveMeta meta) {
    {
        std::lock_guard lock(mutex_);
        pending_ = Job{std::move(list), std::move(meta)};
    }
    wake_.notify_all();
}

void Autosaver::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

void Autosaver::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
        // Stopping still writes what was asked for last: it may be the only copy.
        if (!pending_) return;
        Job job = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        lock.unlock();
        const std::optional<std::string> error = files::WriteAtomically(path_, WriteAutosave(job.list, job.meta));
        const bool written = !error;
        lock.lock();
        busy_ = false;
        const bool tell = !written || failing_;
        failing_ = !written;
        if (tell && failed_) {
            lock.unlock();
            failed_(error.value_or(std::string()));
            lock.lock();
        }
        idle_.notify_all();
    }
}

}  // namespace tolvara::takeoff
