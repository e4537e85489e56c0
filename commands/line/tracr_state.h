#pragma once
// What the files of the line command share: its state (the frame, the line being
// drawn, the guide modes and the working pen) and the routines they call on one
// another.

#include "commands/line/guide_modes.h"
#include "frame/frame.h"

#include <optional>

namespace quelmar {

// Fault-log locations of the line command's steps.
namespace tracrLocation {
inline constexpr int16 setUp = 800;
inline constexpr int16 startPoint = 810;
inline constexpr int16 endPoint = 820;
inline constexpr int16 addToDb = 830;
inline constexpr int16 pick = 840;
inline constexpr int16 edit = 850;
inline constexpr int16 settings = 860;
inline constexpr int16 exit = 890;
} // namespace tracrLocation

// Level, line type and pen of a line.
struct LineLook {
    int16 level = 1;
    int16 lineType = 1;
    int16 pen = 1;
};

// A line picked for editing: its row, its end points and how it looks.
struct PickedLine {
    int16 row = 0;
    Point p1, p2;
    LineLook look;
};

// The current line type, pen and level, set aside while an editing function
// writes with the picked line's own.
struct SavedSettings {
    int16 lineType = 1, penType = 1, lineLevel = 1;
};

struct Tracr {
    explicit Tracr(Session& session) : s(session) {}

    Session& s;
    Frame frame;
    int16 startCount = 0; // entityCount when TRACR started; F6 never goes below it
    int16 stage = 1;      // 1: start point, 2: end point
    Point start;          // S, the fixed end of the rubber line
    int16 rubberOn = 0;
    GuideModes guide;
    // The working level, line type and pen: taken from the COMMON block, and from
    // each stored line as it is drawn.
    LineLook work;
};

// The top level and its keys.
void takeWorkingPen(Tracr& t);
void functionKey(Tracr& t, int16 scan);

// TRACR's point input: the frame's loop with the rubber line and the guide modes.
void tracrPointInput(Tracr& t);
Point freeEndOf(Tracr& t);
bool freeEndGuided(const Tracr& t);
std::optional<bool> guideModeKey(Tracr& t, char letter);

// Stored lines.
void storeLine(Tracr& t, Point from, Point to);
void storeLineInRow(Tracr& t, int16 row, Point from, Point to);
void drawLine(Tracr& t, int16 row);
void crossMark(Tracr& t, Point at);
void setWorkingPen(Tracr& t, int16 mode);
bool tableFull(const CommonBlock& c);

// Function 1.
void drawLines(Tracr& t);
void fixStart(Tracr& t, Point at);
void leaveFunction(Tracr& t);
void removeLastLine(Tracr& t);

// The editing functions and what they share.
std::optional<PickedLine> pickForEdit(Tracr& t);
void removeFromScreen(Tracr& t, const PickedLine& line);
SavedSettings borrowSettings(Tracr& t, const LineLook& look);
void putBackSettings(Tracr& t, const SavedSettings& saved);
void askLineSettings(Tracr& t);
void deleteLine(Tracr& t);
void stretchLine(Tracr& t);
void halveLine(Tracr& t);
void divideLine(Tracr& t);
void cutLine(Tracr& t, const PickedLine& line, int16 parts);
void changeAttributes(Tracr& t);
void giveCurrentAttributes(Tracr& t);
void moveLine(Tracr& t);
void lineSettings(Tracr& t);

} // namespace quelmar
