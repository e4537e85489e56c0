#pragma once
// Line types 1 to 8 as drawings leave the package: the names that DXF files
// give them, and the dash patterns of a plot and of the DXF line type table,
// in millimetres along the line.

#include <span>
#include <string_view>

namespace quelmar {

inline constexpr int solidLineType = 1;
inline constexpr int lastLineType = 8;

// "CONTINUOUS", "DOT", "HIDDEN", "DASHED", "BORDER", "CENTER", "DASHDOT",
// "DIVIDE"; a line type outside 1..8 is named as 1.
std::string_view lineTypeName(int lineType);

// The line type that a DXF line type name gives; 1 for any other name.
int lineTypeOfName(std::string_view name);

// What a DXF line type table says of the pattern, in characters.
std::string_view lineTypeDescription(int lineType);

// Lengths drawn and left out in turn, in millimetres, from the start of the
// line; a dot is drawn with length 0. Empty for the solid line type 1 and for
// any line type outside 1..8.
std::span<const double> lineTypeDashes(int lineType);

} // namespace quelmar
