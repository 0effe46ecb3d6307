// A section's identity names one section of today's tables or formulas, the same one
// again, and no other.
#include "core/sections/identity.h"

#include "core/sections/families.h"
#include "core/sections/lookup.h"
#include "core/sections/section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace tolvara::sections;

// Every size a table lists, and a size of every formula: its identity gives the same
// section back, its key text the same identity, and no two sizes share one.
TEST(Identity, EverySectionOfTheTablesAndFormulasIsItsOwn) {
    std::vector<Section> sections;
    for (const FamilyInfo& family : kFamilies)
        for (Section& s : CatalogueSizes(family.family)) sections.push_back(std::move(s));
    for (const auto& more :
         {WeighWeldedH(400, 200, 8, 13), WeighFlatBar(5, 50), WeighPlate(10, 1500), WeighPlate(1500, 10),
          WeighCheckeredPlate(4.5, 1500), WeighCheckeredPlate(3, 1250, "扁豆形"), WeighSeamlessPipe(114, 4),
          WeighWeldedPipe(114, 4), WeighCSection(160, 60, 20, 2.5), WeighRoundBar(21.5)})
        sections.push_back(*more);
    for (const RebarRow& row : kRebarRows) sections.push_back(FromRebar(row, "HRB400E"));

    std::map<SectionId, std::string> seen;
    for (const Section& section : sections) {
        const auto id = IdentityOf(section);
        ASSERT_TRUE(id) << section.size;
        const auto again = SectionFor(*id);
        ASSERT_TRUE(again) << section.size;
        // The plate written 1500 thick comes back as the same plate, thinner side first.
        if (section.size != "-1500*10") {
            EXPECT_EQ(again->size, section.size);
        }
        EXPECT_EQ(again->unitWeight, section.unitWeight) << section.size;
        EXPECT_EQ(FromKeyText(KeyText(*id)), id) << KeyText(*id);
        const auto [at, fresh] = seen.emplace(*id, section.size);
        EXPECT_TRUE(fresh || at->second == section.size || section.size == "-1500*10")
            << section.size << " and " << at->second << " share " << KeyText(*id);
    }
}

TEST(Identity, TellsApartWhatTheTextAlmostShares) {
    const auto key = [](const std::optional<Section>& s) { return s ? KeyText(*IdentityOf(*s)) : std::string(); };
    const auto typed = [](Family family, std::vector<double> dims, char suffix = '\0') {
        TypedSize size;
        size.dims = std::move(dims);
        size.suffix = suffix;
        return LookUp(family, size).section;
    };
    EXPECT_EQ(key(typed(Family::IBeam, {20}, 'a')), "i_beam:200*100*7*11.4");
    EXPECT_EQ(key(typed(Family::IBeam, {20}, 'b')), "i_beam:200*102*9*11.4");
    EXPECT_EQ(key(typed(Family::Channel, {20}, 'a')), "channel:200*73*7*11");
    EXPECT_EQ(key(WeighPlate(1500, 6)), "plate:6*1500");
    EXPECT_EQ(key(WeighCheckeredPlate(3, 1250)), "checkered_plate:3*1250");
    EXPECT_EQ(key(WeighCheckeredPlate(3, 1250, "圆豆形")), "checkered_plate:3*1250:圆豆形");
    EXPECT_EQ(key(FromRebar(kRebarRows[5], "")), "rebar:16");
    EXPECT_EQ(key(FromRebar(kRebarRows[5], "HRBF500E")), "rebar:16:HRBF500E");
    // The welded beam of the same plates as a rolled one is another section.
    EXPECT_NE(key(WeighWeldedH(400, 200, 8, 13)), key(typed(Family::HBeam, {400, 200, 8, 13})));
}

// Identities no section of this version answers to: a size no table lists, numbers out
// of their order or past the family's count, a word that is not the family's.
TEST(Identity, NamesNothingItCannotWeigh) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const SectionId cases[] = {
        {Family::EqualAngle, {51, 4}, {}},
        {Family::EqualAngle, {50, 4, 1}, {}},
        {Family::IBeam, {200, 100, 7, 11}, {}},
        {Family::Plate, {1500, 6}, {}},
        {Family::Plate, {0, 6}, {}},
        {Family::Plate, {nan, 6}, {}},
        {Family::Plate, {6, std::numeric_limits<double>::infinity()}, {}},
        {Family::Plate, {6, 1500}, "扁豆形"},
        {Family::RectTube, {100, 200, 6}, {}},
        {Family::RectTube, {100, 100, 4}, {}},
        {Family::SquareTube, {100, 4.1}, {}},
        {Family::Rebar, {20}, "Q235"},
        {Family::Rebar, {21}, {}},
        {Family::CheckeredPlate, {3, 1250}, "菱形"},
        {Family::CheckeredPlate, {3.2, 1250}, {}},
        {Family::WeldedH, {20, 200, 8, 13}, {}},
    };
    for (const SectionId& id : cases) {
        EXPECT_FALSE(SectionFor(id)) << KeyText(id);
        // The key text writes the family's count of numbers only.
        const std::size_t count = Info(id.family).idNumbers;
        if (count == id.dims.size() || id.dims[count] == 0) {
            EXPECT_FALSE(FromKeyText(KeyText(id))) << KeyText(id);
        }
    }
    for (const char* text : {"", "equal_angle", "equal_angle:", "equal_angle:50", "equal_angle:50*4:", "angle:50*4",
                             "equal_angle:50*4*", "equal_angle:50x4", "rebar:20:", "equal_angle:50*4 "})
        EXPECT_FALSE(FromKeyText(text)) << text;
    EXPECT_TRUE(FromKeyText("equal_angle:50*4"));
}
