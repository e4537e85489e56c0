#pragma once
// What RNDCS and RNDCC share beyond the fillet rows: picking an arc, the
// reference points that stand for the corner, the offset circles, and the
// test of a touch point against an arc's sweep.

#include "commands/fillet/fillet_state.h"

#include <array>
#include <optional>

namespace quelmar {

// The points that play the corner's part for the direction of a candidate:
// where the two elements meet, or a point between them.
struct ReferencePoints {
    PrecisePoint q1, q2;
};

// Asks for an arc or circle (classes 2 to 4) with the step name and prompt; the
// row picked or 0, the caller testing the leave flag first.
int16 pickArc(Fillet& f, const text& step, const text& prompt, int16 location, bool firstStep);

// No candidate: the prompt, soundRefuse, half a second, and the rows of the
// candidates given back.
void refuseWithoutCandidates(Fillet& f, const text& prompt);

// Writes the offset circle from the working row at `offset` when it exists,
// and returns the working row after what was written.
int writeOffsetCircleAt(Fillet& f, int offset, const OffsetCircle& circle);

// The rows an arc split in two at a touch point takes beyond its own.
inline constexpr int arcSplitRows = 4;

// RNDCS: where the line meets the arc's circle; when it misses, the foot of
// the perpendicular from the centre, when it lies on the line segment or
// within twice the radius of the centre. When the working rows reach into the
// drawing, the program leaves with the table full instead.
std::optional<ReferencePoints> lineArcReferences(Fillet& f, const PickedArc& arc,
                                                 const LineEntity& line);
std::vector<Candidate> arcLineCandidates(Fillet& f, const PickedArc& arc, const LineEntity& line,
                                         const ReferencePoints& references);

// RNDCC: where the two circles meet; when they do not, the midpoint between the
// centres, unless they lie farther apart than both radii and twice the fillet
// radius.
std::optional<ReferencePoints> arcArcReferences(Fillet& f, const PickedArc& first,
                                                const PickedArc& second);
// Leaves with the table full when the working rows reach into the drawing.
std::vector<Candidate> arcArcCandidates(Fillet& f, const PickedArc& first, const PickedArc& second,
                                        const ReferencePoints& references);

} // namespace quelmar
