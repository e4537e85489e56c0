#pragma once
// What the three fillet programs share: the frame and the candidate rows of a
// fillet, and the routines that store, draw, choose, keep and remove candidate
// arcs, finish the picked elements, and ask the fillet settings.

#include "commands/fillet/fillet_arc.h"
#include "frame/frame.h"
#include "geometry/touching_circles.h"
#include "state/entity_rows.h"

#include <functional>
#include <optional>
#include <vector>

namespace quelmar {

// Fault-log locations of the fillet programs' steps.
namespace filletLocation {
inline constexpr int16 setUp = 600;
inline constexpr int16 firstElement = 610;
inline constexpr int16 secondElement = 620;
inline constexpr int16 candidates = 630;
inline constexpr int16 choose = 640;
inline constexpr int16 settings = 660;
inline constexpr int16 exit = 690;
} // namespace filletLocation

// Working rows, counted from scratchBase.
namespace workingRow {
inline constexpr int firstRecord = 20;         // the candidate records
inline constexpr int clearedAfterRecords = 30; // RNDCC clears its records up to here
} // namespace workingRow

// A candidate as the making found it: the arc, and where it touches the first
// and the second element (the record's columns 2, 3 and 4, 5).
struct Candidate {
    FilletArc arc;
    PrecisePoint touchFirst, touchSecond;
};

// The candidate picked: its record's row of the arc and touch points, as
// stored.
struct ChosenCandidate {
    int16 row = 0;
    Point touchFirst, touchSecond;
};

// An arc or circle picked for a fillet, decoded as it was drawn.
struct PickedArc {
    int16 row = 0;
    ArcEntity entity;
    Arc circle; // centre, radius, start and end as the intersections take them
};

// The picked arc as an element that a fillet touches: its circle and its sweep.
inline ArcElement elementOf(const PickedArc& arc) {
    return {arc.circle, arc.entity.angles.startDegrees, arc.entity.angles.endDegrees};
}

// How one program asks for the candidate wanted and refuses a point near none.
struct Refusal {
    bool message = false; // the text also as a message
    bool pause = false;   // half a second after the sound
};
struct ChoiceStyle {
    text prompt = {};
    bool toleranceFromWindow = false; // otherwise 10 x |cursorIncrement|
    bool clearClassMergeBeforeSearch = false;
    Refusal notFound = {}, invalid = {};
    text question = {};
    char emptyAnswer = 'T';
};

struct Fillet {
    Fillet(Session& session, int records) : s(session), recordCount(records) {}

    Session& s;
    Frame frame;
    int recordCount;                // 4 for RNDSS, 8 for RNDCS and RNDCC
    int16 firstNewRow = 0;          // F: entityCount when the candidates were made
    int16 lastArcRow = 0;           // Z: the last candidate arc
    bool withinCursorLimits = true; // RNDCC's points may leave the cursor limits
    std::function<void()> undo;     // F6, RNDSS only
};

// Set-up and keys.
// The menu bar, temporary drawing, the grid steps as cursor steps in grid mode,
// the function keys and the point input.
void setUpFilletFrame(Fillet& f);
// RNDCS and RNDCC: one function, a fillet a pass, until the user leaves; the set-up
// hands the working pen to the engine and sets up the fillet frame.
[[noreturn]] void runArcFilletProgram(Fillet& f, const text& moduleName,
                                      const std::function<void(Fillet&)>& filletOnce);
void filletSettings(Fillet& f);
void radiusPrompt(Fillet& f);
// The first step of a fillet, or a later one whose ortho and lock aids start
// from the point digitized before.
void startStep(Fillet& f, bool first);
// Leaving while a candidate is asked for: the candidates removed, the two
// picked elements drawn again, entityCount back to where the candidates began.
[[noreturn]] void leaveWithCandidates(Fillet& f, const text& step, int16 rowA, int16 rowB,
                                      bool markCursor);

// Picking the elements.
real32 cursorArcTolerance(const CommonBlock& c);
// The row picked, or 0; the caller tests the leave flag first.
int16 pickRow(Fillet& f, int16 pickClass, real32 arcTolerance, bool firstStep);
PickedArc pickedArc(const Fillet& f, int16 row);

// Working rows.
int workingRowAt(const Fillet& f, int offset);
void writeWorkingLine(Fillet& f, int row, const Segment& line);
// Writes the probe circle about the centre into its working rows. The
// intersections take the circle itself (probeCircle), not its rounded rows: a
// tangent read from rounded rows would put the touch point hundredths of a
// millimetre off.
void writeProbeCircle(Fillet& f, int row, PrecisePoint centre, double radius);
void clearRecords(Fillet& f, int lastOffset);
void storeTouch(Fillet& f, int record, int column, PrecisePoint touch);
// Of the two reference points, the one nearer to the first centre (the first
// when equally near) and the other.
std::pair<PrecisePoint, PrecisePoint> referencesFor(PrecisePoint centre, PrecisePoint q1,
                                                    PrecisePoint q2);

// Candidates.
// Unless the working rows from scratchBase lie beyond the drawing, the program
// leaves with the table full before any of them is written.
void makeRoomForWorkingRows(Fillet& f);
// Writes and draws the candidate arcs from entityCount and fills their records;
// when they would not fit, the program leaves with the table full.
void addCandidates(Fillet& f, const std::vector<Candidate>& candidates);
// The candidate wanted, or nothing when the user left.
std::optional<ChosenCandidate> chooseCandidate(Fillet& f, const ChoiceStyle& style, char& answer);
void keepChosen(Fillet& f, int16 chosenRow);
void removeCandidates(Fillet& f);
bool sameCentreExists(const Fillet& f, int16 row);

// Finishing the picked elements.
// The line's row runs from its start to the touch point; a new row with its
// attribute word runs from its former end point to the touch point.
void breakLine(Fillet& f, int16 row, Point touch);
bool splitsArc(const Fillet& f, const PickedArc& arc, Point touch);
// The arc replaced by two arcs that meet at the touch point, unless the touch
// point lies at one of its ends.
void splitArc(Fillet& f, const PickedArc& arc, Point touch);
// Unless `rows` new rows fit, the kept fillet arc is taken away again and the
// program leaves with the table full, the drawing as it was before the fillet.
void makeRoomToFinish(Fillet& f, int rows);

} // namespace quelmar
