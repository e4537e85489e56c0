#pragma once
// The object snaps of the point input: a point of a drawn line, arc or circle
// near the cursor (an end, a middle, a centre, a crossing of two of them, the
// foot of the perpendicular or the tangent point from the last point, the
// nearest point), searched over the drawing's rows on levels switched on. The
// nearest node is the shared library's SnapToNode.

#include "state/common_block.h"
#include "state/point.h"

#include <optional>
#include <vector>

namespace quelmar {

enum class SnapKind { end, middle, centre, crossing, perpendicular, tangent, nearest };

struct SnapQuery {
    SnapKind kind = SnapKind::end;
    PrecisePoint cursor;
    double radius = 0; // how far from the cursor the point may lie (mm)
    PrecisePoint last; // the point the perpendicular and the tangent start from
};

struct SnapFound {
    PrecisePoint point;
    double distance = 0; // from the cursor; for a centre, that of its arc when nearer
};

// Lines (class 1) and arcs and circles (classes 2, 3, 4) that come within the
// radius of the cursor are searched; the point found nearest the cursor, strictly
// within the radius, wins, of equal distances the earlier row's. A centre is
// found from its arc's curve or from itself, whichever lies nearer. Nothing when
// no element gives a point.
std::optional<SnapFound> findSnap(const CommonBlock& c, const SnapQuery& query);

// A point where the line or circle of one element meets that of another, and
// whether it lies on each element itself (within its segment or its arc's
// sweep, or at one of its ends).
struct ElementCrossing {
    PrecisePoint point;
    bool onFirst = false, onSecond = false;
};

// The points where the lines (class 1), arcs and circles (classes 2, 3, 4) at
// two rows meet, as the crossing snap finds them, each once; the trim keeps
// those on both elements, the extend those on its boundary. Nothing when a row
// holds another class.
std::vector<ElementCrossing> crossingsOfRows(const CommonBlock& c, int first, int second);

} // namespace quelmar
