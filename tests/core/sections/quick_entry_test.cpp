// Quick entry: every form, every separator, every error, and the canonical text.
#include "core/sections/quick_entry.h"

#include "core/sections/completion.h"

#include "core/c_section.h"
#include "core/pipe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace tolvara::sections;

namespace {

struct Accepted {
    const char* line;
    const char* kind;
    const char* size;
    const char* standard;
    double weight;  // kg/m
    std::optional<double> length;
    std::optional<double> pieces;
    std::optional<std::string> material;
    const char* note;
};

const std::optional<double> kNone;

// One line per form of the grammar.
const Accepted kForms[] = {
    {"L50*4 6000 10", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, 6000, 10, std::nullopt, ""},
    {"L100*63*6 6000 2", "热轧不等边角钢", "L100*63*6", "GB/T 706-2016（单一来源）", 7.55, 6000, 2, std::nullopt, ""},
    {"L63*100*6", "热轧不等边角钢", "L100*63*6", "GB/T 706-2016（单一来源）", 7.55, kNone, kNone, std::nullopt, ""},
    {"L50*50*4", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, kNone, kNone, std::nullopt, ""},
    {"∠50*4", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, kNone, kNone, std::nullopt, ""},
    {"[20a 6m 4 Q235", "热轧槽钢", "[20a", "GB/T 706-2016", 22.6, 6000, 4, "碳钢", ""},
    {"槽12.6 3000", "热轧槽钢", "[12.6", "GB/T 706-2016", 12.3, 3000, kNone, std::nullopt, ""},
    {"I20a 9000 3", "热轧工字钢", "I20a", "GB/T 706-2016", 27.9, 9000, 3, std::nullopt, ""},
    {"工63C", "热轧工字钢", "I63c", "GB/T 706-2016（单一来源）", 141, kNone, kNone, std::nullopt, ""},
    {"HN400*200*8*13 12000 2", "热轧H型钢", "HN400*200*8*13", "GB/T 11263-2024", 65.4, 12000, 2, std::nullopt, ""},
    {"HN400*200", "热轧H型钢", "HN400*200*8*13", "GB/T 11263-2024", 65.4, kNone, kNone, std::nullopt, ""},
    {"HW300*300", "热轧H型钢", "HW300*300*10*15", "GB/T 11263-2024", 93, kNone, kNone, std::nullopt, ""},
    {"HM244*175", "热轧H型钢", "HM244*175*7*11", "GB/T 11263-2024", 43.6, kNone, kNone, std::nullopt, ""},
    {"HM250*175", "热轧H型钢", "HM244*175*7*11", "GB/T 11263-2024", 43.6, kNone, kNone, std::nullopt, ""},
    {"HT200*100*4*6", "热轧H型钢", "HT196*99*4*6", "GB/T 11263-2024", 15.5, kNone, kNone, std::nullopt, ""},
    {"H400*200*8*13 6000", "热轧H型钢", "HN400*200*8*13", "GB/T 11263-2024", 65.4, 6000, kNone, std::nullopt, ""},
    {"H400*210*8*13 6000", "焊接H型钢", "BH400*210*8*13", "焊接（按板件计算）", (2 * 13 * 210 + 8 * 374) * 0.00785,
     6000, kNone, std::nullopt, ""},
    {"TN200*200 6000 2", "剖分T型钢", "TN200*200*8*13", "GB/T 11263-2024 附录C", 32.7, 6000, 2, std::nullopt, ""},
    {"TW100*200*8*12", "剖分T型钢", "TW100*200*8*12", "GB/T 11263-2024 附录C", 24.9, kNone, kNone, std::nullopt, ""},
    {"T198*199*7*11", "剖分T型钢", "TN198*199*7*11", "GB/T 11263-2024 附录C", 28, kNone, kNone, std::nullopt, ""},
    {"BH400*200*8*13", "焊接H型钢", "BH400*200*8*13", "焊接（按板件计算）", (2 * 13 * 200 + 8 * 374) * 0.00785, kNone,
     kNone, std::nullopt, ""},
    {"□100*4 6000 8 304", "冷弯方管", "□100*4", "GB/T 6728-2017（单一来源）", 11.734, 6000, 8, "不锈钢 304", ""},
    {"SHS100*4", "冷弯方管", "□100*4", "GB/T 6728-2017（单一来源）", 11.734, kNone, kNone, std::nullopt, ""},
    {"方管 100*4", "冷弯方管", "□100*4", "GB/T 6728-2017（单一来源）", 11.734, kNone, kNone, std::nullopt, ""},
    {"RHS200*100*6", "冷弯矩形管", "□200*100*6", "GB/T 6728-2017（单一来源）", 26.402, kNone, kNone, std::nullopt, ""},
    {"矩管100*200*6", "冷弯矩形管", "□200*100*6", "GB/T 6728-2017（单一来源）", 26.402, kNone, kNone, std::nullopt, ""},
    {"口100*100*4", "冷弯方管", "□100*4", "GB/T 6728-2017（单一来源）", 11.734, kNone, kNone, std::nullopt, ""},
    {"-10*1500 1500 4", "钢板", "-10*1500", "按尺寸计算", 117.75, 1500, 4, std::nullopt, ""},
    {"-10*200 1500 4", "钢板", "-10*200", "按尺寸计算", 15.7, 1500, 4, std::nullopt, ""},
    {"PL10*200*300", "钢板", "-10*200", "按尺寸计算", 15.7, 300, kNone, std::nullopt, ""},
    {"焊接H型钢400*200*8*12 6000", "焊接H型钢", "BH400*200*8*12", "焊接（按板件计算）", 61.2928, 6000, kNone,
     std::nullopt, ""},
    {"PL20*2000", "钢板", "-20*2000", "按尺寸计算", 314, kNone, kNone, std::nullopt, ""},
    {"扁50*5", "扁钢", "扁50*5", "按 GB/T 702-2026 公式", 1.9625, kNone, kNone, std::nullopt, ""},
    {"扁钢 33*5", "扁钢", "扁33*5", "按 GB/T 702-2026 公式", 1.29525, kNone, kNone, std::nullopt, ""},
    // A bar its standard lists weighs as the table prints it; any other by its outline.
    {"Φ20 9000 100", "圆钢", "Φ20", "GB/T 702-2026（数值取自旧版 GB/T 702，单一来源）", 2.47, 9000, 100, std::nullopt,
     ""},
    {"圆钢20", "圆钢", "Φ20", "GB/T 702-2026（数值取自旧版 GB/T 702，单一来源）", 2.47, kNone, kNone, std::nullopt, ""},
    {"Φ20.5", "圆钢", "Φ20.5", "按尺寸计算", 3.14159265358979 / 4 * 20.5 * 20.5 * 0.00785, kNone, kNone, std::nullopt,
     ""},
    {"Φ114*4 6000", "焊管", "Φ114*4", "按尺寸计算", *tolvara::PipeUnitWeight(114, 4), 6000, kNone, std::nullopt, ""},
    {"D114*4", "焊管", "Φ114*4", "按尺寸计算", *tolvara::PipeUnitWeight(114, 4), kNone, kNone, std::nullopt, ""},
    {"焊管Φ114*4", "焊管", "Φ114*4", "按尺寸计算", *tolvara::PipeUnitWeight(114, 4), kNone, kNone, std::nullopt, ""},
    {"无缝Φ114*4 6000", "无缝钢管", "无缝Φ114*4", "按 GB/T 17395-2008 公式", 0.0246615 * 110 * 4, 6000, kNone,
     std::nullopt, ""},
    {"无缝钢管 D89*5", "无缝钢管", "无缝Φ89*5", "按 GB/T 17395-2008 公式", 0.0246615 * 84 * 5, kNone, kNone,
     std::nullopt, ""},
    {"钢筋20 9000 50", "钢筋", "钢筋Φ20", "按 GB/T 1499.2-2018 公式", 2.47, 9000, 50, std::nullopt, ""},
    {"HRB400 Φ25", "钢筋", "HRB400Φ25", "按 GB/T 1499.2-2018 公式", 3.85, kNone, kNone, std::nullopt, ""},
    {"hrbf500e12", "钢筋", "HRBF500EΦ12", "按 GB/T 1499.2-2018 公式", 0.888, kNone, kNone, std::nullopt, ""},
    {"方钢20", "方钢", "方钢20", "GB/T 702-2026（数值取自旧版 GB/T 702，单一来源）", 3.14, kNone, kNone, std::nullopt,
     ""},
    {"六角钢 20", "六角钢", "六角20", "GB/T 702-2026（数值取自 GB/T 705-1989，单一来源）", 2.72, kNone, kNone,
     std::nullopt, ""},
    {"八角20", "八角钢", "八角20", "GB/T 702-2026（数值取自 GB/T 705-1989，单一来源）", 2.60, kNone, kNone,
     std::nullopt, ""},
    {"C160*60*20*2.5 6000 20", "C型钢", "C160*60*20*2.5", "按尺寸计算", *tolvara::CSectionUnitWeight(160, 60, 20, 2.5),
     6000, 20, std::nullopt, ""},
    {"花纹板4.5*1500 3000", "花纹板", "花纹板4.5*1500", "花纹板表（菱形）", 37.3 * 1.5, 3000, kNone, std::nullopt, ""},
};

// Fields after the size.
const Accepted kFields[] = {
    // As drawings' schedules write them: members side by side (their count is kept
    // apart, MarksAndMembers), a plate's third number is its length, PL with its dash,
    // a numbered section with #.
    {"2L50*5 6000 3", "热轧等边角钢", "L50*5", "GB/T 706-2016", 3.77, 6000, 3, std::nullopt, ""},
    {"2∠63*5 6000", "热轧等边角钢", "L63*5", "GB/T 706-2016", 4.82, 6000, kNone, std::nullopt, ""},
    {"2[20a 9000 2", "热轧槽钢", "[20a", "GB/T 706-2016", 22.6, 9000, 2, std::nullopt, ""},
    {"-10*1500*3000 2", "钢板", "-10*1500", "按尺寸计算", 117.75, 3000, 2, std::nullopt, ""},
    {"PL10*1500*3000", "钢板", "-10*1500", "按尺寸计算", 117.75, 3000, kNone, std::nullopt, ""},
    {"PL-10×1500 3000", "钢板", "-10*1500", "按尺寸计算", 117.75, 3000, kNone, std::nullopt, ""},
    {"钢板 10*1500*3000 Q235", "钢板", "-10*1500", "按尺寸计算", 117.75, 3000, kNone, "碳钢", ""},
    {"[20a# 6000", "热轧槽钢", "[20a", "GB/T 706-2016", 22.6, 6000, kNone, std::nullopt, ""},
    {"角钢50*5 6000", "热轧等边角钢", "L50*5", "GB/T 706-2016", 3.77, 6000, kNone, std::nullopt, ""},
    {"扁铁50*5 6000", "扁钢", "扁50*5", "按 GB/T 702-2026 公式", 1.9625, 6000, kNone, std::nullopt, ""},
    {"矩形管200*100*6", "冷弯矩形管", "□200*100*6", "GB/T 6728-2017（单一来源）", 26.402, kNone, kNone, std::nullopt,
     ""},
    {"L50*4 6.5m 10件", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, 6500, 10, std::nullopt, ""},
    {"L50*4 6000mm 10根", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, 6000, 10, std::nullopt, ""},
    {"L50*4 10支", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, kNone, 10, std::nullopt, ""},
    {"L50*4 10件 6000", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, 6000, 10, std::nullopt, ""},
    {"L50*4 6米", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, 6000, kNone, std::nullopt, ""},
    {"L50*4 6000 10 不锈钢 316 屋面檩条", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, 6000, 10, "不锈钢 316",
     "屋面檩条"},
    {"L50*4 6000 10 不锈钢316", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, 6000, 10, "不锈钢 316", ""},
    {"L50*4 6000 10 ss304", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, 6000, 10, "不锈钢 304", ""},
    {"L50*4 6000 Q355B 10", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, 6000, 10, "碳钢", ""},
    {"L50*4 6000 10 铝 备注 20", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, 6000, 10, "铝", "备注 20"},
    {"L50*4 6000 10 20", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, 6000, 10, std::nullopt, "20"},
    {"L50*4 立柱 6000", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, kNone, kNone, std::nullopt, "立柱 6000"},
    {"L50*4 6000abc", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, kNone, kNone, std::nullopt, "6000abc"},
    {"  L50*4   6000   10   ", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, 6000, 10, std::nullopt, ""},
    {"L50*4，6000，10", "热轧等边角钢", "L50*4", "GB/T 706-2016", 3.06, 6000, 10, std::nullopt, ""},
};

void ExpectAccepted(const Accepted& c) {
    const QuickEntryResult r = ParseQuickEntry(c.line);
    ASSERT_TRUE(r) << c.line << ": " << r.error.message;
    const QuickEntry& e = *r.entry;
    EXPECT_EQ(e.section.kind, c.kind) << c.line;
    EXPECT_EQ(e.section.size, c.size) << c.line;
    EXPECT_EQ(e.section.standard, c.standard) << c.line;
    EXPECT_NEAR(e.section.unitWeight, c.weight, 1e-9 * c.weight) << c.line;
    EXPECT_EQ(e.length, c.length) << c.line;
    EXPECT_EQ(e.pieces, c.pieces) << c.line;
    EXPECT_EQ(e.material, c.material) << c.line;
    EXPECT_EQ(e.note, c.note) << c.line;
}

// The canonical text of an accepted line parses to the same entry.
void ExpectRoundTrip(std::string_view line) {
    const QuickEntryResult first = ParseQuickEntry(line);
    ASSERT_TRUE(first) << line;
    const std::string canonical = CanonicalText(*first.entry);
    const QuickEntryResult again = ParseQuickEntry(canonical);
    ASSERT_TRUE(again) << line << " → " << canonical << ": " << again.error.message;
    EXPECT_EQ(again.entry->section, first.entry->section) << line << " → " << canonical;
    EXPECT_EQ(again.entry->length, first.entry->length) << canonical;
    EXPECT_EQ(again.entry->pieces, first.entry->pieces) << canonical;
    EXPECT_EQ(again.entry->material, first.entry->material) << canonical;
    EXPECT_EQ(again.entry->note, first.entry->note) << canonical;
    EXPECT_EQ(CanonicalText(*again.entry), canonical);
}

}  // namespace

TEST(QuickEntry, EveryForm) {
    for (const Accepted& c : kForms) ExpectAccepted(c);
}

TEST(QuickEntry, Fields) {
    for (const Accepted& c : kFields) ExpectAccepted(c);
}

// The same angle written with every separator, full-width characters and blanks.
TEST(QuickEntry, SeparatorsAndFullWidth) {
    const char* spellings[] = {
        "L50*4 6000 10",    "L50x4 6000 10",   "L50X4 6000 10",
        "L50×4 6000 10",    "L50＊4 6000 10",  "Ｌ５０＊４　６０００　１０",
        "L 50 * 4 6000 10", "l50x4\t6000\t10", "L50 x 4 6000 10",
        "∠50×4 6000 10",
    };
    for (const char* line : spellings) {
        const QuickEntryResult r = ParseQuickEntry(line);
        ASSERT_TRUE(r) << line << ": " << r.error.message;
        EXPECT_EQ(r.entry->section.size, "L50*4") << line;
        EXPECT_EQ(r.entry->length, 6000) << line;
        EXPECT_EQ(r.entry->pieces, 10) << line;
    }
    for (const char* line : {"Φ20", "φ20", "Ø20", "ø20", "∅20", "D20", "Φ 20", "ɸ20"}) {
        const QuickEntryResult r = ParseQuickEntry(line);
        ASSERT_TRUE(r) << line;
        EXPECT_EQ(r.entry->section.size, "Φ20") << line;
    }
    // A full-width bracket and minus sign are the channel and plate marks.
    EXPECT_EQ(ParseQuickEntry("［２０ａ").entry->section.size, "[20a");
    EXPECT_EQ(ParseQuickEntry("－10*1500").entry->section.size, "-10*1500");
    EXPECT_EQ(ParseQuickEntry("—10*1500").entry->section.size, "-10*1500");
}

// The material table is the caller's; short forms map only onto names it has.
TEST(QuickEntry, MaterialTable) {
    const std::string_view table[] = {"Q235B", "镀锌钢", "不锈钢 304"};
    const QuickEntryResult own = ParseQuickEntry("L50*4 6000 10 镀锌钢", table);
    ASSERT_TRUE(own);
    EXPECT_EQ(own.entry->material, "镀锌钢");
    const QuickEntryResult exact = ParseQuickEntry("L50*4 6000 10 q235b", table);
    EXPECT_EQ(exact.entry->material, "Q235B");
    EXPECT_EQ(exact.entry->materialAsTyped, "q235b");
    // 碳钢 is not in this table: Q345 stays in the note.
    const QuickEntryResult missing = ParseQuickEntry("L50*4 6000 10 Q345", table);
    EXPECT_FALSE(missing.entry->material);
    EXPECT_EQ(missing.entry->note, "Q345");
    const QuickEntryResult typed = ParseQuickEntry("L50*4 6000 10 Q235");
    EXPECT_EQ(typed.entry->material, "碳钢");
    EXPECT_EQ(typed.entry->materialAsTyped, "Q235");
}

struct Rejected {
    const char* line;
    const char* message;  // the whole message
    std::size_t column;   // 1-based
    std::vector<std::string> nearest;
};

TEST(QuickEntry, Errors) {
    const Rejected cases[] = {
        {"", "空行：请输入规格，例如 L50*4 6000 10", 1, {}},
        {"   ", "空行：请输入规格，例如 L50*4 6000 10", 4, {}},
        {"I21", "I21 不存在；相近：I20a, I20b, I22a", 1, {"I20a", "I20b", "I22a"}},
        {"I20 6000", "I20 不存在；相近：I18, I20a, I20b", 1, {"I18", "I20a", "I20b"}},
        {"[19a", "[19a 不存在；相近：[18a, [18b, [20a", 1, {"[18a", "[18b", "[20a"}},
        {"L51*4", "L51*4 不在 GB/T 706 等边角钢中；相近：L50*3, L50*4, L50*5", 1, {"L50*3", "L50*4", "L50*5"}},
        {"L100*70*6",
         "L100*70*6 不在 GB/T 706 不等边角钢中；相近：L100*63*6, L100*63*7, L100*63*8",
         1,
         {"L100*63*6", "L100*63*7", "L100*63*8"}},
        {"HN401*200*8*13",
         "HN401*200*8*13 不在 GB/T 11263 中；相近：HN396*199*7*11, HN400*200*8*13, HN446*199*8*12",
         1,
         {"HN396*199*7*11", "HN400*200*8*13", "HN446*199*8*12"}},
        {"HM500*300",
         "HM500*300 有多个规格，请写全：HM482*300*11*15, HM488*300*11*18",
         1,
         {"HM482*300*11*15", "HM488*300*11*18"}},
        {"□100*3", "□100*3 不在 GB/T 6728 中；相近：□90*3, □100*4, □100*5", 1, {"□90*3", "□100*4", "□100*5"}},
        {"钢筋21",
         "钢筋直径 21 不在 GB/T 1499.2 中；相近：钢筋Φ18, 钢筋Φ20, 钢筋Φ22",
         1,
         {"钢筋Φ18", "钢筋Φ20", "钢筋Φ22"}},
        {"花纹板4.2*1000", "花纹板厚度 4.2 不在花纹板表中；可选：2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 7, 8", 1, {}},
        {"XYZ 6000", "无法识别的规格“XYZ”：规格以 L、[、I、H、HN、□、-、Φ、钢筋 等开头", 1, {}},
        {"L", "“L”后缺少尺寸", 2, {}},
        {"钢筋 ", "“钢筋”后缺少尺寸", 4, {}},
        {"L50*", "“*”后缺少数字", 5, {}},
        {"L50**4", "“*”后缺少数字", 5, {}},
        {"L50*4kg 6000", "规格后有无法识别的字符“kg”", 6, {}},
        {"L50*4*3*2", "等边角钢写作 L边宽*边厚，如 L50*4；不等边角钢写作 L长边*短边*边厚，如 L100*63*6", 1, {}},
        {"I20a*3", "工字钢写作 I 加型号，如 I20a", 1, {}},
        {"Φ20*12", "壁厚不能大于外径的一半", 1, {}},
        {"BH30*200*8*16", "翼缘太厚：高度减去两块翼缘后腹板高度不大于 0", 1, {}},
        {"C10*2*2*5", "C型钢尺寸不成立：折弯后展开面积不大于 0", 1, {}},
        {"-0*1500", "尺寸必须大于 0", 2, {}},
        {"Φ0.001", "尺寸过小（小于 0.01 mm）", 2, {}},
        {"-10*200000", "尺寸过大（超过 100000 mm）", 5, {}},
        {"L50*4 0 10", "长度必须大于 0", 7, {}},
        {"L50*4 6000 0件", "件数必须大于 0", 12, {}},
        {"L50*4 99999999", "长度过大（超过 10000000 mm）", 7, {}},
        {"L50*4 6000 2000000000", "件数过大（超过 1000000000）", 12, {}},
        {"槽钢 5*3", "槽钢写作 [ 加型号，如 [20a", 1, {}},
        // Forms that leave something open are refused with the forms that do not.
        {"钢管89*4",
         "“钢管”不知是焊管还是无缝钢管：焊管写作 Φ外径*壁厚（如 Φ114*4），无缝钢管写作 无缝Φ外径*壁厚（如 无缝Φ114*4）",
         1,
         {}},
        {"δ10", "“δ”只给出钢板厚度：钢板写作 -厚*宽 或 -厚*宽*长，如 -10*1500、-10*200*300", 1, {}},
        {"-10*1500*3000 6000 2",
         "长度已写在规格的第三个数中，其后只写件数：如 3000 mm 长的 2 件写作 -10*1500*3000 2",
         20,
         {}},
        {"-10*1500*3000 6m",
         "长度已写在规格的第三个数中，其后只写件数：如 3000 mm 长的 2 件写作 -10*1500*3000 2",
         15,
         {}},
        {"HN400", "H型钢写作 HN高*宽 或 HN高*宽*腹板厚*翼缘厚，如 HN400*200*8*13", 1, {}},
        // A negative figure says what zero says, where it stands; it is not the note.
        {"L50*4 -6000 2", "长度必须大于 0", 7, {}},
        {"L50*4 6000 -2", "件数必须大于 0", 12, {}},
        {"L50*4 -6m", "长度必须大于 0", 7, {}},
    };
    for (const Rejected& c : cases) {
        const QuickEntryResult r = ParseQuickEntry(c.line);
        ASSERT_FALSE(r) << c.line;
        EXPECT_EQ(r.error.message, c.message) << c.line;
        EXPECT_EQ(r.error.column, c.column) << c.line;
        if (!c.nearest.empty()) {
            std::vector<std::string> expected = c.nearest, got = r.error.nearest;
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected) << c.line;
        }
    }
}

// Offsets count bytes, columns count characters.
TEST(QuickEntry, ErrorPositionInMultiByteText) {
    const QuickEntryResult r = ParseQuickEntry("槽钢２１ｋ");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.message, "规格后有无法识别的字符“k”");
    EXPECT_EQ(r.error.column, 5u);
    EXPECT_EQ(r.error.offset, 12u);
}

TEST(QuickEntry, CanonicalTextRoundTrips) {
    for (const Accepted& c : kForms) ExpectRoundTrip(c.line);
    for (const Accepted& c : kFields) ExpectRoundTrip(c.line);
    EXPECT_EQ(CanonicalText(*ParseQuickEntry("[20a 6m 4 Q235 立柱").entry), "[20a 6000 4 碳钢 立柱");
    EXPECT_EQ(CanonicalText(*ParseQuickEntry("l50x4 10件").entry), "L50*4 10件");
    EXPECT_EQ(CanonicalText(*ParseQuickEntry("□100*4 6000 8 304").entry), "□100*4 6000 8 不锈钢 304");
}

// A leading member mark, and members side by side: what each line gives, and the
// lines that are refused or read without a mark.
TEST(QuickEntry, MarksAndMembers) {
    const struct {
        std::string_view line;
        std::string mark, size;
        int members;
        std::optional<double> pieces;
        std::string canonical;
    } read[] = {
        {"GL1 HN400*200*8*13 6000 2", "GL1", "HN400*200*8*13", 1, 2, "GL1 HN400*200*8*13 6000 2"},
        {"ZC-2 2L50*5 3000 4", "ZC-2", "L50*5", 2, 4, "ZC-2 2L50*5 3000 4"},
        {"  WT3/1   -10*200*300 2", "WT3/1", "-10*200", 1, 2, "WT3/1 -10*200 300 2"},
        {"SC1 [20a 6000", "SC1", "[20a", 1, std::nullopt, "SC1 [20a 6000"},
        {"HN400*200*8*13 6000 2", "", "HN400*200*8*13", 1, 2, "HN400*200*8*13 6000 2"},
        {"2L50*5 6000 3", "", "L50*5", 2, 3, "2L50*5 6000 3"},
        // A mark-shaped size before a note that begins a section is written so as to read back.
        {"I,20a 8L50*4", "", "I20a", 1, std::nullopt, "I 20a 8L50*4"},
    };
    for (const auto& c : read) {
        const QuickEntryResult r = ParseQuickEntry(c.line);
        ASSERT_TRUE(r) << c.line << ": " << r.error.message;
        EXPECT_EQ(r.entry->mark, c.mark) << c.line;
        EXPECT_EQ(r.entry->section.size, c.size) << c.line;
        EXPECT_EQ(r.entry->members, c.members) << c.line;
        EXPECT_EQ(r.entry->pieces, c.pieces) << c.line;
        EXPECT_EQ(CanonicalText(*r.entry), c.canonical) << c.line;
        const QuickEntryResult again = ParseQuickEntry(c.canonical);
        ASSERT_TRUE(again) << c.canonical << ": " << again.error.message;
        EXPECT_EQ(again.entry->note, r.entry->note) << c.canonical;
    }
    // A first word that reads both ways is refused with the form; one that is a size
    // the catalogue lacks keeps its own message.
    const QuickEntryResult both = ParseQuickEntry("I20a L50*5 6000");
    ASSERT_FALSE(both);
    EXPECT_NE(both.error.message.find("GL1 HN400*200*8*13"), std::string::npos) << both.error.message;
    EXPECT_EQ(ParseQuickEntry("L1 L50*5 6000").entry->mark, "L1") << "no angle is L1";
    const QuickEntryResult missing = ParseQuickEntry("I20 6000 2");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error.message.find("I20 不存在"), std::string::npos) << missing.error.message;
    // A mark before something that is no section: the section's own message, where it stands.
    const QuickEntryResult bad = ParseQuickEntry("GL1 HN401*200 6000");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error.column, 5u) << bad.error.message;
    // 9 members of a billion pieces cannot be counted.
    EXPECT_FALSE(ParseQuickEntry("9L50*5 6000 1000000000"));
    // Plates and bars are not laced in pairs: a leading digit there is no count of members
    // (it once gave 3PL20*2000, written back as 3-20*2000, which no longer read).
    for (const std::string_view line : {"3PL20*2000 2", "2Φ25 6000", "2□100*4 6000"})
        EXPECT_FALSE(ParseQuickEntry(line)) << line;
    EXPECT_FALSE(IsMark("GL")) << "letters alone";
    EXPECT_FALSE(IsMark("12")) << "digits alone";
    EXPECT_FALSE(IsMark("GL1-")) << "a dash with nothing after";
}

// Every catalogue designation is itself an accepted line naming its own row.
TEST(QuickEntry, EveryDesignationParses) {
    std::vector<Section> all;
    for (const auto& r : kIBeamRows) all.push_back(FromIBeam(r));
    for (const auto& r : kChannelRows) all.push_back(FromChannel(r));
    for (const auto& r : kEqualAngleRows) all.push_back(FromEqualAngle(r));
    for (const auto& r : kUnequalAngleRows) all.push_back(FromUnequalAngle(r));
    for (const auto& r : kHBeamRows) all.push_back(FromHBeam(r));
    for (const auto& r : kSplitTeeRows) all.push_back(FromSplitTee(r));
    for (const auto& r : kHollowRows) all.push_back(FromHollow(r));
    for (const auto& r : kRebarRows) all.push_back(FromRebar(r, "HRB400"));
    for (const Section& s : all) {
        const QuickEntryResult r = ParseQuickEntry(s.size);
        ASSERT_TRUE(r) << s.size << ": " << r.error.message;
        EXPECT_EQ(r.entry->section, s);
    }
}

TEST(QuickEntry, Completion) {
    struct Case {
        const char* prefix;
        std::vector<std::string> first;
    };
    const Case cases[] = {
        {"I2", {"I20a", "I20b", "I22a", "I22b", "I24a"}},
        {"工2", {"I20a", "I20b", "I22a", "I22b", "I24a"}},
        {"[1", {"[10", "[12", "[12.6", "[14a", "[14b"}},
        {"L50", {"L50*3", "L50*4", "L50*5", "L50*6", "L50*32*3"}},
        {"l50x", {"L50*3", "L50*4", "L50*5", "L50*6", "L50*32*3"}},
        {"HN40", {"HN400*150*8*13", "HN400*200*8*13"}},
        {"H400*2", {"HN400*200*8*13"}},
        {"□10", {"□100*4", "□100*5"}},
        {"SHS 20", {"□20*1.2", "□20*1.5"}},
        {"钢筋2", {"钢筋Φ20", "钢筋Φ22", "钢筋Φ25", "钢筋Φ28"}},
        {"Φ5", {"Φ5.5", "Φ50", "Φ53"}},
    };
    for (const Case& c : cases) {
        const auto got = CompleteSpec(c.prefix, c.first.size());
        EXPECT_EQ(got, c.first) << c.prefix;
    }
    EXPECT_TRUE(CompleteSpec("Q").empty());
    // Of one family: "L50" continues to equal and unequal angles alike.
    EXPECT_EQ(CompleteSpec("L50", 3, Family::UnequalAngle), (std::vector<std::string>{"L50*32*3", "L50*32*4"}));
    EXPECT_EQ(CompleteSpec("□10", 2, Family::RectTube), (std::vector<std::string>{"□100*50*3", "□100*50*4"}));
    EXPECT_EQ(CompleteSpec("I", 1000).size(), kIBeamRows.size());
    for (const std::string& d : CompleteSpec("", 100000)) EXPECT_TRUE(ParseQuickEntry(d)) << d;
}

// A length or a count alone, as the command line's options give them.
TEST(QuickEntry, FieldsAlone) {
    struct Case {
        const char* word;
        bool length;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"6000", true, 6000},         {"6000mm", true, 6000},      {"6m", true, 6000},
        {"6.5米", true, 6500},        {" 12 ", true, 12},          {"10", false, 10},
        {"10件", false, 10},          {"0.5", false, 0.5},         {"6m", false, std::nullopt},
        {"10件", true, std::nullopt}, {"abc", true, std::nullopt}, {"6000 2", true, std::nullopt},
        {"0", true, std::nullopt},    {"", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const FieldRead read = c.length ? ReadLength(c.word) : ReadPieces(c.word);
        EXPECT_EQ(read.value, c.value) << c.word;
        EXPECT_EQ(read.error.empty(), c.value.has_value()) << c.word;
    }
    // A negative figure says what zero says: one message, not "无法识别".
    EXPECT_EQ(ReadLength("-6000").error, ReadLength("0").error);
    EXPECT_EQ(ReadLength("-6m").error, "长度必须大于 0");
    EXPECT_EQ(ReadPieces("-2").error, ReadPieces("0").error);
}
