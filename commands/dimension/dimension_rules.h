#pragma once
// The exact rules of a linear dimension: which kind the height point chooses
// and where the dimension line then lies, which way its text reads, the text of
// the measured value, how many rows the text takes, and the arrow code (its
// arrows: frame/dimension_arrows.h). Lengths are millimetres, angles degrees (0..360).

#include "frame/dimension_arrows.h"
#include "frame/dimension_text_rules.h"
#include "geometry/plane_geometry.h"
#include "state/entity_rows.h"

#include <optional>
#include <string>
#include <vector>

namespace quelmar {

// The eighth of the circle that a direction lies in: 1 around 0 degrees (from
// 337.5 up to 22.5), 2 around 45, and so on to 8 around 315.
int octantOf(double degrees);

enum class DimensionKind { vertical, horizontal, aligned };

// The dimension line of a start point P1, an end point P2 and a height point H,
// with R (P1 or P2) as the reference of the direction test.
struct DimensionLine {
    DimensionKind kind = DimensionKind::horizontal;
    real32 offset = 0; // t: signed, along `across`
    Point across;      // (ux, uy): the unit direction the offset is measured in
    Point d1, d2;      // the ends of the dimension line, D1 belonging to P1
};

// Below this |sin(a + 90)| (a the direction from P1 to P2, so P1 and P2 less
// than a hundredth of their distance apart sideways) an aligned dimension would
// divide by almost nothing and lie far off; it is taken as vertical, whose
// length then differs from the true one by less than a part in 20000.
inline constexpr real32 alignedGuard = 0.01f;

// Equal x values make it vertical, then equal y values horizontal; otherwise
// H to the right or left of R (octants 1, 5) makes it vertical, above or below
// (3, 7) horizontal, and the diagonal octants aligned.
DimensionLine placeDimensionLine(Point p1, Point p2, Point reference, Point height, real32 piValue);

// Byte 2 of a dimension line: the arrow number, plus 10 when only the start
// end has an arrow ("S") and 20 when only the end has one ("E"); 0 without
// arrows.
int arrowCodeOf(int arrowNumber, const std::string& arrowEnds);

} // namespace quelmar
