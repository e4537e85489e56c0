/*
 * Finds the fillet arcs possible between two picked lines and leaves the construction in the
 * working rows. The offset lines take offsets 0 to 3 and the probe circle offset 4. The picked
 * lines are only read, and r.corner must be set before the call because each arc is turned to face
 * it.
 */
#include "commands/fillet/line_fillet.h"

#include "geometry/touching_circles.h"

#include <array>

namespace quelmar {

namespace {
constexpr int probeOffset = 4; // after the four offset lines
constexpr int lastRecordOffset = workingRow::firstRecord + 3;
} // namespace

std::vector<Candidate> lineLineCandidates(LineFillet& r) {
    Fillet& f = r.fillet;
    CommonBlock& c = f.s.common;
    const double radius = c.filletRadius;
    makeRoomForWorkingRows(f);
    // Marks where the drawing ended before any candidate is added; the caller sets the count back
    // to it when nothing is found.
    f.firstNewRow = c.entityCount;
    const LineEntity firstRow = readLine(c.entities, r.line1);
    const LineEntity secondRow = readLine(c.entities, r.line2);
    const Segment first{precise(firstRow.from), precise(firstRow.to)};
    const Segment second{precise(secondRow.from), precise(secondRow.to)};
    // A circle of this radius that touches a line has its centre on a parallel one radius away, on
    // either side, hence the two signs for each line.
    const std::array<Segment, 4> offsets{offsetLine(first.start, first.end, radius),
                                         offsetLine(first.start, first.end, -radius),
                                         offsetLine(second.start, second.end, radius),
                                         offsetLine(second.start, second.end, -radius)};
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        writeWorkingLine(f, workingRowAt(f, static_cast<int>(i)), offsets[i]);
    }
    clearRecords(f, lastRecordOffset);
    std::vector<Candidate> made;
    for (const TouchingCircle& t :
         lineLineTouchings(first, second, radius, c.cursorLimitX, c.cursorLimitY)) {
        // Each circle overwrites the one before in the same row, even when it is then passed over.
        writeProbeCircle(f, workingRowAt(f, probeOffset), t.centre, radius);
        // Has to come before the touch points are dereferenced, as either of them may be absent.
        if (!t.touchesBoth()) {
            continue;
        }
        FilletArc arc = filletArcBetween(*t.touchFirst, *t.touchSecond, t.centre, c.piValue);
        faceCorner(arc, r.corner);
        made.push_back({arc, *t.touchFirst, *t.touchSecond});
    }
    return made;
}

} // namespace quelmar
