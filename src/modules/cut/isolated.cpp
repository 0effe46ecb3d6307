#include "modules/cut/isolated.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_THREAD__)
#define TOLVARA_NO_FORK 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TOLVARA_NO_FORK 1
#endif
#endif

namespace tolvara::modules::cut {
#ifndef TOLVARA_NO_FORK
namespace {

// How long a child may run past its deadline to hand in what it found.
constexpr double kGraceSeconds = 0.3;
// What of the child's standard error is kept for the reason.
constexpr std::size_t kReasonBytes = 240;

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string SignalName(int signal) {
    switch (signal) {
    case SIGABRT: return "SIGABRT";
    case SIGSEGV: return "SIGSEGV";
    case SIGFPE: return "SIGFPE";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGKILL: return "SIGKILL";
    default: return "信号 " + std::to_string(signal);
    }
}

// The first line of what the child said, printable ASCII only (a library's message;
// anything else is left out rather than risk invalid text on the papers).
std::string FirstLine(const std::string& said) {
    std::string line;
    for (const char c : said) {
        if (c == '\n' && !line.empty()) break;
        if (c >= 0x20 && c < 0x7f) line += c;
        if (line.size() >= kReasonBytes) {
            line += "…";
            break;
        }
    }
    return line;
}

void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

[[noreturn]] void Child(const std::function<std::string()>& work, int out, int err) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    // For the tests of what follows a library's abort: the child stops as CBC's
    // assertions stop it (and dies of it: a test framework's handler would run here).
    if (std::getenv("TOLVARA_SOLVER_FAULT")) {
        std::signal(SIGABRT, SIG_DFL);
        std::abort();
    }
    int code = 0;
    try {
        const std::string answer = work();
        code = WriteAll(out, answer.data(), answer.size()) ? 0 : 3;
    } catch (...) {
        code = 4;
    }
    // No exit handlers, no flushing of the parent's buffers: only the answer leaves.
    ::_exit(code);
}

}  // namespace
#endif

Isolated RunIsolated(const std::function<std::string()>& work, const Clock& clock) {
#ifdef TOLVARA_NO_FORK
    static_cast<void>(clock);
    return {work(), {}};
#else
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return {work(), {}};
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return {work(), {}};
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
        return {work(), {}};
    }
    if (pid == 0) {
        ::close(out[0]);
        ::close(err[0]);
        Child(work, out[1], err[1]);
    }
    Close(out[1]);
    Close(err[1]);

    std::string answer, said;
    bool killed = false;
    int fds[2] = {out[0], err[0]};
    char buffer[1 << 16];
    while (fds[0] >= 0 || fds[1] >= 0) {
        pollfd poll[2];
        int n = 0;
        for (const int fd : fds)
            if (fd >= 0) poll[n++] = {fd, POLLIN, 0};
        const int ready = ::poll(poll, static_cast<nfds_t>(n), 50);
        if (ready < 0 && errno != EINTR) break;
        for (int p = 0; p < n && ready > 0; ++p) {
            if (!(poll[p].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t got = ::read(poll[p].fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            int& fd = poll[p].fd == fds[0] ? fds[0] : fds[1];
            if (got <= 0) {
                Close(fd);
                continue;
            }
            if (&fd == &fds[0])
                answer.append(buffer, static_cast<std::size_t>(got));
            else if (said.size() < 4 * kReasonBytes)
                said.append(buffer, static_cast<std::size_t>(got));
        }
        if (!killed && (clock.Cancelled() || clock.Left() < -kGraceSeconds)) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
    }
    Close(fds[0]);
    Close(fds[1]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {std::move(answer), {}};
    // Stopped by the clock or the user: nothing found in time, nothing wrong.
    if (killed) return {std::nullopt, {}};
    std::string reason =
        WIFSIGNALED(status) ? SignalName(WTERMSIG(status)) : "退出码 " + std::to_string(WEXITSTATUS(status));
    if (const std::string line = FirstLine(said); !line.empty()) reason += "：" + line;
    return {std::nullopt, reason};
#endif
}

// ---- standard output --------------------------------------------------------------
namespace {

std::mutex g_outputLock;
int g_silenced = 0;  // guards alive
int g_saved = -1;    // the real standard output while silenced

}  // namespace

SilencedOutput::SilencedOutput() {
    const std::lock_guard<std::mutex> lock(g_outputLock);
    if (g_silenced++ > 0) return;
    std::fflush(stdout);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    g_saved = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (g_saved >= 0) ::dup2(null, STDOUT_FILENO);
    ::close(null);
}

SilencedOutput::~SilencedOutput() {
    const std::lock_guard<std::mutex> lock(g_outputLock);
    if (--g_silenced > 0) return;
    // What the libraries left in the buffer goes where the rest of it went.
    std::fflush(stdout);
    if (g_saved >= 0) {
        ::dup2(g_saved, STDOUT_FILENO);
        ::close(g_saved);
        g_saved = -1;
    }
}

}  // namespace tolvara::modules::cut
