#include "core/takeoff/entry.h"

#include "core/takeoff/section_rows.h"

#include <algorithm>

namespace tolvara::takeoff {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A cell as a spreadsheet quotes it: "a ""b""" is a "b".
std::string Unquoted(std::string_view cell) {
    cell = Trim(cell);
    if (cell.size() < 2 || cell.front() != '"' || cell.back() != '"') return std::string(cell);
    std::string out;
    for (std::size_t i = 1; i + 1 < cell.size(); ++i) {
        out += cell[i];
        if (cell[i] == '"' && cell[i + 1] == '"') ++i;
    }
    return out;
}

bool IsBareNumber(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// Splits at line ends outside quotes, so that a quoted cell may hold one.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') quoted = !quoted;
        if (quoted || (c != '\n' && c != '\r')) continue;
        lines.push_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

std::vector<std::string_view> MaterialNames(const List& list) {
    std::vector<std::string_view> names;
    names.reserve(list.materials.size());
    for (const Material& m : list.materials) names.push_back(m.name);
    return names;
}

LineRow RowFromEntry(const sections::QuickEntry& entry, const List& list) {
    LineRow row;
    if (!entry.length) {
        row.error = "缺少长度：请在规格后写出每件的长度，例如 “" + entry.section.size + " 6000 10”";
        return row;
    }
    Item item;
    item.kind = entry.section.kind;
    item.size = entry.section.size;
    item.standard = entry.section.standard;
    item.unit_weight = entry.section.unitWeight;
    item.length_mm = *entry.length;
    item.pieces = entry.pieces.value_or(1);
    const Material* material = entry.material ? FindMaterial(list, *entry.material)
                                              : (list.materials.empty() ? nullptr : &list.materials.front());
    if (material) {
        item.material = material->name;
        item.price = material->price;
    }
    item.note = entry.note;
    TakeSection(item, entry.section);
    if (auto problem = CheckFigures(item)) {
        row.error = *problem;
        return row;
    }
    row.item = std::move(item);
    return row;
}

LineRow RowFromLine(std::string_view line, const List& list) {
    const std::vector<std::string_view> names = MaterialNames(list);
    const sections::QuickEntryResult read = sections::ParseQuickEntry(line, names);
    if (!read) return {std::nullopt, read.error.message, read.error.column};
    return RowFromEntry(*read.entry, list);
}

std::vector<std::string> PastedLines(std::string_view text) {
    std::vector<std::string> out;
    for (std::string_view raw : Lines(text)) {
        if (Trim(raw).empty()) continue;
        if (raw.find('\t') == std::string_view::npos) {
            out.emplace_back(Trim(raw));
            continue;
        }
        std::vector<std::string> cells;
        std::size_t start = 0;
        bool quoted = false;
        for (std::size_t i = 0; i <= raw.size(); ++i) {
            if (i < raw.size() && raw[i] == '"') quoted = !quoted;
            if (i == raw.size() || (raw[i] == '\t' && !quoted)) {
                cells.push_back(Unquoted(raw.substr(start, i - start)));
                start = i + 1;
            }
        }
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            std::string cell = cells[c];
            if (c == 0) std::erase(cell, ' ');  // "HN 400×200" is one size
            if (cell.empty()) continue;
            // A bare number says by its column what it is, even when a cell before it is empty.
            if ((c == 1 || c == 2) && IsBareNumber(cell)) cell += c == 1 ? "mm" : "件";
            if (!line.empty()) line += ' ';
            line += cell;
        }
        if (!line.empty()) out.push_back(std::move(line));
    }
    return out;
}

}  // namespace tolvara::takeoff
