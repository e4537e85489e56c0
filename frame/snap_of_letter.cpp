/*
 * Finds the snap point that one letter asks for around the cursor. N goes to nearestNode, which
 * searches with SnapToNode; the other letters become a SnapKind for findSnap, which also gets the
 * radius and the frame's last point.
 */
#include "frame/keys.h"
#include "geometry/snap_point.h"
#include "library/library.h"

namespace quelmar {

namespace {
SnapKind kindOfLetter(char letter) {
    switch (letter) {
    case 'M':
        return SnapKind::middle;
    case 'C':
        return SnapKind::centre;
    case 'X':
        return SnapKind::crossing;
    case 'P':
        return SnapKind::perpendicular;
    case 'G':
        return SnapKind::tangent;
    case 'R':
        return SnapKind::nearest;
    // E arrives here, and so does a letter that has no case of its own.
    default:
        return SnapKind::end;
    }
}

std::optional<SnapHit> nearestNode(const CommonBlock& c, real32 radius) {
    real32 x = c.cursorX, y = c.cursorY, nodeX = 0, nodeY = 0;
    SnapToNode(c.entities, c.entityCount, radius, x, y, nodeX, nodeY);
    if (x == c.cursorX && y == c.cursorY) {
        return std::nullopt; // a node on the cursor itself counts as none
    }
    // The distance given is the whole radius, not the measured one, so in runningSnapPoint a hit
    // of another kind that is closer than the radius wins over a node.
    return SnapHit{{x, y}, radius};
}
} // namespace

std::optional<SnapHit> snapOfLetter(Session& s, const Frame& f, char letter, real32 radius) {
    const CommonBlock& c = s.common;
    if (letter == 'N') {
        return nearestNode(c, radius);
    }
    const SnapQuery query{.kind = kindOfLetter(letter),
                          .cursor = {c.cursorX, c.cursorY},
                          .radius = radius,
                          .last = {f.lastX, f.lastY}};
    const std::optional<SnapFound> found = findSnap(c, query);
    if (!found) {
        return std::nullopt;
    }
    return SnapHit{stored(found->point), found->distance};
}

} // namespace quelmar
