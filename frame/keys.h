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

// How far from the cursor the N key and the other snaps look: the window's
// width in engine units / (engineScale x 50).
real32 snapRadius(Session& s);
struct SnapHit {
    Point point;
    double distance = 0; // from the cursor
};
// The point that the snap of a letter of snapLetters finds around the cursor
// within the radius: N the nearest node (one on the cursor itself counts as
// none), the others the object snaps from the frame's last point.
std::optional<SnapHit> snapOfLetter(Session& s, const Frame& f, char letter, real32 radius);
// What the running snap finds around the cursor: of its set, the nearest point,
// the first snap in snapLetters of equals; nothing when it is off.
std::optional<SnapHit> runningSnapPoint(Session& s, const Frame& f);
// The working point moved to a snapped point as the N key moves it, and marked.
void moveToSnap(Session& s, Frame& f, Point at);
// T: the next key chooses a snap; the prompt line names the choices.
bool snapChoiceKey(Session& s, Frame& f);
// The key after T: a snap letter snaps the working point (soundSnap) or, finding
// nothing, plays soundRefuse; any other key only plays soundRefuse.
bool takeSnapChoice(Session& s, Frame& f, bool extended, char key);
// Q: the running snap on or off.
bool runningSnapKey(Session& s, Frame& f);

// Moves the working point by a typed value on one axis; false when the engine
// value would leave the 16-bit range (the move is then refused).
bool moveWorkingPoint(Session& s, Frame& f, char axis, const text& answer);

// Working point to the centre of a window given in engine units.
void centreWorkingPoint(Session& s, Frame& f, int16 xMin, int16 yMin, int16 xMax, int16 yMax);

} // namespace quelmar
