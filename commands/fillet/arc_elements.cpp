#include "commands/fillet/arc_fillet.h"

#include "frame/draw_entity.h"
#include "library/library.h"
#include "library/sound.h"

namespace quelmar {

namespace {
constexpr int16 arcClass = entityClass::circle; // with arcClassMerge, classes 2 to 4
constexpr real32 refusalPause = 0.5f;

// An offset circle carries line type 2 whatever the current one is.
void writeOffsetCircle(Fillet& f, int row, const OffsetCircle& circle) {
    const CommonBlock& c = f.s.common;
    constexpr int offsetLineType = 2;
    writeArc(f.s.common.entities, row,
             {{entityClass::arc, c.arcLevel, offsetLineType, c.penType, 0, 2},
              stored(circle.start),
              stored(circle.end),
              {storedReal(circle.startDegrees), storedReal(circle.endDegrees)},
              stored(circle.centre),
              stored(circle.start)});
}
} // namespace

int16 pickArc(Fillet& f, const text& step, const text& prompt, int16 location, bool firstStep) {
    CommonBlock& c = f.s.common;
    setStep(f.s, step, location);
    showCommandPrompt(f.s, prompt);
    c.arcClassMerge = 1;
    return pickRow(f, arcClass, cursorArcTolerance(c), firstStep);
}

void refuseWithoutCandidates(Fillet& f, const text& prompt) {
    ShowPrompt(f.s, prompt);
    playSound(f.s, Sound::refuse);
    Pause(f.s, refusalPause);
    f.s.common.entityCount = f.firstNewRow;
}

int writeOffsetCircleAt(Fillet& f, int offset, const OffsetCircle& circle, OffsetCircleRows& rows) {
    rows.circle = circle;
    if (!circle.exists) {
        return offset;
    }
    const int row = workingRowAt(f, offset);
    writeOffsetCircle(f, row, circle);
    rows.arc = {circle.centre, circle.radius, circle.start, circle.end};
    return offset + 2;
}

std::array<OffsetCircle, 2> offsetCirclesOf(const PickedArc& arc, double radius, real32 piValue) {
    const double a1 = arc.entity.angles.startDegrees, a2 = arc.entity.angles.endDegrees;
    return {offsetCircle(arc.circle.centre, arc.circle.radius, a1, a2, radius, piValue),
            offsetCircle(arc.circle.centre, arc.circle.radius, a1, a2, -radius, piValue)};
}

bool touchesArc(const PickedArc& arc, PrecisePoint touch, real32 piValue) {
    return withinSweep(directionFrom(arc.circle.centre, touch, piValue),
                       arc.entity.angles.startDegrees, arc.entity.angles.endDegrees);
}

std::optional<PrecisePoint> touchOnArc(const Arc& probe, const PickedArc& arc, real32 piValue) {
    const std::optional<PrecisePoint> touch =
        touchPoint(arcArcIntersection(probe, arc.circle, piValue), probe.centre, probe.radius,
                   arcTouchTolerance);
    if (!touch || !touchesArc(arc, *touch, piValue)) {
        return std::nullopt;
    }
    return touch;
}

} // namespace quelmar
