#include "commands/dimension/measln_state.h"

#include "geometry/entity_search.h"
#include "library/sound.h"

#include <limits>

namespace quelmar {

// The dimension lines of the whole drawing are searched, whatever their
// distance: a line is found when the point lies within its length of both
// ends, with no box around the point.
std::optional<int> pickDimension(Measln& m) {
    Session& s = m.s;
    CommonBlock& c = s.common;
    if (!askForPoint(m, "PICK DIMENSION", measlnLocation::pick, "Digitize near to dimension line..",
                     false)) {
        return std::nullopt;
    }
    EntitySearch search;
    search.pickClass = entityClass::dimensionLine;
    search.point = {c.cursorX, c.cursorY};
    search.halfBox = std::numeric_limits<real32>::infinity();
    search.endRow = c.entityCount;
    const EntityPick picked = searchEntity(search, c.entities, c.levelOn, c.arcClassMerge);
    if (picked.pickedRow == 0) {
        playSound(s, Sound::refuse);
        return std::nullopt;
    }
    playSound(s, Sound::pick);
    return picked.pickedRow;
}

} // namespace quelmar
