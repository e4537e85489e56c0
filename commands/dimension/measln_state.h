#pragma once
// What the files of the dimension command share: its state (the frame and the
// dimension being placed) and the routines they call on one another.

#include "commands/dimension/dimension_rules.h"
#include "frame/frame.h"
#include "state/stored_text.h"

#include <array>
#include <optional>

namespace quelmar {

// Fault-log locations of the dimension command's steps.
namespace measlnLocation {
inline constexpr int16 setUp = 900;
inline constexpr int16 start = 910;
inline constexpr int16 end = 920;
inline constexpr int16 height = 930;
inline constexpr int16 addToDb = 940;
inline constexpr int16 settings = 950;
inline constexpr int16 pick = 960;
inline constexpr int16 erase = 970;
inline constexpr int16 edit = 980;
inline constexpr int16 exit = 990;
} // namespace measlnLocation

// The rubber outline P1 -> D1 -> D2 -> P2 as drawn, so that drawing it again
// removes it where it was.
struct RubberOutline {
    bool shown = false;
    std::array<int16, 8> corners{}; // x, y of P1, D1, D2, P2 in engine units
};

struct Measln {
    explicit Measln(Session& session) : s(session) {}

    Session& s;
    Frame frame;
    Point start, end; // P1 and P2 of the dimension being placed
    // R, the reference of the direction test: P2, or P1 after button 2 at the
    // height step.
    bool referenceAtStart = false;
    RubberOutline rubber;
};

// The dimension settings with the line type and pen, set aside while the edit
// works with a picked dimension's own.
struct DimensionSettings {
    int16 dimUnits = 0, dimArrow = 0;
    text dimArrowEnds, dimLeader;
    real32 dimLeaderExt = 0;
    int16 dimLevel = 0, dimDecimals = 0;
    real32 dimTextHeight = 0, dimTextWidth = 0;
    int16 dimTextPen = 0;
    real32 dimTextSlant = 0;
    int16 dimTextFont = 0;
    int16 lineType = 0, penType = 0;
};
DimensionSettings settingsInForce(const CommonBlock& c);
void putSettings(CommonBlock& c, const DimensionSettings& settings);

// The function keys of every MEASLN function: F1 the settings dialog, F4 the
// cursor mode, F10 leaves.
void functionKey(Measln& m, int16 scan);
// The eleven questions of the settings dialog, in their order.
void askDimensionSettings(Session& s);

// Function 1: places dimensions until the user leaves.
void placeDimensions(Measln& m);
// ADD TO DB: the leaders of the placed points, the dimension line and the
// rows of its text written, and drawn with the arrows. A text that is empty
// keeps only the dimension line and asks whether to keep it (F1) or delete it
// (F9).
void addDimension(Measln& m, const DimensionLine& line, const text& value);
// Whether the lines that addDimension would store (the leaders in force and
// the dimension line) lie within the engine range: beyond it nothing could
// draw, pick or mark them.
bool dimensionWithinEngineRange(const Measln& m, const DimensionLine& line);

// The room check of MEASLN, which keeps the last two rows of the table (where
// the arrows are drawn from) out of the drawing: when `rows` rows from
// entityCount would reach entityCapacity - 2, the table is full and the
// command leaves with exitCode 999.
void checkDimensionRoom(Session& s, int rows);

// The text of a dimension, `characters` starting at `at` and reading in
// `degrees`, in the text settings in force (width, height, slant).
StoredText dimensionText(const CommonBlock& c, const text& characters, Point at, double degrees);
// Where a text of `characters` starts: on the dimension line, at the end it
// reads from, moved along so that it is centred between the ends.
Point centredTextStart(const CommonBlock& c, Point d1, Point d2, const TextReading& reading,
                       int characters);
// The attribute word of a dimension's text rows: class 9, dimLevel, the text
// font and pen.
Attributes textAttributes(const CommonBlock& c);

// The dimension at `row` (its line, text and arrows) with the drawMode in force.
// The arrows go through the insert rows only while both lie beyond the drawing.
void drawDimension(Session& s, int row);
// Erases the dimension, marks the cursor point, waits half a second and draws
// it again.
void blinkDimension(Session& s, int row);

// The dimension pick: the row of the dimension line nearest to a digitized
// point, or nothing when the user left or no dimension qualified (then
// soundRefuse has played).
std::optional<int> pickDimension(Measln& m);
void deleteDimension(Measln& m);
void editDimension(Measln& m);

// One step that asks for a point: its label and fault-log location, its
// prompt, and the point input. False when the user left.
bool askForPoint(Measln& m, const text& label, int16 location, const text& prompt,
                 bool pastFirstStep);

} // namespace quelmar
