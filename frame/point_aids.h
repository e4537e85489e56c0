#pragma once
// The aids that a program's point-input variant adds to the frame's loop (see
// PointInputVariant in frame/frame.h).

#include "frame/frame.h"

namespace quelmar {

// Button 1 in cursor mode 2: the nearest node within |cursorIncrement| x 20 mm
// becomes the cursor and the working point; soundSnap plays either way.
void snapOnPress(Session& s, Frame& f);
// The cursor held horizontal or vertical from the anchor.
void holdOrtho(Session& s, Frame& f);
// The cursor kept within 0 .. cursorLimitX and 0 .. cursorLimitY.
void keepWithinCursorLimits(Session& s);

} // namespace quelmar
