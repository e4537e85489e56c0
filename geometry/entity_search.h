#pragma once
// The entity pick's search: the entity of a class that lies nearest to a
// digitized point, over a range of rows of the entity table. The interactive
// pick (frame/pick_entity.h) reads the point and the box size and calls it;
// other commands call it directly over rows of their own.

#include "geometry/plane_geometry.h"
#include "state/common_block.h"

namespace quelmar {

// The pick class that searches every class a drawing shows (lines, circles,
// arcs, symbol references, texts and dimension lines), each by its own test.
inline constexpr int16 everyDrawnClass = -1;

struct EntitySearch {
    int16 pickClass = 0;     // the entity class wanted, 1..12, or everyDrawnClass
    real32 arcTolerance = 0; // how far outside its circle an arc is still found (mm)
    Point point;             // the digitized point C
    real32 halfBox = 0;      // half the side of the box a line must reach into (mm)
    int16 firstRow = firstDrawingRow;
    int16 endRow = 0; // rows firstRow .. endRow - 1 are searched
};

namespace pickedEndOf {
inline constexpr int16 none = 0;
inline constexpr int16 firstPoint = 2;  // columns 2, 3
inline constexpr int16 secondPoint = 4; // columns 4, 5
} // namespace pickedEndOf

struct EntityPick {
    int16 pickedRow = 0;                 // 0 when no entity qualified
    int16 pickedEnd = pickedEndOf::none; // class 10 only: which point was nearest
};

// Lines (classes 1, 5, 7, 9, 12) are found by their distance from C when C lies
// within the segment's length of both ends and the segment reaches into the box;
// arcs (2, 3, 4, 11) on the side of their chord where they bulge, by the distance
// from their circle; classes 6 and 8 by a line of their second row; class 10 by
// its nearer end point. Levels switched off in levelOn are skipped; with
// arcClassMerge set, classes 2, 3 and 4 all count as 2. The strictly nearest
// entity wins, so of equal distances the earlier row; with everyDrawnClass
// over all those classes together.
EntityPick searchEntity(const EntitySearch& search, const EntityTable& table,
                        const Table<int16>& levelOn, int16 arcClassMerge);

} // namespace quelmar
