// Hot-rolled H-sections: models, their sections, sizes and unit weights.
#pragma once

#include "core/catalogue.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace tolvara {

struct HSectionRow {
    std::string_view model;    // nominal height*width, the model list's entry: "200*100"
    std::string_view section;  // actual height*width, the section list's entry: "198*99"
    std::string_view size;     // height*width*web*flange in mm: "198*99*4.5*7"
    double weight;             // kg/m
};

// One row per section, grouped by model in list order ("400*400" comes before "400*200").
inline constexpr std::array<HSectionRow, 42> kHSectionRows{{
    {"100*50", "100*50", "100*50*5*7", 9.54},
    {"100*100", "100*100", "100*100*6*8", 17.2},
    {"125*125", "125*125", "125*125*6.5*9", 23.8},
    {"125*60", "125*60", "125*60*6*8", 13.3},
    {"150*75", "150*75", "150*75*5*7", 14.3},
    {"150*100", "148*100", "148*100*6*9", 21.4},
    {"150*150", "150*150", "150*150*7*10", 31.9},
    {"175*90", "175*90", "175*90*5*8", 18.2},
    {"175*175", "175*175", "175*175*7.5*11", 40.3},
    {"200*100", "198*99", "198*99*4.5*7", 18.5},
    {"200*100", "200*100", "200*100*5.5*8", 21.7},
    {"200*150", "194*150", "194*150*6*9", 31.2},
    {"200*200", "200*200", "200*200*8*12", 50.5},
    {"250*125", "248*124", "248*124*5*8", 25.8},
    {"250*125", "250*125", "250*125*6*9", 29.7},
    {"250*175", "244*175", "244*175*7*11", 44.1},
    {"250*250", "250*250", "250*250*9*14", 72.4},
    {"300*150", "298*149", "298*149*5.5*8", 32.6},
    {"300*150", "300*150", "300*150*6.5*9", 37.3},
    {"300*200", "294*200", "294*200*8*12", 57.3},
    {"300*300", "300*300", "300*300*10*15", 94.5},
    {"300*300", "300*305", "300*305*15*15", 106},
    {"350*175", "346*174", "346*174*6*9", 41.8},
    {"350*175", "350*175", "350*175*7*11", 50},
    {"350*250", "340*250", "340*250*9*14", 79.7},
    {"350*350", "350*350", "350*350*12*19", 137},
    {"400*400", "400*400", "400*400*13*21", 172},
    {"400*200", "396*199", "396*199*7*11", 56.7},
    {"400*200", "400*200", "400*200*8*13", 66},
    {"400*300", "390*300", "390*300*10*16", 107},
    {"450*200", "446*199", "446*199*8*12", 66.7},
    {"450*200", "450*200", "450*200*9*14", 76.5},
    {"450*300", "440*300", "440*300*11*18", 124},
    {"500*200", "496*199", "496*199*9*14", 79.5},
    {"500*200", "500*200", "500*200*10*16", 89.6},
    {"500*300", "482*300", "482*300*11*15", 115},
    {"500*300", "488*300", "488*300*11*18", 129},
    {"600*200", "596*199", "596*199*10*15", 95.1},
    {"600*200", "600*200", "600*200*11*17", 106},
    {"600*300", "582*300", "582*300*12*17", 137},
    {"600*300", "588*300", "588*300*12*20", 151},
    {"700*300", "700*300", "700*300*13*24", 185},
}};

// The model list's entries, in order; taken from the rows so the two cannot drift apart.
inline constexpr auto kHSectionModels = catalogue::Runs<kHSectionRows, &HSectionRow::model>();

// Sections of the model that equals model exactly, in order; empty when none does.
std::vector<std::string_view> HSectionsOfModel(std::string_view model);

// The row of the section that equals section exactly, whatever its model;
// nullptr when none does.
const HSectionRow* FindHSection(std::string_view section);

}  // namespace tolvara
