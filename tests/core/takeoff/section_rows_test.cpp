// Rows of the calculator and of the worksheet find their section again from the text
// they carry, or leave the surface unknown; never a surface of another section.
#include "core/takeoff/section_rows.h"
#include "core/takeoff/columns.h"
#include "core/takeoff/entry.h"

#include "core/c_section.h"
#include "core/channel.h"
#include "core/equal_angle.h"
#include "core/h_section.h"
#include "core/pipe.h"
#include "core/unequal_angle.h"
#include "core/weight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace tolvara;
using namespace tolvara::takeoff;

TEST(CalculatorRows, FindTheirSection) {
    constexpr double pi = std::numbers::pi;
    const struct {
        const char *kind, *size;
        double weight;
        double surface;  // m²/m; 0: unknown
    } cases[] = {
        // The panel's nine families as the list receives them.
        {"钢板", "6*1500", PlateUnitWeight(6, 1500), 2 * 1506 / 1000.0},
        {"钢管（焊管）", "焊管114*4", *PipeUnitWeight(114, 4), pi * 0.114},
        {"圆钢", "20", 2.47, pi * 0.02},
        {"圆钢", "圆钢外径 20 mm ", 2.47, pi * 0.02},
        // The panel writes no lip: the weight gives it (20 mm).
        {"C 型钢", "C160*60*2.5", *CSectionUnitWeight(160, 60, 20, 2.5), 0.625},
        // Old tables' sizes, at the current standard's printed figure.
        {"槽钢 20a#", "200*73*7.0", 22.637, 0.654},
        {"槽钢 20#", "200*75*9.0", 25.777, 0.658},  // [20b of GB/T 706
        {"等边角钢", "50*4", 3.059, 0.197},
        {"不等边角钢", "100*63*6", 7.55, 0.32},
        // The old H table's radii are larger than today's: its weight gives them (15.85 mm).
        {"H钢型号400*200", "400*200*8*13", 66,
         1.584 - 2 * (4 - pi) * std::sqrt((66 / 0.00785 - 8192) / (4 - pi)) / 1000},
        {"菱形花纹板", " 3.0mm *1250mm", 32, 2 * 1253 / 1000.0},
        // No table of today gives a light channel's flange: unknown.
        {"轻型槽钢 20#", "200*76*5.2", 18.4, 0},
        // A panel line left from another section: its weight disagrees.
        {"钢板", "6*1500", 3.059, 0},
        {"等边角钢", "50*4", 70.65, 0},
        {"钢板", "50*32*4", 3.059, 0},
        {"圆钢", "21", 2.47, 0},
        {"C 型钢", "C160*60*2.5", 1, 0},  // a lip below nothing
        {"", "", 0, 0},
    };
    for (const auto& c : cases) {
        const auto section = CalculatorSection(c.kind, c.size, c.weight);
        EXPECT_EQ(section.has_value(), c.surface > 0) << c.kind << " " << c.size;
        if (section) {
            EXPECT_NEAR(section->surfacePerMetre, c.surface, 1e-12) << c.kind << " " << c.size;
        }
    }
}

// Every size of the old angle, channel and H tables finds its section.
TEST(CalculatorRows, OldTablesFindTheCurrentOnes) {
    std::vector<std::string> missing;
    for (const auto& r : kEqualAngleRows)
        if (!CalculatorSection("等边角钢", r.size, r.weight)) missing.push_back("L" + std::string(r.size));
    for (const auto& r : kUnequalAngleRows)
        if (!CalculatorSection("不等边角钢", r.size, r.weight)) missing.push_back("L" + std::string(r.size));
    for (const auto& r : kHotRolledChannelRows)
        if (!CalculatorSection("槽钢 " + std::string(r.number) + "#", r.dimension, r.weight))
            missing.push_back("[" + std::string(r.dimension));
    for (const auto& r : kHSectionRows)
        if (!CalculatorSection("H钢型号" + std::string(r.model), r.size, r.weight))
            missing.push_back("H" + std::string(r.size));
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(WorksheetRows, TheWeldedBeamOfItsPlates) {
    const auto beam = WorksheetSection("H400*200*8*13 焊脚8", 8, 13);
    ASSERT_TRUE(beam);
    EXPECT_DOUBLE_EQ(beam->surfacePerMetre, 1.584);
    EXPECT_DOUBLE_EQ(beam->area, 2 * 200 * 13 + 8 * 374);
    EXPECT_EQ(beam->topFace, 200);
    EXPECT_TRUE(WorksheetSection("H400*200*8*13", 8, 13));
    EXPECT_FALSE(WorksheetSection("H400*200*8*13", 8, 12));   // not the plates analysed
    EXPECT_FALSE(WorksheetSection("H400*2*00*8*13", 8, 13));  // a field that held a star
    EXPECT_FALSE(WorksheetSection("H20*200*8*13", 8, 13));    // flanges leave no web
    EXPECT_FALSE(WorksheetSection("400*200*8*13", 8, 13));
}

// The same section through every door is one identity: the calculator's panel text,
// the worksheet's beam, a typed line (quick entry, the add dialog and paste all make
// their rows of one), and the text of a row in a file of an older version.
TEST(RowIdentity, OneSectionWhicheverDoorItCameBy) {
    const List list = NewList();
    const auto typed = [&](const char* line) {
        const LineRow row = RowFromLine(line, list);
        return row.item ? row.item->section : std::nullopt;
    };
    const auto calculator = [](const char* kind, const char* size, double weight) {
        Item row{kind, size, "", weight, 6000, 1, "碳钢", 0, ""};
        if (const auto section = CalculatorSection(kind, size, weight)) TakeSection(row, *section);
        return row.section;
    };
    const auto key = [](const std::optional<sections::SectionId>& id) {
        return id ? sections::KeyText(*id) : std::string("(none)");
    };
    const struct {
        std::optional<sections::SectionId> a, b;
        const char* key;
    } cases[] = {
        {calculator("等边角钢", "50*4", 3.059), typed("L50*4 3500 3"), "equal_angle:50*4"},
        {calculator("不等边角钢", "100*63*6", 7.55), typed("L100*63*6 6000"), "unequal_angle:100*63*6"},
        {calculator("槽钢 20a#", "200*73*7.0", 22.637), typed("[20a 6m"), "channel:200*73*7*11"},
        {calculator("槽钢 20#", "200*75*9.0", 25.777), typed("[20b 6m"), "channel:200*75*9*11"},
        {calculator("H钢型号400*200", "400*200*8*13", 66), typed("HN400*200 12000"), "h_beam:400*200*8*13"},
        {sections::IdentityOf(*WorksheetSection("H400*200*8*13 焊脚8", 8, 13)), typed("BH400*200*8*13 6000"),
         "welded_h:400*200*8*13"},
        {calculator("钢板", "6*1500", 70.65), typed("-6*1500 6000"), "plate:6*1500"},
        {calculator("钢管（焊管）", "焊管114*4", *PipeUnitWeight(114, 4)), typed("Φ114*4 6000"), "welded_pipe:114*4"},
        {calculator("圆钢", "圆钢外径 20 mm ", 2.47), typed("Φ20 9000"), "round_bar:20"},
        {calculator("C 型钢", "C160*60*2.5", *CSectionUnitWeight(160, 60, 20, 2.5)), typed("C160*60*20*2.5 6000"),
         "c_section:160*60*20*2.5"},
        {calculator("菱形花纹板", " 3.0mm *1250mm", 32), typed("花纹板3*1250 2000"), "checkered_plate:3*1250"},
        {IdentityOfText("热轧工字钢", "I20a", 27.9), typed("I20a 6000"), "i_beam:200*100*7*11.4"},
        {IdentityOfText("钢筋", "HRB400Φ20", 2.47), typed("HRB400Φ20 9000"), "rebar:20:HRB400"},
        // Typed in an older version, at an older edition's weight, under a name of the family.
        {IdentityOfText("热轧H型钢", "HN400*200*8*13", 66), IdentityOfText("热轧H型钢", "HN400*200", 0),
         "h_beam:400*200*8*13"},
        {IdentityOfText("冷弯方管", "□100*4", 11.73), IdentityOfText("方管", "□100*4", 0), "square_tube:100*4"},
        // The worksheet's beam with and without its welds (40.82 + 23.4872, and 1.0048 of welds).
        {IdentityOfText("焊接H型钢", "H400*200*8*13 焊脚8", 65.312),
         IdentityOfText("焊接H型钢", "H400*200*8*13", 64.3072), "welded_h:400*200*8*13"},
        // A plate's size with its length as the third number, as drawings' schedules
        // write it: the plate of that thickness and width.
        {IdentityOfText("钢板", "-20*400*400", 62.8), typed("-20*400 400 8"), "plate:20*400"},
        {IdentityOfText("钢板", "PL16*300*520", 37.68), typed("PL16*300*520 4"), "plate:16*300"},
        {IdentityOfText("钢板", "PL-10*200*300", 15.7), typed("-10*200 300"), "plate:10*200"},
        {IdentityOfText("花纹板", "花纹板4.5*1500*3000", 55.95), typed("花纹板4.5*1500 3000"),
         "checkered_plate:4.5*1500"},
        // Another pattern is another plate; the worksheet's text alone gives no section.
        {calculator("扁豆形花纹板", " 3.0mm *1250mm", 30.5), std::nullopt, "checkered_plate:3*1250:扁豆形"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(key(c.a), c.key);
        if (c.b) {
            EXPECT_EQ(key(c.b), c.key);
        }
    }
    // Texts that do not tell the section whole, or not with that weight: none.
    const struct {
        const char *kind, *size;
        double weight;
    } unknown[] = {
        {"轻型槽钢 20#", "200*76*5.2", 18.4},  // no table of today gives its flange
        {"热轧等边角钢", "L50*4", 3.5},        // 14 % off: not that angle
        {"热轧工字钢", "L50*4", 3.06},         // an angle's size under another type
        {"构件", "L50*4", 3.06},               // a part typed by hand, named by no family
        {"热轧等边角钢", "L50*4 6000", 3.06},  // a size with more than the size
        {"等边角钢", "2L50*4", 3.06},          // a pair of angles
        {"焊接H型钢", "H400*200*8*13", 80},    // not its plates' weight
        {"钢板", "10", 78.5},
        {"钢板", "-20*400*400 8", 62.8},  // a count after the size
        {"钢板", "-20*400*400", 157},     // a weight per metre of another plate
    };
    for (const auto& u : unknown) EXPECT_FALSE(IdentityOfText(u.kind, u.size, u.weight)) << u.kind << " " << u.size;
    // The length in the size, as quick entry reads it: only a plate's third number.
    const struct {
        const char* size;
        std::optional<double> length;
    } lengths[] = {{"-20*400*400", 400},           {"PL-10*200*300", 300},    {"钢板12*150*900", 900},
                   {"花纹板4.5*1500*3000", 3000},  {"-10*200", std::nullopt}, {"L100*63*6", std::nullopt},
                   {"-10*200*300 2", std::nullopt}};
    for (const auto& l : lengths) EXPECT_EQ(LengthOfText(l.size), l.length) << l.size;
}

// A row typed by hand is what its 类型, 规格 and unit weight name once edited, or nothing
// known; what it shows stays as typed.
TEST(RowIdentity, ARowByHandFollowsItsText) {
    List list = NewList();
    list.items.push_back({"构件", "", std::string(kHandMade), 0, 1000, 1, "碳钢", 0, ""});
    const auto edit = [&](const char* column, const char* typed) {
        Item after;
        EXPECT_FALSE(EditCell(list, list.items[0], static_cast<std::size_t>(ItemColumnIndex(column)), typed, after));
        list.items[0] = after;
        return list.items[0].section ? sections::KeyText(*list.items[0].section) : std::string();
    };
    EXPECT_EQ(edit("size", "L50*4"), "");  // 构件 names no family
    EXPECT_EQ(edit("kind", "热轧等边角钢"), "equal_angle:50*4");
    EXPECT_EQ(edit("unit_weight", "3.06"), "equal_angle:50*4");
    EXPECT_EQ(edit("unit_weight", "5"), "");  // not that angle's weight
    EXPECT_EQ(edit("unit_weight", "3.059"), "equal_angle:50*4");
    EXPECT_EQ(edit("size", "支架"), "");
    EXPECT_EQ(list.items[0].kind, "热轧等边角钢");
    EXPECT_EQ(list.items[0].unit_weight, 3.059);
    EXPECT_EQ(list.items[0].surface_per_m, 0);  // its figures are its own
}
