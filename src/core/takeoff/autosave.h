// The autosave: the list in its own file format, with what the window needs to
// come back as it was: the file the list belongs to and whether it was modified.
#pragma once

#include "core/takeoff/list_file.h"

#include <string>
#include <string_view>

namespace tolvara::takeoff {

struct AutosaveMeta {
    std::string path;      // the list's own file; empty while untitled
    bool modified = true;  // changed since that file was written, or never written
    bool operator==(const AutosaveMeta&) const = default;
};

// A list file with one more key, "autosave", first: any reader of list files reads it.
std::string WriteAutosave(const List& list, const AutosaveMeta& meta);

struct AutosaveRead : ReadResult {
    AutosaveMeta meta;  // as written, or untitled and modified when missing
};
AutosaveRead ReadAutosave(std::string_view bytes, std::string_view fileName);

}  // namespace tolvara::takeoff
