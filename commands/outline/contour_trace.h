#pragma once
// The walk along a contour from one picked element: elements joined end to end
// by exact equality of their stored end points, into the three work tables of
// the COMMON block. What the walk shows and asks goes through the caller's hooks.

#include "commands/outline/outline_build.h"
#include "geometry/plane_geometry.h"

#include <functional>
#include <vector>

namespace quelmar {

// What the user did at a branch: picked the element in `row`, picked nothing
// (row 0), or left the command.
struct BoundaryChoice {
    int16 row = 0;
    bool left = false;
};

struct WalkHooks {
    // A temporary cross at the chain end, drawn at every step of the walk.
    std::function<void(Point at)> crossAt;
    // Two or more elements touch the chain end.
    std::function<BoundaryChoice(Point chainEnd)> decide;
};

enum class TraceOutcome {
    found,     // the contour is complete, open or closed
    abandoned, // a branch was left without a pick
    tooLong,   // the contour has more elements than the work tables hold
    left,      // the user left at a branch
};

// The tracing state of one contour.
struct ContourWalk {
    TracedContour traced;
    Point start;    // S, the start point of the element picked first
    Point chainEnd; // E, the free end of the chain so far
    Point otherEnd; // F, where the walk goes on once it has turned back
    bool turnedBack = false;
    int16 lastFound = 0;
    std::vector<char> inContour; // by row: already an element of the contour
};

// Traces the contour of the element in row `picked` over rows 10 ..
// entityCount - 1. The work tables hold entries 1 .. traced.count afterwards
// (also when the walk did not find the contour; the caller clears them).
TraceOutcome traceContour(CommonBlock& c, int16 picked, ContourWalk& walk, const WalkHooks& hooks);

// The number of elements that the work tables hold.
int workTableLength(const CommonBlock& c);

// The end of element k of the contour where the contour enters it.
Point contourStartOf(const CommonBlock& c, int k);

// Clears entries 1 .. the contour's row count of the three work tables.
void clearWorkTables(CommonBlock& c, const TracedContour& traced);

} // namespace quelmar
