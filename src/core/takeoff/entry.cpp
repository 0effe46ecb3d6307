#include "core/takeoff/entry.h"

#include "core/takeoff/section_rows.h"

#include <algorithm>
#include <optional>
#include <utility>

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
    item.mark = entry.mark;
    item.members = entry.members;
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

namespace {

std::vector<std::string> Cells(std::string_view raw) {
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
    return cells;
}

// The columns of a schedule, in the order a line takes them.
enum class Role { kMark, kSize, kLength, kPieces, kMaterial, kNote, kOther };

// A header cell's column, by the words schedules head them with ("长度(mm)" too).
Role RoleOf(std::string_view header) {
    const std::string h(Trim(header));
    const auto starts = [&](std::initializer_list<std::string_view> words) {
        return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return h.rfind(w, 0) == 0; });
    };
    if (starts({"编号", "构件号", "构件编号", "零件号", "零件编号"})) return Role::kMark;
    if (starts({"规格", "截面", "型号"})) return Role::kSize;
    if (starts({"长度", "长"})) return Role::kLength;
    if (starts({"数量", "件数", "根数"})) return Role::kPieces;
    if (starts({"材质", "材料"})) return Role::kMaterial;
    if (starts({"备注"})) return Role::kNote;
    return Role::kOther;
}

// The header row's roles, when the row is one: it names the size column.
std::optional<std::vector<Role>> Header(const std::vector<std::string>& cells) {
    std::vector<Role> roles;
    for (const std::string& c : cells) roles.push_back(RoleOf(c));
    if (std::find(roles.begin(), roles.end(), Role::kSize) == roles.end()) return std::nullopt;
    return roles;
}

}  // namespace

std::vector<std::string> PastedLines(std::string_view text) {
    std::vector<std::string> out;
    std::optional<std::vector<Role>> header;
    bool first = true;
    for (std::string_view raw : Lines(text)) {
        if (Trim(raw).empty()) continue;
        if (raw.find('\t') == std::string_view::npos) {
            out.emplace_back(Trim(raw));
            first = false;
            continue;
        }
        std::vector<std::string> cells = Cells(raw);
        // A first row of headers maps the columns by their names, 编号 among them.
        if (first) {
            first = false;
            if ((header = Header(cells))) continue;
        }
        std::vector<std::pair<Role, std::string>> parts;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const Role role = header ? (c < header->size() ? (*header)[c] : Role::kOther)
                                     : (c < 5 ? static_cast<Role>(c + 1) : Role::kNote);
            if (role == Role::kOther) continue;
            std::string cell = cells[c];
            if (role == Role::kSize || role == Role::kMark) std::erase(cell, ' ');  // "HN 400×200" is one size
            if (cell.empty()) continue;
            // A bare number says by its column what it is, even when a cell before it is empty.
            if ((role == Role::kLength || role == Role::kPieces) && IsBareNumber(cell))
                cell += role == Role::kLength ? "mm" : "件";
            parts.push_back({role, std::move(cell)});
        }
        std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string line;
        for (const auto& [role, cell] : parts) {
            if (!line.empty()) line += ' ';
            line += cell;
        }
        if (!line.empty()) out.push_back(std::move(line));
    }
    return out;
}

}  // namespace tolvara::takeoff
