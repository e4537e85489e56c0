/*
 * Draws a circle of a set radius that touches two picked lines or arcs. Two picks give the
 * elements, the geometry functions give possible circles, and those that touch both are written to
 * the end of the table and drawn as candidates. The user then points near one; it moves to the
 * first candidate row and the others are erased, or all are erased on leaving. Until that choice
 * the rows from firstRow to endRow are provisional, and the choosing flag keeps F6 away from them.
 */
#include "commands/circle/circle_command.h"

#include "frame/draw_entity.h"
#include "frame/pick_entity.h"
#include "geometry/touching_circles.h"
#include "library/library.h"
#include "library/sound.h"
#include "state/drawing_rows.h"

#include <cmath>
#include <utility>

namespace quelmar {

namespace {
constexpr real32 smallestTouchRadius = 0.001f; // in display units, as typed
constexpr std::size_t radiusField = 8;
// Two touching circles whose centres lie this close are one.
constexpr double sameCentre = 0.0001;

// A picked line or arc (a circle included).
struct Element {
    int16 row = 0;
    bool arc = false;
};

// The foot of the perpendicular is held to the segment by limiting t to 0..1. For (0,0) to (10,0)
// and the point (13,4), t is 1.3 and becomes 1, so the distance is 5 to the end point. A segment
// of no length counts as its start.
double distanceToSegment(PrecisePoint p, const Segment& line) {
    const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 == 0 ? 0 : ((p.x - line.start.x) * dx + (p.y - line.start.y) * dy) / length2;
    t = std::fmax(0.0, std::fmin(1.0, t));
    return distanceBetween(p, {line.start.x + t * dx, line.start.y + t * dy});
}

Segment segmentAt(const CommonBlock& c, int16 row) {
    const LineEntity line = readLine(c.entities, row);
    return {precise(line.from), precise(line.to)};
}

ArcElement arcAt(const CommonBlock& c, int16 row) {
    return arcElementOf(readArc(c.entities, row));
}

// The line and the arc nearest the point, each as the entity pick finds it;
// of the two the nearer one. Row 0 when neither was found or the user left.
Element pickElement(CircleCommand& k, const char* prompt, const char* step, int16 location,
                    bool first) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    Frame& f = k.frame;
    while (true) {
        f.pastFirstStep = !first;
        setStep(s, step, location);
        showCommandPrompt(s, prompt);
        EntityPick line, arc;
        pickEntity(s, f, entityClass::line, 0, c.entityCount, line);
        if (f.leaveFlag != 0) {
            return {};
        }
        // A step back during the line search starts this element again; the flag is cleared so
        // that it does not act a second time.
        if (f.stepBack != 0) {
            f.stepBack = 0;
            continue;
        }
        // Classes 2 to 4 all count as arcs for this search alone.
        const int16 merge = std::exchange(c.arcClassMerge, int16{1});
        pickEntity(s, f, entityClass::circle, 10.0f * std::fabs(c.cursorIncrement), c.entityCount,
                   arc, [] {});
        // The merge setting is shared state and goes back at once, before anything else reads it.
        c.arcClassMerge = merge;
        Element picked{line.pickedRow, false};
        if (arc.pickedRow != 0) {
            const PrecisePoint p{c.cursorX, c.cursorY};
            const ArcElement a = arcAt(c, arc.pickedRow);
            // Measured to the full circle, so a point beside the open part of an arc counts as
            // near to it as well.
            const double toArc = std::fabs(distanceBetween(p, a.circle.centre) - a.circle.radius);
            // The arc wins only when it is strictly nearer; at equal distance the line is taken.
            if (line.pickedRow == 0 || toArc < distanceToSegment(p, segmentAt(c, line.pickedRow))) {
                picked = {arc.pickedRow, true};
            }
        }
        // Any outcome other than picked goes round the loop and asks for the same element again.
        if (acceptPick(s, f, picked.row) == PickOutcome::picked) {
            return picked;
        }
    }
}

// Collects the possible circles for the pair of element kinds and keeps the centres of those that
// touch both, each once. Of several centres within sameCentre of one another the first found
// stays, so the user is not offered two circles that look like one.
std::vector<PrecisePoint> touchingCentres(const CommonBlock& c, Element first, Element second,
                                          double radius) {
    std::vector<TouchingCircle> tries;
    const auto addPairs = [&tries](const std::vector<TouchingPair>& pairs) {
        for (const TouchingPair& pair : pairs) {
            tries.insert(tries.end(), pair.tries.begin(), pair.tries.end());
        }
    };
    if (!first.arc && !second.arc) {
        tries = lineLineTouchings(segmentAt(c, first.row), segmentAt(c, second.row), radius,
                                  c.cursorLimitX, c.cursorLimitY);
    } else if (first.arc && second.arc) {
        addPairs(arcArcTouchings(arcAt(c, first.row), arcAt(c, second.row), radius, c.piValue));
    } else {
        // A mixed pair is sorted by kind, since arcLineTouchings takes the arc first whatever the
        // order of picking.
        const Element arc = first.arc ? first : second, line = first.arc ? second : first;
        addPairs(arcLineTouchings(arcAt(c, arc.row), segmentAt(c, line.row), radius, c.piValue));
    }
    std::vector<PrecisePoint> centres;
    for (const TouchingCircle& t : tries) {
        if (!t.touchesBoth()) {
            continue;
        }
        bool known = false;
        for (const PrecisePoint m : centres) {
            known = known || distanceBetween(m, t.centre) <= sameCentre;
        }
        if (!known) {
            centres.push_back(t.centre);
        }
    }
    return centres;
}

void eraseRows(CircleCommand& k, int16 row) {
    CommonBlock& c = k.s.common;
    // The drawing comes before the clearing, as drawEntity needs the rows filled. The draw mode is
    // changed for this one call only.
    const int16 mode = std::exchange(c.drawMode, drawMode::erase);
    drawEntity(k.s, row);
    c.drawMode = mode;
    c.entities.clearRow(row);
    c.entities.clearRow(row + 1);
}

// The candidate nearest the point within a fifteenth of the window's width,
// or 0.
int16 candidateNear(CircleCommand& k, int16 firstRow, int16 endRow) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
    // The window is in engine units and is brought to drawing units by engineScale: 3000 units
    // wide at a scale of 10 gives 3000 / 150 = 20.
    const double tolerance = static_cast<double>(xMax - xMin) / (c.engineScale * 15.0);
    const PrecisePoint p{c.cursorX, c.cursorY};
    int16 nearest = 0;
    double best = tolerance;
    for (int16 row = firstRow; row < endRow; row = static_cast<int16>(row + 2)) {
        const ArcElement a = arcAt(c, row);
        const double d = std::fabs(distanceBetween(p, a.circle.centre) - a.circle.radius);
        // Starting from the tolerance, this both limits the reach and finds the nearest. A
        // distance equal to the best replaces it, so the later of two equal candidates wins.
        if (d <= best) {
            best = d;
            nearest = row;
        }
    }
    return nearest;
}

// Every candidate but the one kept at `kept` erased and cleared; the kept one
// moves to the first row. Leaving keeps none (kept 0).
void keepCandidate(CircleCommand& k, int16 firstRow, int16 endRow, int16 kept) {
    CommonBlock& c = k.s.common;
    // With candidates at 20, 22 and 24 and 24 kept, rows 20 to 23 are erased, the circle is copied
    // to 20, rows 24 and 25 are cleared and the count becomes 22. The copy must wait for this
    // loop, or the moved circle would be erased with the first candidate.
    for (int16 row = firstRow; row < endRow; row = static_cast<int16>(row + 2)) {
        if (row != kept) {
            eraseRows(k, row);
        }
    }
    if (kept != 0 && kept != firstRow) {
        writeArc(c.entities, firstRow, readArc(c.entities, kept));
        c.entities.clearRow(kept);
        c.entities.clearRow(kept + 1);
    }
    // Set after the rows are in order, so that the count ends right behind the kept circle, or at
    // firstRow when none is kept.
    c.entityCount = kept != 0 ? static_cast<int16>(firstRow + 2) : firstRow;
    refreshFreeEntities(c);
}
} // namespace

void touchRadiusPrompt(CircleCommand& k) {
    CommonBlock& c = k.s.common;
    // A reference into the drafting settings, so a new value stays for later circles. It is shown
    // multiplied by unitFactor and stored divided by it: with a factor of 2, a stored 2.5 is
    // offered as 5 and a typed 6 is stored as 3. Without a typed value it stays as it was.
    real32& radius = k.s.drafting.touchRadius;
    const std::optional<real32> typed =
        askNumber(k.s, "Type in touching radius in mm  ", radiusField, radius * c.unitFactor,
                  [](real32 value) { return value >= smallestTouchRadius; });
    if (typed) {
        radius = *typed / c.unitFactor;
    }
}

void touchingCircleOnce(CircleCommand& k) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    Frame& f = k.frame;
    const Element first =
        pickElement(k, "Identify element 1  ", "LOC ELEMENT 1", circleLocation::firstElement, true);
    if (f.leaveFlag != 0) {
        return;
    }
    const Element second = pickElement(k, "Identify element 2  ", "LOC ELEMENT 2",
                                       circleLocation::secondElement, false);
    if (f.leaveFlag != 0) {
        return;
    }
    // Copied after both picks, so a radius changed up to here counts, while a later change leaves
    // the candidates already drawn alone.
    const real32 radius = s.drafting.touchRadius;
    const std::vector<PrecisePoint> centres = touchingCentres(c, first, second, radius);
    if (centres.empty()) {
        refuse(k, "No circle touches both elements.");
        return;
    }
    // The candidates begin here and follow without gaps, two rows apart, which candidateNear and
    // keepCandidate rely on when stepping through them.
    const int16 firstRow = c.entityCount;
    const int16 mode = c.drawMode;
    for (const PrecisePoint m : centres) {
        checkRoom(s);
        const int16 row = c.entityCount;
        writeArc(c.entities, row, newCircle(c, stored(m), radius));
        c.entityCount = static_cast<int16>(row + 2);
        // Permanent mode applies to this drawing only; the pointer input that follows needs the
        // former mode back.
        c.drawMode = drawMode::permanent;
        drawEntity(s, row);
        c.drawMode = mode;
    }
    const int16 endRow = c.entityCount;
    k.choosing = true;
    while (true) {
        setStep(s, "ID CIRCLE", circleLocation::choose);
        showCommandPrompt(s, "Digitize close to circle required ");
        f.pastFirstStep = true;
        getPoint(s, f);
        if (f.leaveFlag != 0) {
            // Leaving during the choice must not let candidates stay in the drawing, so all of
            // them are removed before the loop ends.
            keepCandidate(k, firstRow, endRow, 0);
            break;
        }
        if (f.stepBack != 0) {
            f.stepBack = 0;
            continue;
        }
        const int16 kept = candidateNear(k, firstRow, endRow);
        if (kept == 0) {
            ShowPrompt(s, "Circle not found - Move closer!");
            playSound(s, Sound::refuse);
            continue;
        }
        playSound(s, Sound::pick);
        keepCandidate(k, firstRow, endRow, kept);
        // The drawing is marked as changed only when a circle is kept; leaving brings the count
        // back to where it was.
        c.drawingChanged = drawingChangedMark;
        break;
    }
    k.choosing = false;
}

} // namespace quelmar
