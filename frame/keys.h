#pragma once
// The keys of the point-input loop. Each handler returns whether the key ends
// with the cursor copy (the cursor taken from the working point).

#include "frame/frame.h"

namespace quelmar {

bool arrowKey(Session& s, Frame& f, int16 scan);
bool digitKey(Session& s, Frame& f, char digit);
bool letterKey(Session& s, Frame& f, char letter);

bool coordinateKey(Session& s, Frame& f, char axis);
bool angleKey(Session& s, Frame& f);
bool lengthKey(Session& s, Frame& f);
bool incrementKey(Session& s, Frame& f);
bool gridKey(Session& s, Frame& f);
bool windowRecallKey(Session& s, Frame& f);
// Snaps the working point to the nearest node around the cursor, as the N key does.
void snapToNearestNode(Session& s, Frame& f);

// Moves the working point by a typed value on one axis; false when the engine
// value would leave the 16-bit range (the move is then refused).
bool moveWorkingPoint(Session& s, Frame& f, char axis, const text& answer);

// Working point to the centre of a window given in engine units.
void centreWorkingPoint(Session& s, Frame& f, int16 xMin, int16 yMin, int16 xMax, int16 yMax);

} // namespace quelmar
