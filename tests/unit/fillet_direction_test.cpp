// The rules that turn a fillet arc to face its corner and take the shorter way
// round, on arcs of radius 10 about (100, 100) whose directions are exact.

#include "commands/fillet/fillet_arc.h"

#include <gtest/gtest.h>

namespace quelmar {
namespace {

constexpr real32 piValue = 3.141593f;
constexpr PrecisePoint centre{100, 100};

// The point of the circle at a direction of 0, 90, 180 or 270 degrees.
PrecisePoint at(int degrees) {
    switch (degrees) {
    case 0:
        return {110, 100};
    case 90:
        return {100, 110};
    case 180:
        return {90, 100};
    default:
        return {100, 90};
    }
}

FilletArc arcFrom(int startDegrees, int endDegrees) {
    return filletArcBetween(at(startDegrees), at(endDegrees), centre, piValue);
}

void expectRuns(const FilletArc& arc, int startDegrees, int endDegrees) {
    EXPECT_EQ(arc.startTenths, 10 * startDegrees);
    EXPECT_EQ(arc.endTenths, 10 * endDegrees);
    EXPECT_EQ(arc.start.x, at(startDegrees).x);
    EXPECT_EQ(arc.start.y, at(startDegrees).y);
    EXPECT_EQ(arc.end.x, at(endDegrees).x);
    EXPECT_EQ(arc.end.y, at(endDegrees).y);
}

TEST(FilletArcBetween, TakesTheAnglesInTenthsFromTheCentre) {
    const FilletArc arc =
        filletArcBetween({107.0710678f, 107.0710678f}, {100, 90}, centre, piValue);
    EXPECT_EQ(arc.startTenths, 450);
    EXPECT_EQ(arc.endTenths, 2700);
}

TEST(FaceCorner, ExchangesTheEndsWhenTheCornerLiesLeft) {
    FilletArc arc = arcFrom(0, 90);
    faceCorner(arc, {150, 150});
    expectRuns(arc, 0, 90);
    faceCorner(arc, {50, 50});
    expectRuns(arc, 90, 0);
}

TEST(TakeShorterSweep, ExchangesASweepAboveHalfATurn) {
    HalfTurnFlags flags;
    FilletArc quarter = arcFrom(0, 90);
    takeShorterSweep(quarter, flags, piValue);
    expectRuns(quarter, 0, 90);
    FilletArc threeQuarters = arcFrom(90, 0);
    takeShorterSweep(threeQuarters, flags, piValue);
    expectRuns(threeQuarters, 0, 90);
    EXPECT_FALSE(flags.ascending);
    EXPECT_FALSE(flags.descending);
}

TEST(TakeShorterSweep, ExchangesHalfATurnOnlyTheFirstTimePerFlag) {
    HalfTurnFlags flags;
    FilletArc first = arcFrom(0, 180);
    takeShorterSweep(first, flags, piValue);
    expectRuns(first, 180, 0);
    EXPECT_TRUE(flags.ascending);
    FilletArc again = arcFrom(0, 180);
    takeShorterSweep(again, flags, piValue);
    expectRuns(again, 0, 180);
    // a start direction above the end one has a flag of its own
    FilletArc descending = arcFrom(270, 90);
    takeShorterSweep(descending, flags, piValue);
    expectRuns(descending, 90, 270);
    EXPECT_TRUE(flags.descending);
    FilletArc descendingAgain = arcFrom(270, 90);
    takeShorterSweep(descendingAgain, flags, piValue);
    expectRuns(descendingAgain, 270, 90);
}

TEST(ApplyDirectionRule, TakesTheShorterSweepOnlyForAnEnclosingCircle) {
    HalfTurnFlags flags;
    // the corner at (0, 0) lies left of 0 -> 90 degrees: facing it takes the
    // three-quarter arc from 90 to 0 degrees
    FilletArc plain = arcFrom(0, 90);
    applyDirectionRule(plain, {0, 0}, false, flags, piValue);
    expectRuns(plain, 90, 0);
    FilletArc enclosing = arcFrom(0, 90);
    applyDirectionRule(enclosing, {0, 0}, true, flags, piValue);
    expectRuns(enclosing, 0, 90);
}

} // namespace
} // namespace quelmar
