/*
 * Turns checked points and radii into circles and arcs and appends them to the entity table, two
 * rows for each. addCircle, addArcThrough and addArcAbout refuse degenerate input with a message
 * and a sound, and write nothing then. What passes reaches store, directly for a circle and
 * through storeArc for an arc. An arc runs counter-clockwise from its start to its end, so the
 * order of the two ends decides which part of the circle is kept.
 */
#include "commands/circle/circle_command.h"

#include "frame/draw_entity.h"
#include "library/library.h"
#include "library/sound.h"
#include "state/drawing_rows.h"

#include <cmath>

namespace quelmar {

namespace {
// Three points whose turn is below this share of the product of their
// distances lie on one line: their circle would be far off the sheet.
constexpr double inLineShare = 1e-6;

constexpr const char* zeroRadius = "Radius is 0 - nothing drawn.";
constexpr const char* pointsInLine = "Points on one line - nothing drawn.";
constexpr const char* pointsCoincide = "Points coincide - nothing drawn.";
constexpr const char* sameDirection = "Start and end at one angle - no arc.";

Attributes arcAttributes(const CommonBlock& c, int entityClass) {
    return {entityClass, c.arcLevel, c.lineType, c.penType, 0, 2};
}

void store(CircleCommand& k, const ArcEntity& entity) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    setStep(s, "ADD TO DB", circleLocation::addToDb);
    constexpr int arcRows = 2;
    // Room is checked before anything is written, since writeArc fills the rows from entityCount
    // on; the entity is counted only once its rows are filled.
    checkRoomFor(s, arcRows);
    writeArc(c.entities, c.entityCount, entity);
    countNewEntity(s, arcRows);
}

// The arc about the centre from start to end, counter-clockwise; refused when
// its two ends lie in one direction as the angle word holds it.
void storeArc(CircleCommand& k, PrecisePoint centre, PrecisePoint start, PrecisePoint end) {
    const CommonBlock& c = k.s.common;
    const double a1 = directionFrom(centre, start, c.piValue);
    const double a2 = directionFrom(centre, end, c.piValue);
    // Packing and decoding again compares the angles at the precision of the word: two directions
    // that differ as doubles can be equal there.
    const Cell word = packAngleWord(static_cast<float>(a1), static_cast<float>(a2));
    const AngleWord angles = decodeAngleWord(word);
    // A difference of 360 is one direction too, as with 0 and 360 degrees.
    if (angles.startDegrees == angles.endDegrees ||
        std::fabs(angles.endDegrees - angles.startDegrees) == 360.0f) {
        refuse(k, sameDirection);
        return;
    }
    store(k, {arcAttributes(c, entityClass::arc),
              stored(start),
              stored(end),
              {static_cast<float>(a1), static_cast<float>(a2)},
              stored(centre),
              stored(start)});
}
} // namespace

void refuse(CircleCommand& k, const text& message) {
    ShowMessage(k.s, message);
    playSound(k.s, Sound::refuse);
}

std::optional<Arc> circleThrough(PrecisePoint a, PrecisePoint b, PrecisePoint c) {
    const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
    // Works relative to a. For (0,0), (2,0), (0,2) the turn is 4 and both squared lengths are 4,
    // so the centre is (8/8, 8/8) = (1,1). Two equal points among the three make the turn 0 and
    // give no circle.
    const double turn = bx * cy - by * cx;
    if (std::fabs(turn) <= inLineShare * std::hypot(bx, by) * std::hypot(cx, cy) || turn == 0.0) {
        return std::nullopt;
    }
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const PrecisePoint centre{a.x + (cy * b2 - by * c2) / (2.0 * turn),
                              a.y + (bx * c2 - cx * b2) / (2.0 * turn)};
    return Arc{centre, distanceBetween(a, centre), a, a};
}

// Keeps the direction and changes the distance: from (0,0) towards (6,8) with radius 5 the scale
// is 0.5 and the result (3,4). The two points must differ, as their distance is the divisor.
PrecisePoint onRadius(PrecisePoint centre, PrecisePoint towards, double radius) {
    const double scale = radius / distanceBetween(centre, towards);
    return {centre.x + (towards.x - centre.x) * scale, centre.y + (towards.y - centre.y) * scale};
}

ArcEntity newCircle(const CommonBlock& c, Point centre, real32 radius) {
    return circleEntity(arcAttributes(c, entityClass::circle), centre, centre.x + radius,
                        centre.x - radius);
}

void addCircle(CircleCommand& k, Point centre, real32 radius) {
    // Written as a negated comparison so that a radius that is not a number is refused as well.
    if (!(radius >= smallestRadius)) {
        refuse(k, zeroRadius);
        return;
    }
    store(k, newCircle(k.s.common, centre, radius));
}

void addArcThrough(CircleCommand& k, Point start, Point onArc, Point end) {
    const PrecisePoint p1 = precise(start), p2 = precise(onArc), p3 = precise(end);
    if (p1 == p2 && p2 == p3) {
        refuse(k, pointsCoincide);
        return;
    }
    const std::optional<Arc> circle = circleThrough(p1, p2, p3);
    if (!circle) {
        refuse(k, pointsInLine);
        return;
    }
    // Counter-clockwise from the start the arc meets the point on it first
    // when the three turn left; otherwise it runs from the end to the start.
    const bool leftTurn = (p2.x - p1.x) * (p3.y - p1.y) - (p2.y - p1.y) * (p3.x - p1.x) > 0;
    // With (1,0), (0,1), (-1,0) the turn is 2 and the order stays; with (0,-1) in the middle it is
    // -2 and the ends change places.
    if (leftTurn) {
        storeArc(k, circle->centre, p1, p3);
    } else {
        storeArc(k, circle->centre, p3, p1);
    }
}

void addArcAbout(CircleCommand& k, Point centre, Point start, Point end) {
    const PrecisePoint m = precise(centre), p1 = precise(start), p2 = precise(end);
    const double radius = distanceBetween(m, p1);
    if (!(radius >= smallestRadius)) {
        refuse(k, zeroRadius);
        return;
    }
    // An end on the centre has no direction, and onRadius would divide by zero.
    if (distanceBetween(m, p2) < smallestRadius) {
        refuse(k, pointsCoincide);
        return;
    }
    storeArc(k, m, p1, onRadius(m, p2, radius));
}

} // namespace quelmar
