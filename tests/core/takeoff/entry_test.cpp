#include "core/takeoff/entry.h"

#include <gtest/gtest.h>

using namespace tolvara::takeoff;

TEST(RowFromLine, GivesARowOrSaysWhy) {
    List list = NewList();
    list.materials[0].price = 4500;
    const struct {
        const char* line;
        const char* kind;  // nullptr: refused
        const char* size;
        double length, pieces;
        const char* material;
        double price;
        const char* note;
    } cases[] = {
        {"L50*4 6000 10", "热轧等边角钢", "L50*4", 6000, 10, "碳钢", 4500, ""},
        {"[20a 6m 4 Q235", "热轧槽钢", "[20a", 6000, 4, "碳钢", 4500, ""},
        {"□100*4 6000 8 304 立柱", "冷弯方管", "□100*4", 6000, 8, "不锈钢 304", 0, "立柱"},
        {"Φ20 9000", "圆钢", "Φ20", 9000, 1, "碳钢", 4500, ""},  // one piece when none is given
        {"L50*4", nullptr, nullptr, 0, 0, nullptr, 0, nullptr},  // a row needs its length
        {"I21 6000", nullptr, nullptr, 0, 0, nullptr, 0, nullptr},
        {"L50*4 6000 2000000000", nullptr, nullptr, 0, 0, nullptr, 0, nullptr},  // more pieces than a list holds
    };
    for (const auto& c : cases) {
        const LineRow row = RowFromLine(c.line, list);
        if (!c.kind) {
            EXPECT_FALSE(row.item) << c.line;
            EXPECT_FALSE(row.error.empty()) << c.line;
            continue;
        }
        ASSERT_TRUE(row.item) << c.line << ": " << row.error;
        EXPECT_EQ(row.item->kind, c.kind) << c.line;
        EXPECT_EQ(row.item->size, c.size) << c.line;
        EXPECT_EQ(row.item->length_mm, c.length) << c.line;
        EXPECT_EQ(row.item->pieces, c.pieces) << c.line;
        EXPECT_EQ(row.item->material, c.material) << c.line;
        EXPECT_EQ(row.item->price, c.price) << c.line;
        EXPECT_EQ(row.item->note, c.note) << c.line;
        EXPECT_GT(row.item->unit_weight, 0) << c.line;
    }
    const LineRow wrong = RowFromLine("I21 6000", list);
    EXPECT_NE(wrong.error.find("I20a"), std::string::npos) << wrong.error;  // the nearest sizes are offered
    EXPECT_EQ(wrong.column, 1u);
}

TEST(PastedLines, CellsOfASpreadsheetBecomeLines) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"L50*4\t6000\t10\r\n[20a\t6000\t4\r\n", {"L50*4 6000mm 10件", "[20a 6000mm 4件"}},
        {"HN 400×200\t12000\t2\tQ235\t主梁\n", {"HN400×200 12000mm 2件 Q235 主梁"}},
        {"L50*4\t\t10", {"L50*4 10件"}},  // an empty length stays empty; 10 is still the pieces
        {"Φ20 9000 100\n\n  \n-10*200 1500 4", {"Φ20 9000 100", "-10*200 1500 4"}},
        {"\"L50*4\"\t6000\t2\t\"带\"\"引号\"\"\n的备注\"", {"L50*4 6000mm 2件 带\"引号\"\n的备注"}},
        // A schedule's header names its columns, in any order; the mark goes first.
        {"规格\t长度\t数量", {}},
        {"构件号\t数量\t规格\t长度(mm)\t材质\nGL1\t2\tHN400*200*8*13\t6000\tQ355B\nZC2\t4\t2L50*5\t3000\tQ235B\n",
         {"GL1 HN400*200*8*13 6000mm 2件 Q355B", "ZC2 2L50*5 3000mm 4件 Q235B"}},
        {"编号\t规格\t长度\t数量\n\tL50*4\t6000\t10", {"L50*4 6000mm 10件"}},
    };
    for (const auto& c : cases) EXPECT_EQ(PastedLines(c.text), c.lines) << c.text;
}
