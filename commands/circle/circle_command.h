#pragma once
// CIRCLR's own state and the routines of its files: the points given so far,
// the rubber figure that follows the pointer, the rows of circles and arcs,
// and the circle touching two elements.

#include "frame/frame.h"
#include "geometry/plane_geometry.h"
#include "state/entity_rows.h"

#include <optional>
#include <span>
#include <vector>

namespace quelmar {

// Fault-log locations of CIRCLR's steps.
namespace circleLocation {
inline constexpr int16 setUp = 300;
inline constexpr int16 firstPoint = 310;
inline constexpr int16 secondPoint = 320;
inline constexpr int16 thirdPoint = 330;
inline constexpr int16 addToDb = 340;
inline constexpr int16 firstElement = 350;
inline constexpr int16 secondElement = 360;
inline constexpr int16 choose = 370;
inline constexpr int16 settings = 380;
inline constexpr int16 exit = 390;
} // namespace circleLocation

// What follows the pointer once enough points are given.
enum class RubberKind {
    none,
    centreAndPoint, // a circle about the first point through the pointer
    diameter,       // a circle on the first point and the pointer as a diameter
    threePoints,    // a circle through the two points and the pointer
    arcThreePoints, // an arc from the first point through the second to the pointer
    arcCentre,      // an arc about the first point from the second to the pointer's direction
};

// A circle or arc as the engine draws it, in engine units.
struct EngineFigure {
    bool shown = false;
    bool full = false;
    int16 cx = 0, cy = 0, radius = 0;
    int16 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct CircleCommand {
    Session& s;
    Frame frame = {};
    int16 function = 0;
    int16 startCount = 0;           // entityCount when the run started; F6 never goes below it
    std::vector<Point> points = {}; // the points of this figure given so far
    RubberKind rubber = RubberKind::none;
    EngineFigure figure = {};               // the rubber figure as last drawn
    std::optional<real32> typedRadius = {}; // F9 in function 1: the radius typed
    bool choosing = false;                  // function 6 shows its candidates
};

// One step of a figure: the prompt, the step label and its location.
struct PointStep {
    const char* prompt;
    const char* label;
    int16 location;
};

// Asks the points of a figure, one step after another, S going back one
// step; the rubber figure of `rubber` follows the pointer from its last step.
// Returns false when the user left, or when F9 typed a radius (typedRadius).
bool askPoints(CircleCommand& k, std::span<const PointStep> steps, RubberKind rubber);
void drawRubber(CircleCommand& k, bool shown);

// The circle through three points; none when they lie on one line (two of
// them the same included).
std::optional<Arc> circleThrough(PrecisePoint a, PrecisePoint b, PrecisePoint c);

// The point at `radius` from the centre in the direction of `towards` (not
// the centre): the vector scaled, so that a point given at the radius stays
// exactly where it was given.
PrecisePoint onRadius(PrecisePoint centre, PrecisePoint towards, double radius);

// Rows of this run. Each refuses what cannot be drawn (a radius of 0, points
// on one line) with a message and soundRefuse and writes nothing; otherwise it
// writes the rows at entityCount after the room check, draws them and marks
// the drawing changed.
void addCircle(CircleCommand& k, Point centre, real32 radius);
void addArcThrough(CircleCommand& k, Point start, Point onArc, Point end);
void addArcAbout(CircleCommand& k, Point centre, Point start, Point end);
// The circle's rows with the current level for arcs, line type and pen.
ArcEntity newCircle(const CommonBlock& c, Point centre, real32 radius);
// Refuses with the message and soundRefuse.
void refuse(CircleCommand& k, const text& message);

// Function 6: two elements picked, every circle of touchRadius that touches
// both shown, the one pointed at kept.
void touchingCircleOnce(CircleCommand& k);
// F9 in function 6 and the last settings question.
void touchRadiusPrompt(CircleCommand& k);

inline constexpr real32 smallestRadius = 0.001f; // a circle smaller than this is a dot

} // namespace quelmar
