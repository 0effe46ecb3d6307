// The catalogue families' weighers: a typed size looked up in its standard's table,
// or refused with the sizes nearest to it; and the sizes each table lists.
#pragma once

#include "core/sections/families.h"

#include <vector>

namespace tolvara::sections {

// The typed size of a family with a table looked up in it, or refused with the
// nearest sizes. A bare H with four numbers that no row has is left to the welded family.
Weighing LookUp(Family family, const TypedSize& typed);

// The sizes the family's standard lists, in its order; none for a family weighed by formula.
std::vector<Section> CatalogueSizes(Family family);

}  // namespace tolvara::sections
