// The candidate making of the fillet commands on elements that leave them
// nothing to work with: a line of no length, which the pick never finds but a
// drawing may hold, gives no candidate, with its offset lines left in place.

#include "commands/fillet/arc_fillet.h"
#include "commands/fillet/line_fillet.h"
#include "tests/support/frame_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace quelmar {
namespace {

class FilletCandidatesTest : public ::testing::Test, protected FrameSession {
protected:
    int working(int offset) const { return common.scratchBase + offset; }

    void expectLineRow(int row, Point from, Point to) {
        const LineEntity line = readLine(common.entities, row);
        EXPECT_FLOAT_EQ(line.from.x, from.x) << "row " << row;
        EXPECT_FLOAT_EQ(line.from.y, from.y) << "row " << row;
        EXPECT_FLOAT_EQ(line.to.x, to.x) << "row " << row;
        EXPECT_FLOAT_EQ(line.to.y, to.y) << "row " << row;
    }
};

// The point (150, 125) lies on the offset line at +R of (100, 100) -> (180, 160):
// a probe circle about it would touch the line (its foot (156, 117)) and the
// point's own upright line, but no arc can touch a line of no length.
TEST_F(FilletCandidatesTest, ALineOfNoLengthGivesNoFilletWithAnotherLine) {
    addLine(150, 125, 150, 125);
    addLine(100, 100, 180, 160);
    LineFillet r(session, 4);
    r.line1 = 10;
    r.line2 = 11;
    r.corner = {150, 137.5f};
    EXPECT_TRUE(lineLineCandidates(r).empty());
    EXPECT_EQ(r.fillet.firstNewRow, 12);
    expectLineRow(working(0), {150, 125}, {150, 125});
    expectLineRow(working(1), {150, 125}, {150, 125});
    expectLineRow(working(2), {106, 92}, {186, 152});
    expectLineRow(working(3), {94, 108}, {174, 168});
}

// Random corners: a first line from a far end to the corner V, a second from V
// to its far end, at 15 to 165 degrees to each other, and radii of 1 to 50.
// The one candidate inside the corner is kept and the lines are truncated;
// each line's corner end must lie within 0.0001 mm of the exact touch point,
// at R / tan(half the corner angle) from V along the stored line.
TEST_F(FilletCandidatesTest, TruncatedEndsLieOnTheExactTouchPoints) {
    std::mt19937 random(20240301);
    std::uniform_real_distribution<double> anywhere(150, 450), turn(0, 360), corner(15, 165),
        radii(1, 50);
    constexpr double degree = std::numbers::pi / 180;
    for (int trial = 0; trial < 200; ++trial) {
        common.entityCount = firstDrawingRow;
        const double radius = radii(random);
        const double half = corner(random) * degree / 2;
        const double reach = radius / std::tan(half) + 20; // past the touch point
        const double a = turn(random) * degree, b = a + 2 * half;
        const Point v{static_cast<real32>(anywhere(random)), static_cast<real32>(anywhere(random))};
        const Point far1{storedReal(v.x + reach * std::cos(a)),
                         storedReal(v.y + reach * std::sin(a))};
        const Point far2{storedReal(v.x + reach * std::cos(b)),
                         storedReal(v.y + reach * std::sin(b))};
        addLine(far1.x, far1.y, v.x, v.y);
        addLine(v.x, v.y, far2.x, far2.y);
        common.filletRadius = storedReal(radius);
        LineFillet r(session, 4);
        r.line1 = 10;
        r.line2 = 11;
        r.corner = precise(v);
        const std::vector<Candidate> made = lineLineCandidates(r);
        ASSERT_EQ(made.size(), 1u) << "trial " << trial;
        addCandidates(r.fillet, made);
        keepChosen(r.fillet, r.fillet.firstNewRow);
        finishLines(r,
                    {r.fillet.firstNewRow, stored(made[0].touchFirst), stored(made[0].touchSecond)},
                    'T');

        // The exact construction on the stored points.
        const PrecisePoint corner0 = precise(v);
        const auto unit = [&](Point to) {
            const PrecisePoint p = precise(to);
            const double length = std::hypot(p.x - corner0.x, p.y - corner0.y);
            return PrecisePoint{(p.x - corner0.x) / length, (p.y - corner0.y) / length};
        };
        const PrecisePoint u1 = unit(far1), u2 = unit(far2);
        const double angle = std::acos(u1.x * u2.x + u1.y * u2.y);
        const double along = static_cast<double>(common.filletRadius) / std::tan(angle / 2);
        const LineEntity first = readLine(common.entities, 10);
        const LineEntity second = readLine(common.entities, 11);
        EXPECT_NEAR(first.to.x, corner0.x + along * u1.x, 0.0001) << "trial " << trial;
        EXPECT_NEAR(first.to.y, corner0.y + along * u1.y, 0.0001) << "trial " << trial;
        EXPECT_NEAR(second.from.x, corner0.x + along * u2.x, 0.0001) << "trial " << trial;
        EXPECT_NEAR(second.from.y, corner0.y + along * u2.y, 0.0001) << "trial " << trial;
        EXPECT_EQ(first.from, far1);
        EXPECT_EQ(second.to, far2);
    }
}

class ArcLineCandidatesTest : public FilletCandidatesTest {
protected:
    ArcLineCandidatesTest() {
        // A circle about (200, 200) of radius 20 in rows 10 and 11.
        writeArc(common.entities, 10,
                 {{entityClass::circle, 1, 1, 1, 0, 2},
                  {220, 200},
                  {220, 200},
                  {0, 360},
                  {200, 200},
                  {180, 200}});
        common.entityCount = 12;
    }
};

// The point (200, 160) lies 10 below the offset circle of radius 30: a probe
// circle about (200, 170) would hold the point and touch the circle at
// (200, 180), but no arc can touch a line of no length.
TEST_F(ArcLineCandidatesTest, ALineOfNoLengthGivesNoFillet) {
    addLine(200, 160, 200, 160);
    Fillet f(session, 8);
    const PickedArc arc = pickedArc(f, 10);
    const LineEntity line = readLine(common.entities, 12);
    // A line of no length points straight up, through the circle.
    const std::optional<ReferencePoints> references = lineArcReferences(f, arc, line);
    ASSERT_TRUE(references.has_value());
    EXPECT_TRUE(arcLineCandidates(f, arc, line, *references).empty());
    expectLineRow(working(0), {200, 160}, {200, 160});
    expectLineRow(working(1), {200, 160}, {200, 160});
}

TEST_F(ArcLineCandidatesTest, ALineOfNoLengthBesideTheCircleHasNoReferencePoint) {
    addLine(170, 200, 170, 200);
    Fillet f(session, 8);
    EXPECT_FALSE(lineArcReferences(f, pickedArc(f, 10), readLine(common.entities, 12)));
}

} // namespace
} // namespace quelmar
