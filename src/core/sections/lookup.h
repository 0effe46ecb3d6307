// The catalogue families' weighers: a typed size looked up in its standard's table,
// or refused with the sizes nearest to it; and the sizes each table lists.
#pragma once

#include "core/sections/families.h"

#include <vector>

namespace tolvara::sections {

Weighing LookUpIBeam(const TypedSize& typed);
Weighing LookUpChannel(const TypedSize& typed);
Weighing LookUpEqualAngle(const TypedSize& typed);
Weighing LookUpUnequalAngle(const TypedSize& typed);
// With a series word (HN...) only that series; with a bare H any, and a four-number
// size that no row has is left to the welded family.
Weighing LookUpHBeam(const TypedSize& typed);
Weighing LookUpSplitTee(const TypedSize& typed);
Weighing LookUpSquareTube(const TypedSize& typed);
Weighing LookUpRectTube(const TypedSize& typed);
Weighing LookUpRebar(const TypedSize& typed);

std::vector<Section> IBeamSizes();
std::vector<Section> ChannelSizes();
std::vector<Section> EqualAngleSizes();
std::vector<Section> UnequalAngleSizes();
std::vector<Section> HBeamSizes();
std::vector<Section> SplitTeeSizes();
std::vector<Section> SquareTubeSizes();
std::vector<Section> RectTubeSizes();
std::vector<Section> RoundBarSizes();
std::vector<Section> SquareBarSizes();
std::vector<Section> HexBarSizes();
std::vector<Section> OctBarSizes();
std::vector<Section> RebarSizes();

}  // namespace tolvara::sections
