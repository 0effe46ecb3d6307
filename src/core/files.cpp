#include "core/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>

namespace tolvara::files {

namespace {

// Closes the descriptor it holds, whatever happens.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, so that an error of the close itself is seen.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// When this run began; what was written since may be another running write's.
const std::chrono::system_clock::time_point kStarted = std::chrono::system_clock::now();

// Removes the temporary files that a killed write of an earlier run left in folder:
// named as TemporaryBeside names them, regular files of the user's own, untouched since
// a minute before this run began, and their writer no longer running (a process number
// taken again by another process keeps its file until the next run).
void RemoveLeftovers(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const auto before = kStarted - std::chrono::minutes(1);
    while (const dirent* entry = ::readdir(dir)) {
        const std::optional<Temporary> temporary = TemporaryOf(entry->d_name);
        if (!temporary) continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
        if (std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec) >= before) continue;
        if (temporary->process != ::getpid() && ProcessRunning(temporary->process)) continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// Once a run for each folder: what earlier runs left is there from the start; a write
// killed later is the next run's to remove.
void RemoveLeftoversOnce(const std::string& folder) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    {
        const std::lock_guard lock(mutex);
        if (!swept.insert(folder).second) return;
    }
    RemoveLeftovers(folder);
}

}  // namespace

std::string Reason(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return "文件或文件夹不存在";
    case EACCES:
    case EPERM: return "没有权限";
    case ENOSPC:
    case EDQUOT: return "磁盘已满";
    case EROFS: return "磁盘是只读的";
    case EISDIR: return "这是一个文件夹";
    case ENAMETOOLONG: return "文件名太长";
    case EFBIG: return "文件太大";
    case EIO: return "读写设备出错";
    default: return std::string("系统错误：") + std::strerror(error);
    }
}

Read ReadUpTo(const std::string& path, std::size_t limit) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return {std::nullopt, Reason(errno)};
    struct stat info {};
    if (::fstat(fd.get(), &info) == 0 && S_ISDIR(info.st_mode)) return {std::nullopt, Reason(EISDIR)};
    std::string bytes;
    const std::size_t wanted = limit + 1;
    bytes.resize(std::min<std::size_t>(wanted, info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 65536));
    std::size_t have = 0;
    while (have < wanted) {
        if (have == bytes.size()) bytes.resize(std::min(wanted, bytes.size() * 2));
        const ssize_t n = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {std::nullopt, Reason(errno)};
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    bytes.resize(have);
    return {std::move(bytes), {}};
}

std::string TemporaryBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    RemoveLeftoversOnce(FolderOf(path));
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-" +
           std::to_string(counter++) + ".tmp";
}

std::optional<Temporary> TemporaryOf(std::string_view name) {
    // ".NAME.PROCESS-STAMP-COUNT.tmp", as TemporaryBeside makes them.
    if (name.size() <= 5 || !name.starts_with('.') || !name.ends_with(".tmp")) return std::nullopt;
    name = name.substr(1, name.size() - 5);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const char* at = name.data() + dot + 1;
    const char* const end = name.data() + name.size();
    std::uint64_t numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && (at == end || *at++ != '-')) return std::nullopt;
        const auto [next, ec] = std::from_chars(at, end, numbers[i]);
        if (ec != std::errc() || next == at) return std::nullopt;
        at = next;
    }
    if (at != end || numbers[0] > INT32_MAX) return std::nullopt;
    return Temporary{std::string(name.substr(0, dot)), static_cast<long>(numbers[0])};
}

bool ProcessRunning(long process) {
    return process > 0 && process <= INT32_MAX && (::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM);
}

FolderLock::FolderLock(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
        state_ = State::kHeld;
    else if (errno == EWOULDBLOCK)
        state_ = State::kBusy;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // and with it the lock
}

std::optional<std::string> Replace(const std::string& temporary, const std::string& path) {
    const auto failed = [&](int error) {
        ::unlink(temporary.c_str());
        return Reason(error);
    };
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0) {
        if (S_ISDIR(target.st_mode)) return failed(EISDIR);
        // The file keeps who may read and write it.
        ::chmod(temporary.c_str(), target.st_mode & 07777);
    }
    {
        Descriptor fd(::open(temporary.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0 || ::fsync(fd.get()) != 0) return failed(errno);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) return failed(errno);
    // The rename itself on the disk: the folder's entry.
    SyncFolder(FolderOf(path));
    return std::nullopt;
}

void SyncFolder(const std::string& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

std::optional<std::string> Unwritable(const std::string& path) {
    struct stat info {};
    const std::string folder = FolderOf(path);
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return "文件夹“" + folder + "”不存在";
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return Reason(EISDIR);
    return std::nullopt;
}

std::optional<std::string> WriteNew(const std::string& path, std::string_view bytes) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) return Reason(errno);
    if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || fd.Close() != 0) {
        const int error = errno;
        ::unlink(path.c_str());
        return Reason(error);
    }
    return std::nullopt;
}

std::optional<std::string> WriteAtomically(const std::string& path, std::string_view bytes) {
    if (auto problem = Unwritable(path)) return problem;
    const std::string temporary = TemporaryBeside(path);
    if (auto failed = WriteNew(temporary, bytes)) return failed;
    return Replace(temporary, path);
}

}  // namespace tolvara::files
