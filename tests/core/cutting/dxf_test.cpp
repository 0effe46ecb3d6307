// The DXF files of a plan as a set: a name for every layout, however the materials
// are named, and a folder that holds one plan's files at a time and nothing else of
// the writer's, whatever the earlier export left there.
#include "core/cutting/dxf.h"
#include "core/cutting/plan.h"
#include "core/files.h"
#include "core/text/utf8.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace tolvara;
using namespace tolvara::cutting;
namespace fs = std::filesystem;

namespace {

struct Sheet {
    int width_mm, length_mm;
};

// A group of 12 mm 钢板 with a 400 × 400 part on each of its layouts.
PlateGroupPlan Plates(const std::string& material, const std::vector<Sheet>& sheets) {
    PlateGroupPlan g;
    g.kind = "钢板";
    g.thickness_mm = 12;
    g.material = material;
    g.parts.push_back({400 * kUnitsPerMm, 400 * kUnitsPerMm, static_cast<std::int64_t>(sheets.size()), true, {}});
    for (const Sheet& s : sheets) {
        SheetLayout layout;
        layout.width = s.width_mm * kUnitsPerMm;
        layout.length = s.length_mm * kUnitsPerMm;
        layout.count = 1;
        layout.parts.push_back({0, 100 * kUnitsPerMm, 100 * kUnitsPerMm, false, 1});
        g.sheets.push_back(std::move(layout));
    }
    return g;
}

Plan PlanOf(std::vector<PlateGroupPlan> groups) {
    Plan plan;
    plan.plate_groups = std::move(groups);
    return plan;
}

const std::vector<Sheet> kOne = {{2000, 8000}};

}  // namespace

// Names a file name cannot tell apart are told apart; names nothing clashes with are
// today's.
TEST(SheetDxfNames, DifferForEveryLayout) {
    const struct {
        const char* what;
        std::vector<PlateGroupPlan> groups;
        std::vector<std::string> names;
    } cases[] = {
        {"a material without a clash",
         {Plates("Q235B", {{2000, 8000}, {1500, 6000}})},
         {"钢板-δ12-Q235B-2000x8000-1.dxf", "钢板-δ12-Q235B-1500x6000-2.dxf"}},
        {"slash and colon",
         {Plates("Q235/B", kOne), Plates("Q235:B", kOne)},
         {"钢板-δ12-Q235_B-2000x8000-1.dxf", "钢板-δ12-Q235_B(2)-2000x8000-1.dxf"}},
        {"case, for file systems that ignore it",
         {Plates("q235b", kOne), Plates("Q235B", kOne)},
         {"钢板-δ12-q235b-2000x8000-1.dxf", "钢板-δ12-Q235B(2)-2000x8000-1.dxf"}},
        // The third keeps its own name; the second takes the next number free.
        {"a material named like a copy",
         {Plates("Q235/B", kOne), Plates("Q235:B", kOne), Plates("Q235_B(2)", kOne)},
         {"钢板-δ12-Q235_B-2000x8000-1.dxf", "钢板-δ12-Q235_B(3)-2000x8000-1.dxf",
          "钢板-δ12-Q235_B(2)-2000x8000-1.dxf"}},
        {"no file in common",
         {Plates("Q235/B", kOne), Plates("Q235:B", {{1500, 6000}})},
         {"钢板-δ12-Q235_B-2000x8000-1.dxf", "钢板-δ12-Q235_B-1500x6000-1.dxf"}},
        // One layout in common: every layout of the group is told apart alike.
        {"a group told apart whole",
         {Plates("Q235/B", {{2000, 8000}, {2000, 8000}}), Plates("Q235:B", {{1500, 6000}, {2000, 8000}})},
         {"钢板-δ12-Q235_B-2000x8000-1.dxf", "钢板-δ12-Q235_B-2000x8000-2.dxf", "钢板-δ12-Q235_B(2)-1500x6000-1.dxf",
          "钢板-δ12-Q235_B(2)-2000x8000-2.dxf"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SheetDxfNames(PlanOf(c.groups)), c.names) << c.what;
}

// A material longer than a file name holds (255 bytes) is cut between characters,
// and two that differ only past the cut still get names of their own.
TEST(SheetDxfNames, FitAFileNameForLongMaterials) {
    std::string chinese;
    for (int i = 0; i < 300; ++i) chinese += "钢";
    const std::string latin(400, 'Q');
    const Plan plan = PlanOf({Plates(chinese + "甲", {{2000, 8000}, {1500, 12000}}), Plates(chinese + "乙", kOne),
                              Plates(latin + "1", kOne), Plates(latin + "2", kOne)});
    const std::vector<std::string> names = SheetDxfNames(plan);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) {
        EXPECT_LE(name.size(), 255u) << name;
        EXPECT_EQ(text::InvalidUtf8At(name), std::string::npos) << name;
        EXPECT_NE(name.find("…"), std::string::npos) << name;
    }
    EXPECT_TRUE(names[0].ends_with("-2000x8000-1.dxf")) << names[0];
    EXPECT_TRUE(names[2].ends_with("(2)-2000x8000-1.dxf")) << names[2];
    EXPECT_TRUE(names[4].ends_with("(2)-2000x8000-1.dxf")) << names[4];

    const fs::path folder = fs::temp_directory_path() / ("tolvara-dxf-long-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    std::vector<std::string> written;
    EXPECT_EQ(WriteSheetDxfs(plan, folder.string(), &written), std::nullopt);
    EXPECT_EQ(written, names);
    for (const std::string& name : names) EXPECT_TRUE(fs::is_regular_file(folder / name)) << name;
    fs::remove_all(folder);
}

namespace {

// A folder of its own for each test, and what it holds: each name with its bytes, a
// folder's with "/".
class DxfFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tolvara-dxf-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::map<std::string, std::string> Held() const {
        std::map<std::string, std::string> held;
        for (const fs::directory_entry& e : fs::directory_iterator(folder_)) {
            std::string bytes = "/";
            if (!e.is_directory()) {
                std::ostringstream read;
                read << std::ifstream(e.path(), std::ios::binary).rdbuf();
                bytes = read.str();
            }
            held[e.path().filename().string()] = bytes;
        }
        return held;
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& [name, bytes] : Held()) names.insert(name);
        return names;
    }
    void Put(const std::string& name, const std::string& bytes) const {
        ASSERT_EQ(files::WriteAtomically((folder_ / name).string(), bytes), std::nullopt);
    }

    fs::path folder_;
};

const std::string kFirst = "钢板-δ12-Q235B-2000x8000-1.dxf", kSecond = "钢板-δ12-Q235B-2000x8000-2.dxf",
                  kThird = "钢板-δ12-Q235B-1500x6000-3.dxf", kOther = "钢板-δ12-Q355B-2000x8000-1.dxf";

}  // namespace

// A second plan of fewer layouts: its own files, in place of the first's, beside the
// user's files (a DXF among them, named as the writer names them), and the list of
// what it wrote.
TEST_F(DxfFolder, HoldsTheLastPlansFilesAndTheUsers) {
    Put("说明.txt", "user");
    Put("钢板-δ12-Q235B-2000x8000-9.dxf", "drawn by hand");
    const Plan first = PlanOf({Plates("Q235B", {{2000, 8000}, {2000, 8000}, {1500, 6000}})});
    std::vector<std::string> written, removed;
    ASSERT_EQ(WriteSheetDxfs(first, folder_.string(), &written, &removed), std::nullopt);
    EXPECT_EQ(written, (std::vector<std::string>{kFirst, kSecond, kThird}));
    EXPECT_TRUE(removed.empty());

    const Plan second = PlanOf({Plates("Q235B", kOne), Plates("Q355B", kOne)});
    written.clear();
    ASSERT_EQ(WriteSheetDxfs(second, folder_.string(), &written, &removed), std::nullopt);
    EXPECT_EQ(written, (std::vector<std::string>{kFirst, kOther}));
    EXPECT_EQ(removed, (std::vector<std::string>{kSecond, kThird}));
    const std::map<std::string, std::string> held = Held();
    EXPECT_EQ(Names(),
              (std::set<std::string>{".tolvara-dxf", "说明.txt", "钢板-δ12-Q235B-2000x8000-9.dxf", kFirst, kOther}));
    EXPECT_EQ(held.at("说明.txt"), "user");
    EXPECT_EQ(held.at("钢板-δ12-Q235B-2000x8000-9.dxf"), "drawn by hand");
    const PartLabel label = [](std::size_t row) { return "第 " + std::to_string(row) + " 项"; };
    EXPECT_EQ(held.at(kFirst), SheetDxf(second.plate_groups[0], second.plate_groups[0].sheets[0], label));
    EXPECT_EQ(held.at(kOther), SheetDxf(second.plate_groups[1], second.plate_groups[1].sheets[0], label));
}

// What killed writers left goes with the next export: their temporary folders and
// the temporary files of the versions that wrote each file beside its name. Another
// file's temporary is not the writer's.
TEST_F(DxfFolder, TakesAwayWhatKilledWritersLeft) {
    fs::create_directory(folder_ / ".tolvara-dxf.4000001-17-0.tmp");
    Put(".tolvara-dxf.4000001-17-0.tmp/" + kFirst, "half");
    Put("." + kFirst + ".4000001-18-3.tmp", "half");
    Put(".说明.txt.4000001-19-0.tmp", "user");
    ASSERT_EQ(WriteSheetDxfs(PlanOf({Plates("Q235B", kOne)}), folder_.string()), std::nullopt);
    EXPECT_EQ(Names(), (std::set<std::string>{".tolvara-dxf", ".说明.txt.4000001-19-0.tmp", kFirst}));
}

// An export that fails half-way (here a folder in the way of its second file, as a
// full disk would fail it) leaves the earlier set and its list as they were, and
// nothing of its own. So does a list of that name that is not the writer's, and a
// file where the folder should be.
TEST_F(DxfFolder, FailingLeavesTheEarlierSetWhole) {
    ASSERT_EQ(WriteSheetDxfs(PlanOf({Plates("Q235B", {{2000, 8000}, {2000, 8000}, {1500, 6000}})}), folder_.string()),
              std::nullopt);
    fs::create_directory(folder_ / kOther);
    const std::map<std::string, std::string> before = Held();
    const std::optional<std::string> failed =
        WriteSheetDxfs(PlanOf({Plates("Q235B", {{2000, 8000}}), Plates("Q355B", kOne)}), folder_.string());
    ASSERT_TRUE(failed);
    EXPECT_NE(failed->find(kOther), std::string::npos) << *failed;
    EXPECT_NE(failed->find("这是一个文件夹"), std::string::npos) << *failed;
    EXPECT_EQ(Held(), before);

    fs::remove_all(folder_ / kOther);
    Put(".tolvara-dxf", "someone else's");
    const std::map<std::string, std::string> foreign = Held();
    EXPECT_TRUE(WriteSheetDxfs(PlanOf({Plates("Q235B", kOne)}), folder_.string()));
    EXPECT_EQ(Held(), foreign);

    Put("plan.dxf", "user");
    const std::optional<std::string> file =
        WriteSheetDxfs(PlanOf({Plates("Q235B", kOne)}), (folder_ / "plan.dxf").string());
    ASSERT_TRUE(file);
    EXPECT_NE(file->find("是一个文件，不是文件夹"), std::string::npos) << *file;
    EXPECT_EQ(Held().at("plan.dxf"), "user");
}
