#pragma once
// What the files of the modify command share: its state (the frame, the
// selection, the drawings its operations can go back to) and the routines
// they call on one another.

#include "commands/modify/placement.h"
#include "frame/frame.h"
#include "geometry/snap_point.h"

#include <vector>

namespace quelmar {

// Fault-log locations of the modify command's steps.
namespace modifyLocation {
inline constexpr int16 setUp = 1100;
inline constexpr int16 select = 1110;
inline constexpr int16 erase = 1120;
inline constexpr int16 move = 1130;
inline constexpr int16 copy = 1140;
inline constexpr int16 rotate = 1150;
inline constexpr int16 mirror = 1160;
inline constexpr int16 scale = 1170;
inline constexpr int16 trim = 1175;
inline constexpr int16 extend = 1180;
inline constexpr int16 settings = 1185;
inline constexpr int16 exit = 1190;
} // namespace modifyLocation

// The drawing rows as they were before an operation, for F6.
struct KeptDrawing {
    int16 entityCount = 0;
    std::vector<EntityRow> rows; // rows 10 .. entityCount - 1
};

// How a point question ended.
enum class PointAnswer { point, ended, stepBack, left, takenBack };

struct Modify {
    explicit Modify(Session& session) : s(session) {}

    Session& s;
    Frame frame;
    std::vector<int> selected; // first rows of the selected entities, in the order taken
    bool ended = false;        // F2 ended the question
    bool takeBackAsked = false;
    std::vector<KeptDrawing> kept; // one for each operation of this run
    // The rubber figure: the selection placed by the move from `base` to the cursor.
    Point base;
};

// The prompt of a step, its label and location, and one point. The point is
// the cursor's when the answer is PointAnswer::point.
PointAnswer askPoint(Modify& m, const text& label, int16 location, const text& prompt);
void functionKey(Modify& m, int16 scan);

// The selection: picks and windows until F2. False when the user left, took
// an operation back, or ended it with nothing selected after the refusal sound;
// with noneAllowed, F2 ends an empty selection too.
bool selectEntities(Modify& m, const text& what, bool noneAllowed = false);
void showSelected(Modify& m, int row);
void showUnselected(Modify& m, int row);
void dropSelection(Modify& m);
// The entities of rows first .. end - 1 that lie inside the window from
// `from` to `to` (to the right of from), or that touch it (to the left).
std::vector<int> entitiesInWindow(const CommonBlock& c, Point from, Point to);

// Operations: each is one step of the host's Undo and of F6.
void beginOperation(Modify& m);
void takeBackOperation(Modify& m);
// The selection placed in its rows, or a message and nothing changed.
bool placeSelection(Modify& m, const Similarity& p);
// Copies of the selection placed after the drawing, or a message and nothing
// changed when one is refused or they do not fit.
bool copySelection(Modify& m, const Similarity& p);
void refusePlacement(Modify& m, PlaceRefusal why);

// The edges that trim and extend cut or stop at: the lines, arcs and circles
// selected, shown as selected until the function ends; none selected stands
// for every one shown.
struct Edges {
    std::vector<int> rows;
};
// False when the user left or took an operation back.
bool chooseEdges(Modify& m, const text& what, Edges& edges);
void releaseEdges(Modify& m, const Edges& edges);
// The crossings of the element at `row` (first) with each edge (second) but itself.
std::vector<ElementCrossing> crossingsWithEdges(const Modify& m, const Edges& edges, int row);
// Picks of a line, arc or circle, each passed to `apply` with the point
// digitized, until F2 or the user leaves; F6 takes back the last one.
void pickTargets(Modify& m, const Edges& edges, const text& label, int16 location,
                 const text& prompt, const std::function<void(int row, PrecisePoint at)>& apply);
// The rows of a changed line, arc or circle in place of the entity at `row`:
// the first replaces it, the others go after the drawing (a message and
// nothing changed when they do not fit), none erases it. One operation.
bool replaceEntity(Modify& m, const Edges& edges, int row, const std::vector<EntityRow>& rows,
                   int sizeEach);

void eraseEntities(Modify& m);
void moveEntities(Modify& m);
void copyEntities(Modify& m);
void rotateEntities(Modify& m);
void mirrorEntities(Modify& m);
void scaleEntities(Modify& m);
void trimEntities(Modify& m);
void extendEntities(Modify& m);
void modifySettings(Modify& m);

} // namespace quelmar
