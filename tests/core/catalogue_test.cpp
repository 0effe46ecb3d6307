#include "core/channel.h"
#include "core/checkered_plate.h"
#include "core/equal_angle.h"
#include "core/h_section.h"
#include "core/number.h"
#include "core/round_bar.h"
#include "core/unequal_angle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace tolvara;
using Texts = std::vector<std::string_view>;

namespace {

template <typename Range>
bool AllDistinct(const Range& texts) {
    const std::set<std::string_view> seen(std::begin(texts), std::end(texts));
    return seen.size() == static_cast<std::size_t>(std::distance(std::begin(texts), std::end(texts)));
}

template <typename Range>
std::ptrdiff_t IndexOf(const Range& texts, std::string_view text) {
    const auto it = std::find(std::begin(texts), std::end(texts), text);
    return it == std::end(texts) ? -1 : std::distance(std::begin(texts), it);
}

}  // namespace

// ---- every table ----------------------------------------------------------

TEST(Catalogues, EveryUnitWeightIsPositive) {
    const auto positive = [](double w) { return std::isfinite(w) && w > 0; };
    for (const auto& r : kRoundBarRows) EXPECT_TRUE(positive(r.weight)) << r.key;
    for (const auto& r : kEqualAngleRows) EXPECT_TRUE(positive(r.weight)) << r.size;
    for (const auto& r : kUnequalAngleRows) EXPECT_TRUE(positive(r.weight)) << r.size;
    for (const auto& r : kHSectionRows) EXPECT_TRUE(positive(r.weight)) << r.section;
    for (const auto& r : kHotRolledChannelRows) EXPECT_TRUE(positive(r.weight)) << r.number;
    for (const auto& r : kLightChannelRows) EXPECT_TRUE(positive(r.weight)) << r.number;
    for (const auto& r : kCheckeredRows) {
        for (double w : r.weight) EXPECT_TRUE(positive(w)) << r.thickness;
    }
}

TEST(Catalogues, KeysAreUnique) {
    Texts roundKeys, equalKeys, equalSizes, unequalSizes, sections, hot, light;
    for (const auto& r : kRoundBarRows) {
        roundKeys.push_back(r.key);
        roundKeys.push_back(r.listText);
    }
    for (const auto& r : kEqualAngleRows) equalSizes.push_back(r.size);
    for (const auto& m : kEqualAngleModels) equalKeys.push_back(m);
    for (const auto& r : kEqualAngleRows) {
        if (IndexOf(equalKeys, r.key) < 0) equalKeys.push_back(r.key);
    }
    for (const auto& r : kUnequalAngleRows) unequalSizes.push_back(r.size);
    for (const auto& r : kHSectionRows) sections.push_back(r.section);
    for (const auto& r : kHotRolledChannelRows) hot.push_back(r.number);
    for (const auto& r : kLightChannelRows) light.push_back(r.number);

    EXPECT_EQ(roundKeys.size(), 138u);
    EXPECT_TRUE(AllDistinct(roundKeys));
    EXPECT_EQ(equalKeys.size(), 40u);  // 20 list texts and 20 typed keys
    EXPECT_TRUE(AllDistinct(equalKeys));
    EXPECT_TRUE(AllDistinct(equalSizes));
    // The model lists are built from runs of rows: a model split over two runs shows up twice.
    EXPECT_TRUE(AllDistinct(kEqualAngleModels));
    EXPECT_TRUE(AllDistinct(kUnequalAngleModels));
    EXPECT_TRUE(AllDistinct(unequalSizes));
    EXPECT_TRUE(AllDistinct(kHSectionModels));
    EXPECT_TRUE(AllDistinct(sections));
    EXPECT_TRUE(AllDistinct(hot));
    EXPECT_TRUE(AllDistinct(light));
    EXPECT_TRUE(AllDistinct(kChannelTypes));
    EXPECT_TRUE(AllDistinct(kCheckeredPatterns));
    EXPECT_TRUE(AllDistinct(kCheckeredThicknesses));
}

// ---- round bar ------------------------------------------------------------

TEST(RoundBar, ListFollowsTheDiameters) {
    ASSERT_EQ(kRoundBarList.size(), 69u);
    EXPECT_EQ(kRoundBarList.front(), "圆钢外径 5.5 mm ");
    EXPECT_EQ(kRoundBarList.back(), "圆钢外径 250 mm ");
    double previous = 0;
    for (std::size_t i = 0; i < kRoundBarRows.size(); ++i) {
        const auto& row = kRoundBarRows[i];
        EXPECT_EQ(kRoundBarList[i], row.listText);
        EXPECT_EQ(std::string(row.listText), "圆钢外径 " + std::string(row.key) + " mm ");
        const double diameter = TextToNumber(row.key);
        EXPECT_GT(diameter, previous) << row.key;
        EXPECT_EQ(NumberToText(diameter), row.key);  // no blank, no trailing zero
        previous = diameter;
    }
}

TEST(RoundBar, MatchesListTextOrTypedKeyOnly) {
    const struct { const char* text; double weight; } cases[] = {
        {"5.5", 0.186}, {"18", 2}, {"250", 385}, {"10", 0.617}, {"圆钢外径 10 mm ", 0.617},
        {"圆钢外径 5.5 mm ", 0.186}, {"36", 7.99}, {"38", 8.9},
        {"37", 0}, {"6.0", 0}, {"10 ", 0}, {" 10", 0}, {"10mm", 0}, {"圆钢外径 10 mm", 0},
        {"圆钢外径10 mm ", 0}, {"", 0}, {"请选择圆钢规格(外径)", 0}, {"请选择(输入)外径", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundBarWeight(c.text), c.weight) << '"' << c.text << '"';
}

// ---- equal-leg angle ------------------------------------------------------

TEST(EqualAngle, ModelsInListOrder) {
    EXPECT_EQ(kEqualAngleModels.front(), " 2#");
    EXPECT_EQ(kEqualAngleModels[5], " 4.5#");
    EXPECT_EQ(kEqualAngleModels[15], " 12.5#");
    EXPECT_EQ(kEqualAngleModels.back(), " 20#");
    EXPECT_EQ(kEqualAngleRows.front().size, "20*3");
    EXPECT_EQ(kEqualAngleRows.back().size, "200*24");
    for (const auto& row : kEqualAngleRows) {
        EXPECT_EQ(std::string(row.model), " " + std::string(row.key) + "#");
    }
}

TEST(EqualAngle, EveryModelIsFoundByBothForms) {
    Texts all;
    for (const auto& model : kEqualAngleModels) {
        const Texts sizes = EqualAngleSizes(model);
        EXPECT_FALSE(sizes.empty()) << model;
        const std::string_view key = model.substr(1, model.size() - 2);
        EXPECT_EQ(EqualAngleSizes(key), sizes) << key;
        all.insert(all.end(), sizes.begin(), sizes.end());
    }
    Texts rows;
    for (const auto& r : kEqualAngleRows) rows.push_back(r.size);
    EXPECT_EQ(all, rows);  // the models' runs cover every row once, in order
}

TEST(EqualAngle, SizesOfModel) {
    const Texts five{"50*3", "50*4", "50*5", "50*6"};
    const Texts twelve{"125*8", "125*10", "125*12", "125*14"};
    const struct { const char* model; Texts sizes; } cases[] = {
        {" 5#", five}, {"5", five}, {" 12.5#", twelve}, {"12.5", twelve},
        {" 2#", {"20*3", "20*4"}}, {"20", {"200*14", "200*16", "200*18", "200*20", "200*24"}},
        {"12.5#", {}}, {"5#", {}}, {" 5", {}}, {"05", {}}, {"5.0", {}}, {"5 ", {}},
        {"", {}}, {"请选择规格", {}}, {"50*4", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(EqualAngleSizes(c.model), c.sizes) << '"' << c.model << '"';
}

TEST(EqualAngle, WeightOfAnySize) {
    const struct { const char* size; double weight; } cases[] = {
        {"20*3", 0.889}, {"50*4", 3.059}, {"200*24", 71.168}, {"125*10", 19.133},
        {"50x4", 0}, {"50 * 4", 0}, {" 50*4", 0}, {"50*4 ", 0}, {"", 0}, {" 5#", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(EqualAngleWeight(c.size), c.weight) << '"' << c.size << '"';
}

// ---- unequal-leg angle ----------------------------------------------------

TEST(UnequalAngle, ModelsInListOrder) {
    EXPECT_EQ(kUnequalAngleModels.front(), "2.5/1.6");
    EXPECT_EQ(kUnequalAngleModels.back(), "20/12.5");
    EXPECT_EQ(kUnequalAngleRows.front().size, "25*16*3");
    EXPECT_EQ(kUnequalAngleRows.back().size, "200*125*18");
    Texts all, rows;
    for (const auto& model : kUnequalAngleModels) {
        const Texts sizes = UnequalAngleSizes(model);
        EXPECT_FALSE(sizes.empty()) << model;
        all.insert(all.end(), sizes.begin(), sizes.end());
    }
    for (const auto& r : kUnequalAngleRows) rows.push_back(r.size);
    EXPECT_EQ(all, rows);
}

TEST(UnequalAngle, SizesOfModelByListTextOnly) {
    const struct { const char* model; Texts sizes; } cases[] = {
        {"5/3.2", {"50*32*3", "50*32*4"}},
        {"20/12.5", {"200*125*12", "200*125*14", "200*125*16", "200*125*18"}},
        {"5/3.2 ", {}}, {" 5/3.2", {}}, {"5/3.2#", {}}, {"", {}},
        {"请选择型号", {}}, {"请选择规格", {}}, {"50*32*4", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(UnequalAngleSizes(c.model), c.sizes) << '"' << c.model << '"';
}

TEST(UnequalAngle, WeightOfAnySize) {
    const struct { const char* size; double weight; } cases[] = {
        {"25*16*3", 0.912}, {"50*32*4", 2.494}, {"200*125*18", 43.588},
        {"50*32", 0}, {"50*32*4 ", 0}, {"", 0}, {"5/3.2", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(UnequalAngleWeight(c.size), c.weight) << '"' << c.size << '"';
}

TEST(UnequalAngle, TwoModelsShareTheirWeightsPairByPair) {
    const Texts tenByEight = UnequalAngleSizes("10/8");
    const Texts elevenBySeven = UnequalAngleSizes("11/7");
    EXPECT_EQ(tenByEight, (Texts{"100*80*6", "100*80*7", "100*80*8", "100*80*10"}));
    EXPECT_EQ(elevenBySeven, (Texts{"110*70*6", "110*70*7", "110*70*8", "110*70*10"}));
    const double weights[] = {8.35, 9.656, 10.946, 13.476};
    ASSERT_EQ(tenByEight.size(), 4u);
    ASSERT_EQ(elevenBySeven.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(UnequalAngleWeight(tenByEight[i]), weights[i]);
        EXPECT_EQ(UnequalAngleWeight(elevenBySeven[i]), weights[i]);
    }
}

// ---- channel --------------------------------------------------------------

TEST(Channel, TypesAreNamedExactly) {
    EXPECT_EQ(kChannelTypes[0], "槽钢");
    EXPECT_EQ(kChannelTypes[1], "轻型槽钢");
    EXPECT_EQ(ChannelTypeOf("槽钢"), ChannelType::kHotRolled);
    EXPECT_EQ(ChannelTypeOf("轻型槽钢"), ChannelType::kLight);
    for (const char* other : {"", "槽钢 ", " 槽钢", "轻型", "请选择类型", "请选择规格"}) {
        EXPECT_FALSE(ChannelTypeOf(other).has_value()) << '"' << other << '"';
    }
}

TEST(Channel, NumbersInListOrder) {
    const Texts hot = ChannelNumbers(ChannelType::kHotRolled);
    const Texts light = ChannelNumbers(ChannelType::kLight);
    ASSERT_EQ(hot.size(), 30u);
    ASSERT_EQ(light.size(), 22u);
    EXPECT_EQ(hot.front(), "5");
    EXPECT_EQ(hot.back(), "40c");
    EXPECT_EQ(light.front(), "5");
    EXPECT_EQ(light.back(), "40");
    EXPECT_EQ(Texts(light.begin(), light.begin() + 3), (Texts{"5", "6.5", "8"}));
    // Hot-rolled lists the "a" section first; light lists the plain height first.
    for (const char* height : {"16", "18", "20", "22"}) {
        const std::string a = std::string(height) + "a";
        EXPECT_EQ(IndexOf(hot, a) + 1, IndexOf(hot, height)) << height;
        EXPECT_EQ(IndexOf(light, height) + 1, IndexOf(light, a)) << height;
    }
    EXPECT_EQ(IndexOf(hot, "14a") + 1, IndexOf(hot, "14b"));
    EXPECT_EQ(IndexOf(light, "14") + 1, IndexOf(light, "14a"));
}

TEST(Channel, SharedNumbersNameDifferentSections) {
    std::set<std::string_view> light;
    for (const auto& r : kLightChannelRows) light.insert(r.number);
    Texts shared;
    for (const auto& hot : kHotRolledChannelRows) {
        if (!light.count(hot.number)) continue;
        shared.push_back(hot.number);
        const ChannelRow* other = FindChannel(ChannelType::kLight, hot.number);
        ASSERT_NE(other, nullptr);
        EXPECT_NE(hot.dimension, other->dimension) << hot.number;
        EXPECT_NE(hot.weight, other->weight) << hot.number;
    }
    std::sort(shared.begin(), shared.end());
    Texts expected{"5", "8", "10", "14a", "16", "16a", "18", "18a", "20", "20a", "22", "22a"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shared, expected);
}

TEST(Channel, LookupWithinTheType) {
    const auto hot = ChannelType::kHotRolled;
    const auto light = ChannelType::kLight;
    const struct { ChannelType type; const char* number; const char* dimension; double weight; } found[] = {
        {hot, "5", "50*37*4.5", 5.438},       {light, "5", "50*32*4.4", 4.84},
        {hot, "18", "180*70*9.0", 23},        {light, "22", "220*82*5.4", 21},
        {hot, "36b", "360*98*11.0", 53.466},  {hot, "32a", "320*88*8", 38.083},
        {hot, "40c", "400*104*14.5", 71.488}, {light, "40", "400*115*8.0", 48.3},
        {hot, "14b", "140*60*8.0", 16.733},   {light, "6.5", "65*36*4.4", 5.9},
    };
    for (const auto& c : found) {
        const ChannelRow* row = FindChannel(c.type, c.number);
        ASSERT_NE(row, nullptr) << c.number;
        EXPECT_EQ(row->dimension, c.dimension) << c.number;
        EXPECT_EQ(row->weight, c.weight) << c.number;
    }
    const struct { ChannelType type; const char* number; } refused[] = {
        {hot, "14"}, {hot, "6.5"}, {hot, "24"}, {hot, "27"},
        {light, "6.3"}, {light, "12.6"}, {light, "25a"}, {light, "14b"},
        {hot, "14A"}, {hot, " 14a"}, {hot, "14a "}, {hot, "14.0"}, {hot, ""}, {hot, "待选"},
        {light, "14A"}, {light, " 14a"}, {light, "14a "}, {light, "14.0"}, {light, "5#"},
    };
    for (const auto& c : refused) EXPECT_EQ(FindChannel(c.type, c.number), nullptr) << '"' << c.number << '"';
}

// ---- hot-rolled H-section -------------------------------------------------

TEST(HSection, ModelsInListOrder) {
    EXPECT_EQ(kHSectionModels.front(), "100*50");
    EXPECT_EQ(kHSectionModels.back(), "700*300");
    EXPECT_EQ(IndexOf(kHSectionModels, "400*400") + 1, IndexOf(kHSectionModels, "400*200"));
    Texts all, rows;
    for (const auto& model : kHSectionModels) {
        const Texts sections = HSectionsOfModel(model);
        EXPECT_FALSE(sections.empty()) << model;
        all.insert(all.end(), sections.begin(), sections.end());
    }
    for (const auto& r : kHSectionRows) {
        rows.push_back(r.section);
        // The size spells out the section it belongs to.
        EXPECT_EQ(r.size.substr(0, r.section.size() + 1), std::string(r.section) + "*");
    }
    EXPECT_EQ(all, rows);
}

TEST(HSection, SectionsOfModel) {
    const struct { const char* model; Texts sections; } cases[] = {
        {"200*100", {"198*99", "200*100"}}, {"300*300", {"300*300", "300*305"}},
        {"500*300", {"482*300", "488*300"}}, {"100*50", {"100*50"}}, {"700*300", {"700*300"}},
        {"100*100 ", {}}, {" 100*100", {}}, {"请选择", {}}, {"", {}}, {"198*99", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(HSectionsOfModel(c.model), c.sections) << '"' << c.model << '"';
}

TEST(HSection, SectionLookupIgnoresTheModel) {
    const struct { const char* section; const char* size; double weight; } found[] = {
        {"300*305", "300*305*15*15", 106}, {"700*300", "700*300*13*24", 185},
        {"200*100", "200*100*5.5*8", 21.7}, {"198*99", "198*99*4.5*7", 18.5},
        {"100*50", "100*50*5*7", 9.54},
    };
    for (const auto& c : found) {
        const HSectionRow* row = FindHSection(c.section);
        ASSERT_NE(row, nullptr) << c.section;
        EXPECT_EQ(row->size, c.size);
        EXPECT_EQ(row->weight, c.weight);
    }
    for (const char* section : {"100*100 ", "300*305*15*15", "", "待选择", "请选择截面", "150*100"}) {
        EXPECT_EQ(FindHSection(section), nullptr) << '"' << section << '"';
    }
}

// ---- checkered plate ------------------------------------------------------

TEST(CheckeredPlate, ListsInOrder) {
    EXPECT_EQ(kCheckeredPatterns[0], "扁豆形");
    EXPECT_EQ(kCheckeredPatterns[1], "菱形");
    EXPECT_EQ(kCheckeredPatterns[2], "圆豆形");
    EXPECT_EQ(kCheckeredThicknesses.front(), " 2.5mm ");
    EXPECT_EQ(kCheckeredThicknesses[8], " 7.0 mm ");
    EXPECT_EQ(kCheckeredThicknesses.back(), " 8.0mm ");
    for (const char* text : {"扁豆形", "菱形", "圆豆形"}) EXPECT_TRUE(IsCheckeredPattern(text)) << text;
    for (const char* text : {"", "菱形 ", " 菱形", "菱形花纹板", "请选择规格"}) {
        EXPECT_FALSE(IsCheckeredPattern(text)) << '"' << text << '"';
    }
}

TEST(CheckeredPlate, AreaWeightByPatternAndThickness) {
    const struct { const char* pattern; const char* thickness; double weight; } cases[] = {
        {"菱形", " 3.0mm ", 25.6}, {"扁豆形", " 3.0mm ", 24.4}, {"圆豆形", " 3.0mm ", 24.3},
        {"菱形", " 7.0 mm ", 59}, {"扁豆形", " 2.5mm ", 21.3}, {"圆豆形", " 8.0mm ", 56.2},
        {"菱形", " 7.0mm ", 0}, {"菱形", "3.0mm", 0}, {"菱形", " 3.0mm", 0}, {"菱形", "", 0},
        {"请选择规格", " 3.0mm ", 0}, {"", " 3.0mm ", 0}, {"菱形 ", " 3.0mm ", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckeredAreaWeight(c.pattern, c.thickness), c.weight) << c.pattern << '"' << c.thickness << '"';
    }
}

TEST(CheckeredPlate, MetreWeightFromWidth) {
    constexpr double kMax = std::numeric_limits<double>::max();
    const struct { double area, width; const char* shown; } cases[] = {
        {25.6, 1250, "32"}, {25.6, 1000, "25.6"}, {25.6, 0.2, "0.00512"}, {59, 1500, "88.5"},
        {25.6, 0, "0"}, {25.6, -0.0, "0"}, {25.6, -1, "0"}, {0, 1250, "0"},
        {25.6, kMax, "0"}, {66.8, 1e308, "0"},
    };
    for (const auto& c : cases) {
        const double w = CheckeredMetreWeight(c.area, c.width);
        EXPECT_EQ(NumberToText(w), c.shown) << c.area << " " << c.width;
        EXPECT_FALSE(std::signbit(w)) << c.area << " " << c.width;
    }
}
