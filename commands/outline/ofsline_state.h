#pragma once
// What the files of the outline command share: its state (the frame, the
// class being picked, the contour traced and its outlines, the decision
// flags) and the routines they call on one another.

#include "commands/outline/contour_trace.h"
#include "frame/draw_entity.h"
#include "frame/frame.h"
#include "geometry/entity_search.h"

#include <vector>

namespace quelmar {

// Fault-log locations of the outline command's steps.
namespace ofslineLocation {
inline constexpr int16 setUp = 400;
inline constexpr int16 startBoundary = 410;
inline constexpr int16 boundaryFound = 430;
inline constexpr int16 acceptOrDelete = 440;
inline constexpr int16 exitBeforeAccept = 450;
inline constexpr int16 exit = 490;
} // namespace ofslineLocation

// How long a mode change or a blink is shown.
inline constexpr real32 modeMessageSeconds = 0.5f;

namespace pickClassOf {
inline constexpr int16 line = 1;
inline constexpr int16 arc = 2; // classes 2 to 4, with arcClassMerge set
} // namespace pickClassOf

// Where a pick is made: F6 removes accepted outlines only at the first pick of
// a contour, since a traced contour may run along them.
enum class PickStep { firstElement, boundary, deletion };

struct Ofsline {
    explicit Ofsline(Session& session) : s(session) {}

    Session& s;
    Frame frame;
    int16 runFirstRow = 0; // entityCount when the command started
    int16 pickClass = pickClassOf::line;
    PickStep pickStep = PickStep::firstElement;
    EntityPick picked;
    ContourWalk walk;
    std::vector<Point> crosses; // drawn by the walk of the current contour
    OutlineBlock outlines;
    bool outlinesDiscarded = false;
    bool sourceMarked = false; // the source contour goes when the contour is finished
    // The outlines accepted last, which F6 may remove; no rows when there are none.
    int16 acceptedFirstRow = 0;
    int16 acceptedRows = 0;
};

// The run and the keys while picking.
void contourCommand(Ofsline& o);
void functionKey(Ofsline& o, int16 scan);
void showPickPrompt(Ofsline& o);
// The class picked from now on, told by its sound and prompt.
void choosePickClass(Ofsline& o, int16 pickClass);
int16 blinkingPick(Ofsline& o, PickStep step, int16 endRow);
void leaveCommand(Ofsline& o);

// Tracing with what it shows.
TraceOutcome walkContour(Ofsline& o, int16 picked);
void removeTracingMarkers(Ofsline& o);

// Building, deciding and finishing.
void buildAndDecide(Ofsline& o);
void deletePick(Ofsline& o);
void abortOutlines(Ofsline& o);
void discardOutlines(Ofsline& o);
void eraseRows(Ofsline& o, int firstRow, int lastRow);
void clearEntity(EntityTable& table, int16 row);
void drawSourceContour(Ofsline& o, int16 mode);
void clearSourceContour(Ofsline& o);

// Settings.
void settingsDialog(Ofsline& o);
void gapPrompt(Ofsline& o);

} // namespace quelmar
