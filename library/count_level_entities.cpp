#include "library/level_entity_counts.h"

#include "state/drawing_rows.h"

namespace quelmar {

LevelEntityCounts CountLevelEntities(const CommonBlock& c) {
    LevelEntityCounts counts{};
    // An attribute word's level always reads as 1 to 15.
    forEachEntity(c, [&counts](int, const Attributes& a) {
        ++counts[static_cast<std::size_t>(a.level - 1)];
    });
    return counts;
}

} // namespace quelmar
