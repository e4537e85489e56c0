// The outlines of contours given straight in the work tables: corner points
// worked out by hand for a rectangle, an L and a circle, and over a table of
// contours the property that following a contour the other way round gives the
// same two outlines with their roles exchanged.

#include "commands/outline/outline_build.h"

#include "geometry/offset_geometry.h"
#include "platform/host/installation.h"
#include "state/attribute_word.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace quelmar {
namespace {

constexpr double pi = 3.14159265358979323846;
constexpr real32 pointTolerance = 0.001f;

struct Element {
    int16 row;
    bool isArc;
    bool reversed;
};

// A drawing and the contour over it, the way the tracing leaves them.
struct ContourDrawing {
    CommonBlock block = newInstallationBlock();
    std::vector<Element> contour;
    bool closed = false;

    int16 addLine(Point a, Point b, bool reversed = false) {
        const int16 row = block.entityCount;
        EntityTable& t = block.entities;
        t.setWord(row, 1, packAttributes({entityClass::line, 1, 1, 1, 0, 1}));
        t.setReal(row, 2, a.x);
        t.setReal(row, 3, a.y);
        t.setReal(row, 4, b.x);
        t.setReal(row, 5, b.y);
        block.entityCount = static_cast<int16>(row + 1);
        contour.push_back({row, false, reversed});
        return row;
    }

    int16 addArc(Point centre, real32 radius, real32 a1, real32 a2, bool reversed = false) {
        const int16 row = block.entityCount;
        EntityTable& t = block.entities;
        const auto at = [&](real32 degrees, int r, int column) {
            t.setReal(r, column,
                      static_cast<real32>(centre.x + radius * std::cos(degrees * pi / 180)));
            t.setReal(r, column + 1,
                      static_cast<real32>(centre.y + radius * std::sin(degrees * pi / 180)));
        };
        t.setWord(row, 1, packAttributes({entityClass::arc, 1, 1, 1, 0, 2}));
        at(a1, row, 2);
        at(a2, row, 4);
        t.setWord(row + 1, 1, packAngleWord(a1, a2));
        t.setReal(row + 1, 2, centre.x);
        t.setReal(row + 1, 3, centre.y);
        at(a1, row + 1, 4);
        block.entityCount = static_cast<int16>(row + 2);
        contour.push_back({row, true, reversed});
        return row;
    }

    // The contour into the work tables, in the given order.
    TracedContour trace(const std::vector<Element>& elements) {
        TracedContour traced;
        for (const Element& e : elements) {
            traced.count = static_cast<int16>(traced.count + 1);
            block.contourElements(traced.count) = static_cast<real32>(e.isArc ? -e.row : e.row);
            block.contourReversed(traced.count) = e.reversed ? 1.0f : 0.0f;
            block.contourRows(traced.count) = e.row;
            traced.rowCount = static_cast<int16>(traced.rowCount + (e.isArc ? 2 : 1));
        }
        traced.closed = closed;
        return traced;
    }

    // The same contour followed the other way round.
    std::vector<Element> backwards() const {
        std::vector<Element> reversed(contour.rbegin(), contour.rend());
        for (Element& e : reversed) {
            e.reversed = !e.reversed;
        }
        return reversed;
    }
};

struct Shape {
    bool isArc = false;
    Point start, end;
    Point centre;
    int byte2 = 0;
    AngleWord angles;
};

using OutlineShapes = std::vector<Shape>;

Point pointAt(const EntityTable& t, int row, int column) {
    return {t.real(row, column), t.real(row, column + 1)};
}

OutlineShapes shapesOf(const CommonBlock& c, const OutlineSide& side) {
    OutlineShapes shapes;
    for (const int16 row : outlineRows(c.entities, side)) {
        const Cell& word = c.entities.word(row, 1);
        Shape s;
        s.isArc = decodeAttributes(word).entityClass == entityClass::arc;
        s.start = pointAt(c.entities, row, 2);
        s.end = pointAt(c.entities, row, 4);
        s.byte2 = word[2];
        if (s.isArc) {
            s.centre = pointAt(c.entities, row + 1, 2);
            s.angles = decodeAngleWord(c.entities.word(row + 1, 1));
        }
        shapes.push_back(s);
    }
    return shapes;
}

// Builds and joins both outlines; outline 1 first.
std::array<OutlineShapes, 2> outlinesOf(ContourDrawing& d, const std::vector<Element>& order,
                                        real32 gap) {
    d.block.outlineGap = gap;
    const TracedContour traced = d.trace(order);
    OutlineBlock block;
    EXPECT_TRUE(buildOutlines(d.block, traced, block));
    EXPECT_EQ(block.firstRow, d.block.entityCount);
    EXPECT_EQ(block.rows, 2 * traced.rowCount);
    for (OutlineSide& side : block.sides) {
        joinOutline(d.block, side, traced.closed);
    }
    return {shapesOf(d.block, block.sides[0]), shapesOf(d.block, block.sides[1])};
}

::testing::AssertionResult near(Point got, Point want, real32 tolerance = pointTolerance) {
    if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << got.x << ", " << got.y << ") is not (" << want.x << ", " << want.y << ")";
}

void expectLines(const OutlineShapes& got, const std::vector<Segment>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_FALSE(got[k].isArc);
        EXPECT_TRUE(near(got[k].start, stored(want[k].start))) << "start of element " << k + 1;
        EXPECT_TRUE(near(got[k].end, stored(want[k].end))) << "end of element " << k + 1;
    }
}

// A line too short for its length to be told from none (its square is 0 in
// a real32) has no counterpart, as one of no length at all has none.
TEST(OutlineBuild, ALineOfNoMeasurableLengthHasNoCounterpart) {
    for (const real32 length : {0.0f, 1e-23f}) {
        SCOPED_TRACE(length);
        ContourDrawing d;
        d.addLine({0, 0}, {length, 0});
        const auto outlines = outlinesOf(d, d.contour, 5);
        EXPECT_TRUE(outlines[0].empty());
        EXPECT_TRUE(outlines[1].empty());
    }
}

TEST(OutlineBuild, ClosedRectangleGivesOneRectangleOutsideAndOneInside) {
    ContourDrawing d;
    d.addLine({10, 10}, {110, 10});
    d.addLine({110, 10}, {110, 60});
    d.addLine({110, 60}, {10, 60});
    d.addLine({10, 60}, {10, 10});
    d.closed = true;
    const auto outlines = outlinesOf(d, d.contour, 5);
    expectLines(
        outlines[0],
        {{{5, 5}, {115, 5}}, {{115, 5}, {115, 65}}, {{115, 65}, {5, 65}}, {{5, 65}, {5, 5}}});
    expectLines(outlines[1], {{{15, 15}, {105, 15}},
                              {{105, 15}, {105, 55}},
                              {{105, 55}, {15, 55}},
                              {{15, 55}, {15, 15}}});
}

TEST(OutlineBuild, OpenLMeetsAtOneCornerAndKeepsItsFreeEnds) {
    ContourDrawing d;
    d.addLine({10, 10}, {60, 10});
    d.addLine({60, 10}, {60, 50});
    const auto outlines = outlinesOf(d, d.contour, 5);
    expectLines(outlines[0], {{{10, 5}, {65, 5}}, {{65, 5}, {65, 50}}});
    expectLines(outlines[1], {{{10, 15}, {55, 15}}, {{55, 15}, {55, 50}}});
}

TEST(OutlineBuild, LineAgainstItsDirectionIsStoredFromItsEnd) {
    ContourDrawing d;
    d.addLine({60, 10}, {10, 10}, true);
    const auto outlines = outlinesOf(d, d.contour, 5);
    // Passed from (10, 10) towards (60, 10): right is south.
    expectLines(outlines[0], {{{10, 5}, {60, 5}}});
    expectLines(outlines[1], {{{10, 15}, {60, 15}}});
}

struct CircleCase {
    const char* name;
    real32 gap;
    std::vector<real32> radii; // of outline 1, then outline 2 when it has one
};

class OutlineCircleTest : public ::testing::TestWithParam<CircleCase> {};

TEST_P(OutlineCircleTest, GivesConcentricCirclesOrLeavesTheInnerOneOut) {
    const CircleCase& c = GetParam();
    ContourDrawing d;
    d.addArc({100, 100}, 10, 0, 360);
    d.closed = true;
    const auto outlines = outlinesOf(d, d.contour, c.gap);
    for (std::size_t side = 0; side < 2; ++side) {
        if (side >= c.radii.size()) {
            EXPECT_TRUE(outlines[side].empty()) << "outline " << side + 1;
            continue;
        }
        ASSERT_EQ(outlines[side].size(), 1u) << "outline " << side + 1;
        const Shape& circle = outlines[side][0];
        EXPECT_TRUE(circle.isArc);
        EXPECT_TRUE(near(circle.start, {100 + c.radii[side], 100}));
        EXPECT_EQ(circle.end.x, circle.start.x);
        EXPECT_EQ(circle.end.y, circle.start.y);
        EXPECT_EQ(circle.angles.startDegrees, 0);
        EXPECT_EQ(circle.angles.endDegrees, 360);
    }
}

INSTANTIATE_TEST_SUITE_P(Gaps, OutlineCircleTest,
                         ::testing::Values(CircleCase{"gap2", 2, {12, 8}},
                                           CircleCase{"gap10", 10, {20}},
                                           CircleCase{"gap12", 12, {22}}),
                         [](const ::testing::TestParamInfo<CircleCase>& i) {
                             return std::string(i.param.name);
                         });

struct ContourCase {
    const char* name;
    void (*draw)(ContourDrawing&);
    real32 gap;
    real32 pointTolerance = 0.001f;  // mm
    real32 angleTolerance = 0.1001f; // degrees: one tenth, as the angle word stores them
};

// Where a line meets a circle it touches, its two candidates merge and the
// rounding of the distance to the centre against the radius moves the meeting
// point along the line by up to the root of twice the radius times that
// rounding, some hundredths of a millimetre; followed the other way round the
// rounding falls differently.
constexpr real32 tangentPointTolerance = 0.1f, tangentAngleTolerance = 0.25f;

void rectangle(ContourDrawing& d) {
    d.addLine({10, 10}, {110, 10});
    d.addLine({110, 10}, {110, 60});
    d.addLine({110, 60}, {10, 60});
    d.addLine({10, 60}, {10, 10});
    d.closed = true;
}

void circle(ContourDrawing& d) {
    d.addArc({200, 200}, 10, 0, 360);
    d.closed = true;
}

void lShape(ContourDrawing& d) {
    d.addLine({10, 10}, {60, 10});
    d.addLine({60, 10}, {60, 50});
}

// Corners between lines and arcs, one arc passed forwards and one backwards:
// east along a line, down into three quarters of a circle counter-clockwise,
// north along a line, west into three quarters of a circle clockwise, east
// along a line.
void arcsAndLines(ContourDrawing& d) {
    d.addLine({100, 100}, {150, 100});
    d.addArc({160, 100}, 10, 180, 90);
    d.addLine({160, 110}, {160, 160});
    d.addArc({160, 185}, 25, 0, 270, true);
    d.addLine({185, 185}, {235, 185});
}

// Two quarter circles meeting at a corner; with a gap of 4 their inner
// counterparts no longer meet.
void twoArcs(ContourDrawing& d) {
    d.addArc({100, 100}, 10, 270, 0);
    d.addArc({110, 110}, 10, 270, 0);
}

// Two lines and two half circles, closed.
void stadium(ContourDrawing& d) {
    d.addLine({100, 300}, {200, 300});
    d.addArc({200, 320}, 20, 270, 90);
    d.addLine({200, 340}, {100, 340});
    d.addArc({100, 320}, 20, 90, 270);
    d.closed = true;
}

class OutlineReversalTest : public ::testing::TestWithParam<ContourCase> {};

TEST_P(OutlineReversalTest, TheOtherWayRoundExchangesTheOutlines) {
    const ContourCase& c = GetParam();
    ContourDrawing forwardDrawing, backwardDrawing;
    c.draw(forwardDrawing);
    c.draw(backwardDrawing);
    const auto forward = outlinesOf(forwardDrawing, forwardDrawing.contour, c.gap);
    const auto backward = outlinesOf(backwardDrawing, backwardDrawing.backwards(), c.gap);
    for (std::size_t side = 0; side < 2; ++side) {
        const OutlineShapes& f = forward[side];
        const OutlineShapes& b = backward[1 - side];
        ASSERT_EQ(f.size(), b.size()) << "outline " << side + 1;
        for (std::size_t k = 0; k < f.size(); ++k) {
            const Shape& one = f[k];
            const Shape& other = b[f.size() - 1 - k];
            SCOPED_TRACE("outline " + std::to_string(side + 1) + ", element " +
                         std::to_string(k + 1));
            ASSERT_EQ(one.isArc, other.isArc);
            if (one.isArc) {
                // The same counter-clockwise arc, passed the other way.
                EXPECT_TRUE(near(one.start, other.start, c.pointTolerance));
                EXPECT_TRUE(near(one.end, other.end, c.pointTolerance));
                EXPECT_TRUE(near(one.centre, other.centre));
                EXPECT_EQ(one.byte2, 1 - other.byte2);
                EXPECT_NEAR(one.angles.startDegrees, other.angles.startDegrees, c.angleTolerance);
                EXPECT_NEAR(one.angles.endDegrees, other.angles.endDegrees, c.angleTolerance);
            } else {
                EXPECT_TRUE(near(one.start, other.end, c.pointTolerance));
                EXPECT_TRUE(near(one.end, other.start, c.pointTolerance));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Contours, OutlineReversalTest,
    ::testing::Values(ContourCase{"closedRectangle", rectangle, 5},
                      ContourCase{"circle", circle, 2},
                      ContourCase{"circleInnerVanishes", circle, 10},
                      ContourCase{"openL", lShape, 5}, ContourCase{"arcsAndLines", arcsAndLines, 3},
                      ContourCase{"arcsAndLinesWideGap", arcsAndLines, 20},
                      ContourCase{"twoArcsMeeting", twoArcs, 2},
                      ContourCase{"twoArcsApartInside", twoArcs, 4},
                      ContourCase{"stadiumOfTangentJoints", stadium, 5, tangentPointTolerance,
                                  tangentAngleTolerance}),
    [](const ::testing::TestParamInfo<ContourCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace quelmar
