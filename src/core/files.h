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

// For a writer that makes the file itself (a library given a path): a name for a
// temporary file beside path, and the step that makes it path once it is whole. Replace
// removes the temporary file when it fails.
std::string TemporaryBeside(const std::string& path);
std::optional<std::string> Replace(const std::string& temporary, const std::string& path);

// Why path cannot be written as a file (its folder missing, a folder there), or nothing.
std::optional<std::string> Unwritable(const std::string& path);

// Why an operation on a file failed, from its errno, for the user.
std::string Reason(int error);

}  // namespace tolvara::files
