#pragma once
// RNDSS's own state and the routines of its files: the two lines, the corner
// where they meet, and the finishing of the lines by Truncate, Break or Leave.

#include "commands/fillet/fillet_state.h"

namespace quelmar {

struct LineFillet {
    LineFillet(Session& s, int records) : fillet(s, records) {}

    Fillet fillet;
    int16 startCount = 0; // entityCount when the fillet command started; F6 never goes below it
    int16 line1 = 0, line2 = 0;
    PrecisePoint corner; // V: where the two lines meet, extended if need be
};

// Every arc of the fillet radius that touches both line segments, facing the
// corner; the offset lines, the probe circle and the cleared records are left
// in the working rows. When the working rows reach into the drawing, the program
// leaves with the table full instead.
std::vector<Candidate> lineLineCandidates(LineFillet& r);

// T truncates, B breaks, L leaves the lines (either case); any other key
// changes nothing further.
void finishLines(LineFillet& r, const ChosenCandidate& chosen, char answer);

} // namespace quelmar
