/*
 * Asks for the line type, pen, arc level and fillet radius and stores the answers in the common
 * block.
 */
#include "commands/fillet/fillet_state.h"

namespace quelmar {

namespace {
constexpr real32 smallestRadius = 0.1f; // in display units, as typed
constexpr std::size_t radiusField = 8;
} // namespace

void filletSettings(Fillet& f) {
    CommonBlock& c = f.s.common;
    lineTypeAndPenQuestions(f.s);
    c.arcLevel = askSetting(f.s, "Type in level for arcs (1-15) ", 2, c.arcLevel, 1, 15);
    radiusPrompt(f);
}

void radiusPrompt(Fillet& f) {
    CommonBlock& c = f.s.common;
    const std::optional<real32> typed =
        askNumber(f.s, "Type in fillet radius in mm  ", radiusField, c.filletRadius * c.unitFactor,
                  [](real32 value) { return value >= smallestRadius; });
    // Without an answer the radius stays. At a unitFactor of 0.1 a stored 25 is offered as 2.5,
    // and a typed 3 is stored as 30.
    if (typed) {
        c.filletRadius = *typed / c.unitFactor;
    }
}

} // namespace quelmar
