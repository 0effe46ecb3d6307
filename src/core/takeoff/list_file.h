// The list's own file (.tolvara): UTF-8 JSON, described in docs/list-format.md.
#pragma once

#include "core/progress.h"
#include "core/takeoff/list.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvara::takeoff {

inline constexpr std::string_view kFileFormat = "tolvara-list";
inline constexpr int kFileVersion = 1;
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;
inline constexpr std::size_t kMaxFileDepth = 32;

// The file's bytes: pretty-printed with a 2-space indent, every number the
// shortest text that reads back to the same double. Text that is not valid UTF-8
// (which no reader of this module produces) is written with U+FFFD in place of the
// broken bytes, so that the file can always be read again.
std::string WriteList(const List& list);

struct ReadResult {
    std::optional<List> list;  // set when the file was accepted
    std::string error;         // otherwise one message naming the file, the row and the field
};

// What a file may not exceed.
struct ReadLimits {
    std::size_t bytes = kMaxFileBytes;
    std::size_t items = kMaxItems;
    std::size_t depth = kMaxFileDepth;  // nesting anywhere, unknown keys included
};

// Trusts nothing: size, UTF-8, JSON, nesting, "format", "version", every key's
// type and range, the materials the rows name. fileName only goes into the message.
// progress hears of the rows read (the whole unknown); stopped, the error is kCancelled.
ReadResult ReadList(std::string_view bytes, std::string_view fileName, const ReadLimits& limits = {},
                    const Progress& progress = {});

// The list file at path, read as ReadList reads it; a file that cannot be read at all
// is named with the reason: "无法打开“…”：…".
ReadResult OpenListFile(const std::string& path, const Progress& progress = {});

// The list written at path, whole or not at all; nothing on success, else the message
// for the user, naming the file and saying that the old one is untouched.
std::optional<std::string> SaveListFile(const List& list, const std::string& path);

}  // namespace tolvara::takeoff
