#include "takeoff/autosaver.h"

#include <QSaveFile>

namespace tolvara::takeoff {

Autosaver::Autosaver(QString path, std::function<void(const QString&)> failed)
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
        QString error;
        const bool written = Write(job, error);
        lock.lock();
        busy_ = false;
        const bool tell = !written || failing_;
        failing_ = !written;
        if (tell && failed_) {
            lock.unlock();
            failed_(written ? QString() : error);
            lock.lock();
        }
        idle_.notify_all();
    }
}

bool Autosaver::Write(const Job& job, QString& error) const {
    const std::string bytes = WriteAutosave(job.list, job.meta);
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace tolvara::takeoff
