#include "commands/line/tracr_state.h"

#include "runtime/number_forms.h"

#include <cmath>
#include <limits>

namespace quelmar {

namespace {
constexpr int16 fewestParts = 2;
// A count of parts is a 16-bit number.
constexpr real32 mostParts = std::numeric_limits<int16>::max();

struct Piece {
    int16 row = 0;
    Point from, to;
};

// The k-th division point, worked out from the line's start rather than summed
// piece by piece, so that the roundings do not add up.
Point divisionPoint(Point start, PrecisePoint step, int k) {
    return stored({start.x + k * step.x, start.y + k * step.y});
}

struct Cut {
    Point lineEnd;
    SavedSettings saved;
};

// The next piece goes at the end of the table. With the table full TRACR leaves,
// but the line must not lose its rest nor the user his settings: the last piece
// written is first carried on to the line's old end point.
Piece appendPiece(Tracr& t, const Cut& cut, const Piece& last, Point to) {
    CommonBlock& c = t.s.common;
    if (tableFull(c)) {
        storeLineInRow(t, last.row, last.from, cut.lineEnd);
        putBackSettings(t, cut.saved);
        checkRoom(t.s);
    }
    storeLine(t, last.to, to);
    return {static_cast<int16>(c.entityCount - 1), last.to, to};
}

// The number of parts, or nothing for an empty answer. Fewer than two parts
// (a division by 0, a piece of almost no length at the end, pieces beyond the
// line) and counts beyond a 16-bit number are asked again.
std::optional<int16> askParts(Session& s) {
    CommonBlock& c = s.common;
    while (true) {
        c.promptText = "Type in number of parts for disecting line.. ";
        c.inputText = text(5, ' ');
        askText(s);
        if (c.inputText.empty()) {
            return std::nullopt;
        }
        // A number beyond the real range (1e39) is too many parts as well.
        const std::optional<real32> typed = textToNumberWithin(c.inputText);
        if (typed && *typed < mostParts) {
            const int16 parts = nearestInt16(*typed);
            if (parts >= fewestParts) {
                return parts;
            }
        }
    }
}
} // namespace

void divideLine(Tracr& t) {
    const std::optional<PickedLine> line = pickForEdit(t);
    if (!line) {
        return;
    }
    // An empty answer leaves the line as it was, crosses and all.
    if (const std::optional<int16> parts = askParts(t.s)) {
        cutLine(t, *line, *parts);
    }
}

// n pieces of equal length with the picked line's attributes: the first in the
// picked row, the others appended in order along the line, the last ending
// exactly on the old end point; a cross marks each division point.
void cutLine(Tracr& t, const PickedLine& line, int16 parts) {
    const real32 piValue = t.s.common.piValue;
    const PrecisePoint p1 = precise(line.p1), p2 = precise(line.p2);
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    const double step = std::hypot(dx, dy) / parts;
    const double angle = toRadians(vectorAngle(dx, dy, piValue), piValue);
    const PrecisePoint u{step * std::cos(angle), step * std::sin(angle)};
    const Cut cut{line.p2, borrowSettings(t, line.look)};
    removeFromScreen(t, line);
    Piece last{line.row, line.p1, divisionPoint(line.p1, u, 1)};
    storeLineInRow(t, last.row, last.from, last.to);
    crossMark(t, last.to);
    for (int k = 2; k <= parts - 1; ++k) {
        last = appendPiece(t, cut, last, divisionPoint(line.p1, u, k));
        crossMark(t, last.to);
    }
    appendPiece(t, cut, last, line.p2);
    putBackSettings(t, cut.saved);
}

} // namespace quelmar
