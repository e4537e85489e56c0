#pragma once
// The import's second pass: each kind of entity converted to the rows of the
// entity table.

#include "commands/dxf/dxf_keywords.h"
#include "commands/dxf/entity_style.h"
#include "commands/dxf/import_run.h"
#include "geometry/curve_flattening.h"
#include "state/point.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace quelmar {

// The second pass.
void ConvertFile(ImportRun& run);
void ConvertBlocks(ImportRun& run);
// Runs the converter of a keyword; any other keyword's pairs are passed over.
void ConvertEntity(ImportRun& run, DxfKeyword keyword);
void ConvertLine(ImportRun& run);
void ConvertCircle(ImportRun& run);
void ConvertArc(ImportRun& run);
// A TEXT, or an ATTRIB (a text of its value at its place, nothing when
// flagged invisible): the same groups but for the vertical justification.
enum class TextKind { textEntity, attribute };
void ConvertText(ImportRun& run, TextKind kind);
// MTEXT: a text for each line of its paragraphs, at its attachment point.
void ConvertMtext(ImportRun& run);
// POINT: a line of no length at the point, which the node snap finds.
void ConvertPoint(ImportRun& run);
void ConvertTrace(ImportRun& run);
void ConvertSolid(ImportRun& run);
void Convert3dFace(ImportRun& run);
void ConvertPolyline(ImportRun& run);
void ConvertLwPolyline(ImportRun& run);
void ConvertInsert(ImportRun& run);
// False for a DIMENSION that names no block the scan found: it writes nothing.
bool ConvertDimension(ImportRun& run);

// The level of INSERT and DIMENSION before their group 8.
inline constexpr int referenceLevel = 3;
// Where a block's reference goes, as the file gives it.
struct BlockPlacement {
    FilePoint point;
    double xScale = 1, yScale = 1, rotation = 0;
    bool turnedOver = false; // group 230 was negative
};
// The two rows of a reference to the symbol of `block`; false, writing
// nothing, when the scan found no block of that name.
bool AddBlockReference(ImportRun& run, const EntityStyle& style, std::string_view block,
                       const BlockPlacement& at);

// The length that byte 2 of a text's word can count: trailing blanks
// removed, cut to 255.
inline int CountedTextLength(std::string_view t) {
    const std::size_t last = t.find_last_not_of(' ');
    return last == std::string_view::npos
               ? 0
               : static_cast<int>(std::min<std::size_t>(last + 1, importLimit::textLength));
}
// Where a text's base line starts in the drawing, its direction (degrees, in
// its own plane) and the height and width of a character.
struct TextPlacement {
    Point start;
    double rotation = 0, height = 0, width = 0;
};
// The rows of a text of the counted length of `characters`, kept whole or
// not at all; nothing for a blank one.
void AddText(ImportRun& run, const EntityStyle& style, int font, const TextPlacement& at,
             double oblique, bool turnedOver, std::string_view characters);
// The lines of an MTEXT's paragraphs, the formatting codes taken out and its
// special characters as the system's characters.
std::vector<text> MtextLinesOf(std::string_view content);
// Where an MTEXT's block of lines goes, in the file's units: its attachment
// point, direction in degrees, character height, line spacing factor and
// attachment (group 71: 1 to 9, top, middle, bottom by left, centre, right).
struct MtextPlacement {
    FilePoint point;
    double degrees = 0, height = 0, spacingFactor = 1;
    int attachment = 1;
    bool turnedOver = false;
};
// A text for each line of `content` (in the system's characters), laid out
// as the attachment puts the block.
void AddMtextLines(ImportRun& run, const EntityStyle& style, std::string_view content,
                   const MtextPlacement& at);
void ConvertEllipse(ImportRun& run);
void ConvertSpline(ImportRun& run);
void ConvertHatch(ImportRun& run);
// LEADER: a line from each vertex to the next, and an arrowhead of two short
// lines at the first when group 71 is set.
void ConvertLeader(ImportRun& run);
// MULTILEADER: the lines of each leader of its context data, and its text.
void ConvertMultileader(ImportRun& run);

// Groups 10 to 13 and 20 to 23 of SOLID, TRACE and 3DFACE into `corners`.
void ReadCorners(ImportRun& run, std::array<Point, 4>& corners, EntityStyle& style);
// Two corners that a side joins, by their index.
struct CornerSide {
    std::size_t from, to;
};
// One line row for each side.
void AddCornerLines(ImportRun& run, const std::array<Point, 4>& corners, const EntityStyle& style,
                    std::initializer_list<CornerSide> sides);
// A segment of a polyline from `from` to `to`: an arc for a bulge (the
// tangent of a quarter of its sweep, positive counter-clockwise), a line
// where it is 0 or too flat for the angle word. A full table is saved as a
// part outside blocks.
void AddBulgedSegment(ImportRun& run, const EntityStyle& style, Point from, Point to, double bulge);
// An arc row pair about `centre` (in the drawing) from a1 to a2 degrees
// counter-clockwise, both as storableDegrees gives them.
void AddArc(ImportRun& run, const EntityStyle& style, Point centre, double radius, double a1,
            double a2);
// Curves that the table cannot hold are drawn as lines within this distance
// of the curve on the sheet, in millimetres.
inline constexpr double curveTolerance = 0.01;
// The same distance in the file's units, for flattening before the scale.
inline double fileTolerance(const ImportRun& run) {
    return curveTolerance / run.scale;
}
// A line row from each point of `points` (the file's, in the entity's own
// plane, turned over or not) to the next; a line that the rows' precision
// cannot tell from a point is left out. A full table is saved as a part
// outside blocks.
void AddChain(ImportRun& run, const EntityStyle& style, const std::vector<PrecisePoint>& points,
              bool turnedOver);
// Angles as the angle word stores them: from 0 up to 360 degrees.
double storableDegrees(double degrees);

} // namespace quelmar
