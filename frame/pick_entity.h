#pragma once
// The entity pick: the user points near an entity of a class and presses button
// 1; the nearest entity of that class in the drawing is picked.

#include "frame/frame.h"
#include "geometry/entity_search.h"

namespace quelmar {

// One hundredth of the visible window's width, in millimetres: how near a
// digitized point must come to what it picks.
real32 pickBoxHalfSize(Session& s);

// Runs the point input once. When the user left or stepped back, nothing is
// searched and `picked` keeps what it held (callers test the frame's flags
// first). Otherwise rows 10 .. endRow - 1 are searched around the cursor, with
// lines found within a box of one hundredth of the window's width and arcs within
// arcTolerance (mm) outside their circle; `picked` gets the result.
// The class is read once the point is digitized, so that a key of the cursor
// loop may change it (OFSLINE's F8 switches between lines and arcs).
// A command with a point input of its own passes it; the frame's getPoint otherwise.
void pickEntity(Session& s, Frame& f, const int16& pickClass, real32 arcTolerance, int16 endRow,
                EntityPick& picked, const std::function<void()>& pointInput = {});

} // namespace quelmar
