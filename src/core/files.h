// Reading and writing whole files without Qt, for the window and the command line
// alike: a write goes to a temporary file beside the target and is renamed over it
// only once it is whole on the disk, so that a full disk, a kill or a power cut
// leaves the old file as it was. Reasons are for the user, in Chinese.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvara::files {

struct Read {
    std::optional<std::string> bytes;  // set when the file could be read
    std::string error;                 // otherwise why not
};

// At most limit + 1 bytes of the file, so that a reader with that limit sees a
// larger file as larger without it being read whole.
Read ReadUpTo(const std::string& path, std::size_t limit);

// Writes bytes at path as a whole or not at all; nothing on success, else the reason.
std::optional<std::string> WriteAtomically(const std::string& path, std::string_view bytes);

// Makes a file that is not there yet with bytes, on the disk when it returns, and
// removes it when it fails: for a writer whose whole folder is temporary.
std::optional<std::string> WriteNew(const std::string& path, std::string_view bytes);

// For a writer that makes the file itself (a library given a path): a name for a
// temporary file beside path, and the step that makes it path once it is whole. Replace
// removes the temporary file when it fails. A write that is killed leaves its temporary
// file: the first time in a run that a folder is written to, those that earlier runs
// left there are removed (named as TemporaryOf reads them, the user's own, older than
// the run, their writer gone; no other file).
std::string TemporaryBeside(const std::string& path);
std::optional<std::string> Replace(const std::string& temporary, const std::string& path);

// The entries of a folder on the disk, after files were renamed in it.
void SyncFolder(const std::string& folder);

// A name TemporaryBeside made: the name of the file it was for and the process that
// made it, so that a writer can remove what a killed one left.
struct Temporary {
    std::string name;
    long process = 0;
};
std::optional<Temporary> TemporaryOf(std::string_view name);
bool ProcessRunning(long process);

// An exclusive lock on a folder while a writer replaces several files in it as one.
// Busy when another writer holds it; on a file system without locks (some network
// ones) the writer goes on without.
class FolderLock {
public:
    enum class State { kHeld, kBusy, kUnsupported };
    explicit FolderLock(const std::string& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();
    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::kUnsupported;
};

// Why path cannot be written as a file (its folder missing, a folder there), or nothing.
std::optional<std::string> Unwritable(const std::string& path);

// Why an operation on a file failed, from its errno, for the user.
std::string Reason(int error);

}  // namespace tolvara::files
