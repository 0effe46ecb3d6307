#include "core/cutting/dxf.h"

#include "core/cutting/plan.h"
#include "core/files.h"

#include "core/text/figures.h"
#include "core/text/utf8.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace tolvara::cutting {
namespace {

// Characters beyond ASCII as \U+XXXX, as DXF writes them in any code page, so that
// the file is plain ASCII that every reader takes the same way.
std::string Escaped(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const text::CodePoint& c : text::Decode(utf8)) {
        if (c.c < 0x80) {
            out += static_cast<char>(c.c);
            continue;
        }
        const char32_t v = c.c > 0xFFFF ? U'?' : c.c;  // DXF escapes the basic plane only
        out += "\\U+";
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(v >> shift) & 0xF];
    }
    return out;
}

class Dxf {
public:
    void Pair(int code, const std::string& value) {
        out_ += std::to_string(code);
        out_ += '\n';
        out_ += value;
        out_ += '\n';
    }
    void Number(int code, Length tenths) { Pair(code, MmText(tenths)); }
    void Polyline(const std::string& layer, Length x, Length y, Length along, Length across) {
        Pair(0, "POLYLINE");
        Pair(8, layer);
        Pair(66, "1");
        Pair(70, "1");  // closed
        for (const auto& [px, py] : {std::pair{x, y}, {x + along, y}, {x + along, y + across}, {x, y + across}}) {
            Pair(0, "VERTEX");
            Pair(8, layer);
            Number(10, px);
            Number(20, py);
        }
        Pair(0, "SEQEND");
        Pair(8, layer);
    }
    void Text(const std::string& layer, Length x, Length y, Length height, const std::string& text) {
        Pair(0, "TEXT");
        Pair(8, layer);
        Number(10, x);
        Number(20, y);
        Number(40, height);
        Pair(1, Escaped(text));
    }
    void Layer(const std::string& name, int colour) {
        Pair(0, "LAYER");
        Pair(2, name);
        Pair(70, "0");
        Pair(62, std::to_string(colour));
        Pair(6, "CONTINUOUS");
    }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

}  // namespace

std::string SheetDxf(const PlateGroupPlan& g, const SheetLayout& sheet, const PartLabel& label) {
    Dxf d;
    d.Pair(0, "SECTION");
    d.Pair(2, "HEADER");
    d.Pair(9, "$ACADVER");
    d.Pair(1, "AC1009");
    d.Pair(9, "$DWGCODEPAGE");
    d.Pair(3, "ANSI_1252");
    d.Pair(9, "$INSUNITS");
    d.Pair(70, "4");  // millimetres
    d.Pair(9, "$EXTMIN");
    d.Number(10, 0);
    d.Number(20, 0);
    d.Pair(9, "$EXTMAX");
    d.Number(10, sheet.length);
    d.Number(20, sheet.width);
    d.Pair(0, "ENDSEC");
    d.Pair(0, "SECTION");
    d.Pair(2, "TABLES");
    d.Pair(0, "TABLE");
    d.Pair(2, "LAYER");
    d.Pair(70, "4");
    d.Layer("SHEET", 7);
    d.Layer("PARTS", 1);
    d.Layer("LABELS", 3);
    d.Layer("REMNANT", 5);
    d.Pair(0, "ENDTAB");
    d.Pair(0, "ENDSEC");
    d.Pair(0, "SECTION");
    d.Pair(2, "ENTITIES");
    d.Polyline("SHEET", 0, 0, sheet.length, sheet.width);
    for (const Placement& p : sheet.parts) {
        const Length along = Along(g, p), across = Across(g, p);
        d.Polyline("PARTS", p.x, p.y, along, across);
        // The label inside the part, as high as a fifth of its narrower side (2–40 mm).
        const Length height = std::clamp<Length>(std::min(along, across) / 5, 20, 400);
        const std::string size = text::PlainCount(ToMm(g.parts[p.part].width)) + "x" +
                                 text::PlainCount(ToMm(g.parts[p.part].length)) + (p.turned ? " R" : "");
        d.Text("LABELS", p.x + height / 2, p.y + across / 2, height, label(p.row) + " " + size);
    }
    if (sheet.remnant) {
        const Rect& r = *sheet.remnant;
        d.Polyline("REMNANT", r.x, r.y, r.length, r.width);
        d.Text("REMNANT", r.x + 100, r.y + r.width / 2, 400,
               "余料 " + text::PlainCount(ToMm(r.width)) + "x" + text::PlainCount(ToMm(r.length)));
    }
    d.Pair(0, "ENDSEC");
    d.Pair(0, "EOF");
    return d.Take();
}

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kNameMax = 255;  // bytes of a file name

// In the folder: the list of the files the last plan wrote, and the temporary folder
// a set is written in (".tolvara-dxf.PROCESS-STAMP-COUNT.tmp").
const std::string kRecord = ".tolvara-dxf";
const std::string kStaging = "tolvara-dxf";
constexpr std::string_view kRecordHeading = "# tolvara-dxf 1：上次导出到此文件夹的排版文件，下次导出时替换";
// In the temporary folder, beside the new files (which all end in .dxf): the records
// of this plan, of both plans while they are swapped, of the earlier plan for going
// back, and the files that the new ones replace.
const std::string kNewRecord = "record", kBothRecord = "record-both", kOldRecord = "record-before",
                  kReplaced = "replaced";

// Characters a file name cannot hold on the systems the files are carried to.
std::string FileNamePart(std::string text) {
    for (char& c : text)
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
            (static_cast<unsigned char>(c) < 0x20))
            c = '_';
    return text;
}

// As a file system that ignores case compares names.
std::string Folded(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

// At most bytes of a well-formed text, cut between characters, with "…" where it was.
std::string Shortened(const std::string& text, std::size_t bytes) {
    static constexpr std::string_view kCut = "…";
    if (text.size() <= bytes) return text;
    if (bytes < kCut.size()) return {};
    std::size_t end = 0;
    for (const text::CodePoint& c : text::Decode(text)) {
        if (c.offset > bytes - kCut.size()) break;
        end = c.offset;
    }
    return text.substr(0, end) + std::string(kCut);
}

// The names of a group's layouts, the copy-th group of its name; the material is
// shortened alike in all of them so that the longest fits.
std::vector<std::string> GroupNames(const PlateGroupPlan& g, int copy) {
    const std::string head = FileNamePart(g.kind + "-δ" + text::PlainCount(g.thickness_mm) + "-");
    const std::string mark = copy > 1 ? "(" + std::to_string(copy) + ")" : "";
    std::vector<std::string> tails;
    std::size_t longest = 0;
    for (std::size_t n = 0; n < g.sheets.size(); ++n) {
        tails.push_back("-" + text::PlainCount(ToMm(g.sheets[n].width)) + "x" +
                        text::PlainCount(ToMm(g.sheets[n].length)) + "-" + std::to_string(n + 1) + ".dxf");
        longest = std::max(longest, tails.back().size());
    }
    const std::size_t fixed = head.size() + mark.size() + longest;
    const std::string material =
        Shortened(FileNamePart(text::ValidUtf8(g.material)), fixed < kNameMax ? kNameMax - fixed : 0);
    std::vector<std::string> names;
    for (const std::string& tail : tails) names.push_back(head + material + mark + tail);
    return names;
}

// A name the record may hold: a DXF file in the folder itself, never a hidden one.
bool OwnName(std::string_view name) {
    return name.size() > 4 && name.size() <= kNameMax && name.ends_with(".dxf") && !name.starts_with('.') &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string Record(const std::vector<std::string>& names) {
    std::string out(kRecordHeading);
    out += '\n';
    for (const std::string& name : names) out += name + '\n';
    return out;
}

std::string Quoted(const fs::path& path) { return "“" + text::ValidUtf8(path.string()) + "”"; }

// The names the folder's record lists; none when there is no record.
std::optional<std::string> ReadRecord(const fs::path& folder, std::optional<std::vector<std::string>>& names) {
    const fs::path path = folder / kRecord;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error))) return std::nullopt;
    const files::Read read = files::ReadUpTo(path.string(), 1 << 20);
    if (!read.bytes) return "无法读取" + Quoted(path) + "：" + read.error;
    std::string_view rest = *read.bytes;
    names.emplace();
    for (bool heading = true; !rest.empty(); heading = false) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Someone else's file of that name is not taken for ours, nor overwritten.
        if (heading && line != kRecordHeading) return Quoted(path) + "不是本程序写的文件，请移走后再导出";
        if (!heading && OwnName(line)) names->emplace_back(line);
    }
    return std::nullopt;
}

// What killed writers left: their temporary folders, and the temporary files of the
// versions that wrote each file beside its name. Holding the folder's lock, every one
// is left over; without locks, those of processes that are gone.
void RemoveLeftovers(const fs::path& folder, bool locked) {
    std::error_code error;
    std::vector<fs::path> leftovers;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, error)) {
        const auto temporary = files::TemporaryOf(e.path().filename().string());
        if (!temporary || (!locked && files::ProcessRunning(temporary->process))) continue;
        const fs::file_status status = e.symlink_status(error);
        if (temporary->name == kStaging ? fs::is_directory(status)
                                        : temporary->name.ends_with(".dxf") && fs::is_regular_file(status))
            leftovers.push_back(e.path());
    }
    for (const fs::path& p : leftovers) fs::remove_all(p, error);
}

// Removes the temporary folder however the writing ends.
struct Staging {
    fs::path path;
    ~Staging() {
        std::error_code error;
        fs::remove_all(path, error);
    }
};

}  // namespace

std::vector<std::string> SheetDxfNames(const Plan& plan) {
    std::vector<const PlateGroupPlan*> groups;
    for (const PlateGroupPlan& g : plan.plate_groups)
        if (g.error.empty()) groups.push_back(&g);
    std::vector<std::vector<std::string>> chosen(groups.size());
    std::set<std::string> taken;
    const auto take = [&](std::size_t i, std::vector<std::string> names) {
        for (const std::string& name : names)
            if (taken.contains(Folded(name))) return false;
        for (const std::string& name : names) taken.insert(Folded(name));
        chosen[i] = std::move(names);
        return true;
    };
    // Today's names wherever no earlier group has them; the others the first copy
    // number free.
    std::vector<std::size_t> clashing;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (!take(i, GroupNames(*groups[i], 1))) clashing.push_back(i);
    for (const std::size_t i : clashing)
        for (int copy = 2; !take(i, GroupNames(*groups[i], copy)); ++copy) {
        }
    std::vector<std::string> names;
    for (std::vector<std::string>& group : chosen)
        for (std::string& name : group) names.push_back(std::move(name));
    return names;
}

std::optional<std::string> DxfFolderProblem(const std::string& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (fs::exists(status) && !fs::is_directory(status)) return Quoted(folder) + "是一个文件，不是文件夹";
    return std::nullopt;
}

std::optional<std::string> WriteSheetDxfs(const Plan& plan, const std::string& folderName,
                                          std::vector<std::string>* written, std::vector<std::string>* removed) {
    if (auto problem = DxfFolderProblem(folderName)) return problem;
    const fs::path folder(folderName);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return "无法创建文件夹" + Quoted(folder) + "：" + files::Reason(error.value());
    const files::FolderLock lock(folderName);
    if (lock.state() == files::FolderLock::State::kBusy)
        return "另一个导出正在写入文件夹" + Quoted(folder) + "，请稍后再试";
    RemoveLeftovers(folder, lock.state() == files::FolderLock::State::kHeld);
    std::optional<std::vector<std::string>> before;
    if (auto failed = ReadRecord(folder, before)) return failed;
    const std::vector<std::string> earlier = before.value_or(std::vector<std::string>{});
    const std::vector<std::string> names = SheetDxfNames(plan);

    // The whole set first, in a folder of its own inside the target: a full disk or a
    // kill leaves the earlier set as it was.
    const Staging staging{files::TemporaryBeside((folder / kStaging).string())};
    if (!fs::create_directory(staging.path, error) || !fs::create_directory(staging.path / kReplaced, error))
        return "无法写入文件夹" + Quoted(folder) + "：" + files::Reason(error.value());
    std::size_t at = 0;
    for (const PlateGroupPlan& g : plan.plate_groups) {
        if (!g.error.empty()) continue;
        const PartLabel label = [&g](std::size_t row) {
            const auto it = g.marks.find(row);
            return it == g.marks.end() ? "第 " + std::to_string(row) + " 项" : it->second;
        };
        for (const SheetLayout& sheet : g.sheets) {
            const std::string& name = names[at++];
            if (auto failed = files::WriteNew((staging.path / name).string(), SheetDxf(g, sheet, label)))
                return "无法写入" + Quoted(folder / name) + "：" + *failed;
        }
    }
    std::vector<std::string> both = earlier;
    for (const std::string& name : names)
        if (std::find(both.begin(), both.end(), name) == both.end()) both.push_back(name);
    for (const auto& [name, bytes] :
         {std::pair{kNewRecord, Record(names)}, {kBothRecord, Record(both)}, {kOldRecord, Record(earlier)}})
        if (auto failed = files::WriteNew((staging.path / name).string(), bytes))
            return "无法写入文件夹" + Quoted(folder) + "：" + *failed;

    // Then moved in. The record names both sets first, so that a kill between the moves
    // leaves no file the next export does not know for its own; the files the new ones
    // replace are kept aside until the whole set is in, to go back to.
    const auto move = [](const fs::path& from, const fs::path& to) {
        std::error_code e;
        fs::rename(from, to, e);
        return e;
    };
    std::vector<std::function<void()>> undo;
    const auto failed = [&](const fs::path& target, std::error_code e) {
        for (auto step = undo.rbegin(); step != undo.rend(); ++step) (*step)();
        files::SyncFolder(folderName);
        return "无法写入" + Quoted(target) + "：" + files::Reason(e.value());
    };
    const fs::path record = folder / kRecord;
    if (const std::error_code e = move(staging.path / kBothRecord, record)) return failed(record, e);
    undo.push_back([&, had = before.has_value()] {
        std::error_code ignored;
        if (had)
            move(staging.path / kOldRecord, record);
        else
            fs::remove(record, ignored);
    });
    for (const std::string& name : names) {
        const fs::path target = folder / name, aside = staging.path / kReplaced / name;
        const fs::file_status there = fs::symlink_status(target, error);
        // A folder of that name stays, and the move in fails on it.
        if (fs::exists(there) && !fs::is_directory(there)) {
            // The file keeps who may read and write it.
            if (fs::is_regular_file(there)) fs::permissions(staging.path / name, there.permissions(), error);
            if (const std::error_code e = move(target, aside)) return failed(target, e);
            undo.push_back([&move, target, aside] { move(aside, target); });
        }
        if (const std::error_code e = move(staging.path / name, target)) return failed(target, e);
        undo.push_back([&move, &staging, target, name] { move(target, staging.path / name); });
    }

    // The earlier plan's files that none of this one's replaced (the same file where
    // the file system ignores case) go; then the record names this plan's alone.
    for (const std::string& name : earlier) {
        const fs::path old = folder / name;
        if (!fs::is_regular_file(fs::symlink_status(old, error))) continue;
        const bool replaced = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
            return Folded(n) == Folded(name) && fs::equivalent(old, folder / n, error);
        });
        if (!replaced && fs::remove(old, error) && removed) removed->push_back(name);
    }
    // Should this fail, the record names both sets, and the next export sorts them out.
    move(staging.path / kNewRecord, record);
    files::SyncFolder(folderName);
    if (written) *written = names;
    return std::nullopt;
}

}  // namespace tolvara::cutting
