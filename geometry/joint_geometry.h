#pragma once
// Where two neighbouring elements of an outline meet: the point that a joint
// moves the end of the first element and the start of the second to. Lines are
// taken as infinite, arcs as their whole circles; of two candidates the one
// nearest in angle to the arc end being moved is taken.

#include "geometry/plane_geometry.h"

namespace quelmar {

// The angle between two directions, 0..180 degrees.
double angularDistance(double aDegrees, double bDegrees);

// Of the two candidates, the one whose direction from the centre is nearest in
// angle to the given direction; the first on a tie.
PrecisePoint nearestInAngle(const CandidatePair& candidates, PrecisePoint centre, double degrees,
                            real32 piValue);

// One element at a joint: a line through start and end, or an arc with its
// centre, radius, start and end points, its sweep (counter-clockwise from
// startDegrees to endDegrees) and the angle of its end that the joint moves.
struct JointElement {
    bool isArc = false;
    PrecisePoint start, end;
    PrecisePoint centre;
    double radius = 0;
    double startDegrees = 0, endDegrees = 0;
    double movingDegrees = 0;
};

// The meeting point of the first element's end and the second element's start:
// two lines at their crossing (none when parallel, off the sheet 0..limitX,
// 0..limitY, or at the origin); a line and an arc, or two arcs, at the candidate
// nearest in angle to the moved end of the arc (of the first arc, for two arcs),
// about that arc's centre. Of two candidates equally near, the one within the
// arc's sweep is taken when only one is.
Crossing jointPoint(const JointElement& first, const JointElement& second, double limitX,
                    double limitY, real32 piValue);

} // namespace quelmar
