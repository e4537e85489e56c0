#pragma once
// How many entities of the drawing lie on each level, as the Levels panel
// shows them beside the levels' switches.

#include "state/common_block.h"

#include <array>

namespace quelmar {

inline constexpr int levelCount = 15;

// By level: element 0 for level 1, element 14 for level 15. Entities on any
// level, switched on or off, count.
using LevelEntityCounts = std::array<int, levelCount>;

LevelEntityCounts CountLevelEntities(const CommonBlock& c);

} // namespace quelmar
