#include "commands/line/tracr_state.h"

namespace quelmar {

// Halving is cutting into two: the middle is the start plus half the length
// along the line's direction, exactly as the division computes it.
void halveLine(Tracr& t) {
    const std::optional<PickedLine> line = pickForEdit(t);
    if (line) {
        cutLine(t, *line, 2);
    }
}

} // namespace quelmar
