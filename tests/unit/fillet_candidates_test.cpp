// The candidate making of the fillet commands on elements that leave them
// nothing to work with: a line of no length, which the pick never finds but a
// drawing may hold, gives no candidate, with its offset lines left in place.

#include "commands/fillet/arc_fillet.h"
#include "commands/fillet/line_fillet.h"
#include "tests/support/frame_session.h"

#include <gtest/gtest.h>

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
