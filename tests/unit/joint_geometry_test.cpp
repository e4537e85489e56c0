// The joints of an outline over tables of cases worked out by hand: where two
// lines, a line and an arc, or two arcs meet, and which of two candidates is
// taken.

#include "geometry/joint_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quelmar {
namespace {

// The tables check the geometry that joins neighbouring elements of an outline, from the folded
// difference of two angles, through the choice between two candidate points, to the joint itself.
// Each step builds on the one before: a line or circle can cut a circle twice, and the candidate
// nearest in angle to the arc's moved end is wanted. Small builders make the elements so that an
// arc's end points agree with its angles. Every case carries its expected answer, worked out by
// hand.
constexpr real32 piValue = 3.141593f; // as the host sets it
// Far above the rounding of a real32 near 100, which is below 0.00001, and far below the distance
// between any two candidates in the tables.
constexpr real32 pointTolerance = 0.001f;
// The limits of the sheet: a crossing beyond them counts as not found, as (900, 10) does in
// lineLineOffTheSheet.
constexpr real32 sheetX = 800, sheetY = 570;

template <class Case> std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

struct DistanceCase {
    const char* name;
    real32 a, b, want;
};

class AngularDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

// Differences above 180 are taken from 360: 10 and 350 differ by 340, which folds to 20, and 0 and
// 181 give 179. Exactly 180 stays as it is.
TEST_P(AngularDistanceTest, FoldsTheDifferenceIntoHalfATurn) {
    const DistanceCase& c = GetParam();
    EXPECT_DOUBLE_EQ(angularDistance(c.a, c.b), c.want);
    EXPECT_DOUBLE_EQ(angularDistance(c.b, c.a), c.want) << "either way round";
}

INSTANTIATE_TEST_SUITE_P(Angles, AngularDistanceTest,
                         ::testing::Values(DistanceCase{"plain", 90, 45, 45},
                                           DistanceCase{"acrossZero", 10, 350, 20},
                                           DistanceCase{"halfTurn", 0, 180, 180},
                                           DistanceCase{"justOverHalf", 0, 181, 179},
                                           DistanceCase{"same", 123, 123, 0}),
                         caseName<DistanceCase>);

struct NearestCase {
    const char* name;
    real32 degrees;
    bool wantFirst;
};

class NearestInAngleTest : public ::testing::TestWithParam<NearestCase> {};

// Candidates east (0 degrees) and north-west (135 degrees) of (100, 100).
TEST_P(NearestInAngleTest, TakesTheCandidateNearestTheDirection) {
    const NearestCase& c = GetParam();
    // From the centre the second candidate lies 10 to the left and 10 up, hence its 135 degrees.
    // Their distances from the centre differ, which must not matter, as only the direction counts.
    const CandidatePair pair{true, {110, 100}, {90, 110}};
    const PrecisePoint got = nearestInAngle(pair, {100, 100}, c.degrees, piValue);
    const PrecisePoint want = c.wantFirst ? pair.first : pair.second;
    // Compared exactly: the chosen candidate has to come back unchanged, not worked out again from
    // its angle.
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
}

// Worked out: 300 is 60 from the first and 165 from the second, 200 is 160 and 65, and 67.5 is
// equally far from both, where the first wins.
INSTANTIATE_TEST_SUITE_P(Directions, NearestInAngleTest,
                         ::testing::Values(NearestCase{"nearFirst", 20, true},
                                           NearestCase{"nearSecond", 120, false},
                                           NearestCase{"foldedPastZero", 300, true},
                                           NearestCase{"foldedTowardsSecond", 200, false},
                                           NearestCase{"tieGoesToFirst", 67.5f, true}),
                         caseName<NearestCase>);

JointElement line(PrecisePoint start, PrecisePoint end) {
    JointElement e;
    e.start = start;
    e.end = end;
    return e;
}

// An arc counter-clockwise from startDegrees to endDegrees (a quarter from 0
// to 90 unless told).
JointElement arc(PrecisePoint centre, double radius, double movingDegrees, double startDegrees = 0,
                 double endDegrees = 90) {
    JointElement e;
    e.isArc = true;
    e.centre = centre;
    e.radius = radius;
    // Uses pi in full double precision, not piValue; the difference is far too small to matter
    // within the tolerance.
    const auto at = [&](double degrees) {
        const double radians = degrees * std::acos(-1.0) / 180.0;
        return PrecisePoint{centre.x + radius * std::cos(radians),
                            centre.y + radius * std::sin(radians)};
    };
    e.start = at(startDegrees);
    e.end = at(endDegrees);
    e.startDegrees = startDegrees;
    e.endDegrees = endDegrees;
    // The direction, seen from the centre, of the end that is to be joined. It need not lie
    // between the start and end angles, and it picks one of two crossings.
    e.movingDegrees = movingDegrees;
    return e;
}

struct JointCase {
    const char* name;
    JointElement first, second;
    bool found;
    // Not looked at when found is false, so those cases leave it empty.
    PrecisePoint want;
};

class JointPointTest : public ::testing::TestWithParam<JointCase> {};

TEST_P(JointPointTest, FindsWhereTheTwoElementsMeet) {
    const JointCase& c = GetParam();
    const Crossing q = jointPoint(c.first, c.second, sheetX, sheetY, piValue);
    // Stops the case here, since the point of a crossing that was not found means nothing.
    ASSERT_EQ(q.found, c.found);
    if (c.found) {
        EXPECT_NEAR(q.point.x, c.want.x, pointTolerance);
        EXPECT_NEAR(q.point.y, c.want.y, pointTolerance);
    }
}

// Two circles of radius 10 about (100, 100) and (115, 100) cross at x = 107.5,
// y = 100 +- sqrt(100 - 56.25).
const real32 halfChord = std::sqrt(43.75f);

// Elements are extended to meet: lineLine joins at (60, 10), outside both. The angle outweighs the
// arc's extent: the circle cuts y = 50 at x = 80 and 120, and 180 degrees takes 80 though the arc
// runs from 0 to 90. Only a tie looks at the extent. Between two arcs the first decides: in
// arcArcUpper the second arc's 200 is nearer the lower crossing (221.4 against 138.6), yet the
// first arc's 45 takes the upper.
INSTANTIATE_TEST_SUITE_P(
    Joints, JointPointTest,
    ::testing::Values(
        JointCase{"lineLine", line({10, 10}, {50, 10}), line({60, 20}, {60, 80}), true, {60, 10}},
        JointCase{
            "lineLineParallel", line({10, 10}, {50, 10}), line({10, 20}, {50, 20}), false, {}},
        JointCase{
            "lineLineOffTheSheet", line({10, 10}, {50, 10}), line({900, 20}, {900, 80}), false, {}},
        JointCase{"lineArcNearTheStart",
                  line({10, 50}, {20, 50}),
                  arc({100, 50}, 20, 180),
                  true,
                  {80, 50}},
        JointCase{
            "lineArcFarSide", line({10, 50}, {20, 50}), arc({100, 50}, 20, 10), true, {120, 50}},
        JointCase{"lineArcMissing", line({10, 80}, {20, 80}), arc({100, 50}, 20, 180), false, {}},
        JointCase{
            "arcLineUpper", arc({100, 50}, 20, 90), line({100, 0}, {100, 10}), true, {100, 70}},
        JointCase{
            "arcLineLower", arc({100, 50}, 20, 260), line({100, 0}, {100, 10}), true, {100, 30}},
        // A line through the arc's centre at right angles to the moved end, as
        // where the contour turns straight back: both candidates lie 90 degrees
        // from the end, and the one on the arc is taken whichever comes first.
        JointCase{"arcLineTieUpwardsOnTheArc",
                  arc({100, 50}, 20, 0, 0, 177.5),
                  line({100, 60}, {100, 90}),
                  true,
                  {100, 70}},
        JointCase{"arcLineTieDownwardsOnTheArc",
                  arc({100, 50}, 20, 0, 0, 177.5),
                  line({100, 90}, {100, 60}),
                  true,
                  {100, 70}},
        JointCase{"arcLineTieOnTheLowerArc",
                  arc({100, 50}, 20, 0, 182.5, 360),
                  line({100, 60}, {100, 90}),
                  true,
                  {100, 30}},
        JointCase{"arcLineTieOnAWholeCircleGoesToTheFirst",
                  arc({100, 50}, 20, 0, 0, 360),
                  line({100, 90}, {100, 60}),
                  true,
                  {100, 70}},
        JointCase{"lineArcTieOnTheArc",
                  line({100, 60}, {100, 90}),
                  arc({100, 50}, 20, 180, 0, 177.5),
                  true,
                  {100, 70}},
        JointCase{"arcArcUpper",
                  arc({100, 100}, 10, 45),
                  arc({115, 100}, 10, 200),
                  true,
                  {107.5f, 100 + halfChord}},
        JointCase{"arcArcLower",
                  arc({100, 100}, 10, 320),
                  arc({115, 100}, 10, 200),
                  true,
                  {107.5f, 100 - halfChord}},
        JointCase{"arcArcApart", arc({100, 100}, 10, 0), arc({150, 100}, 10, 180), false, {}}),
    caseName<JointCase>);

} // namespace
} // namespace quelmar
