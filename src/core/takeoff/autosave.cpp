#include "core/takeoff/autosave.h"

#include <nlohmann/json.hpp>

namespace tolvara::takeoff {

namespace {
constexpr std::string_view kOpening = "{\n";
constexpr std::string_view kMetaLine = "  \"autosave\": ";
}  // namespace

std::string WriteAutosave(const List& list, const AutosaveMeta& meta) {
    const std::string body = WriteList(list);
    const nlohmann::json info = {{"path", meta.path}, {"modified", meta.modified}};
    // Invalid UTF-8 in a path becomes U+FFFD rather than an exception.
    std::string out(kOpening);
    out += kMetaLine;
    out += info.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += ",\n";
    out.append(body, kOpening.size());
    return out;
}

AutosaveRead ReadAutosave(std::string_view bytes, std::string_view fileName) {
    AutosaveRead read;
    static_cast<ReadResult&>(read) = ReadList(bytes, fileName);
    if (!read.list) return read;
    // The reader has checked the whole file; the meta line is read on its own.
    if (!bytes.starts_with(kOpening) || bytes.substr(kOpening.size()).compare(0, kMetaLine.size(), kMetaLine) != 0)
        return read;
    const std::size_t start = kOpening.size() + kMetaLine.size();
    const std::size_t end = bytes.find('\n', start);
    std::string_view line = bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (line.ends_with(',')) line.remove_suffix(1);
    const nlohmann::json info = nlohmann::json::parse(line, nullptr, false);
    if (info.is_object()) {
        if (const auto path = info.find("path"); path != info.end() && path->is_string())
            read.meta.path = path->get<std::string>();
        if (const auto modified = info.find("modified"); modified != info.end() && modified->is_boolean())
            read.meta.modified = modified->get<bool>();
    }
    return read;
}

}  // namespace tolvara::takeoff
