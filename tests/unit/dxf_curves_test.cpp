// The conversion pass on ellipses, splines and hatches in small DXF texts
// (no shift; scale 1 unless a case says otherwise): the lines within 0.01 mm
// of each curve on the sheet, the hatch's boundary as lines and arcs and its
// pattern's lines clipped inside it, and a pattern too dense to draw counted
// in the summary.

#include "commands/dxf/dxf2qlm.h"
#include "commands/dxf/import_convert.h"
#include "commands/dxf/import_summary.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace quelmar {
namespace {

using testing_support::DxfSession;
using testing_support::entitiesSection;

constexpr double pi = std::numbers::pi;

struct Segment {
    double x1, y1, x2, y2;
};

class DxfCurvesTest : public ::testing::Test {
protected:
    void convert(const std::string& groups, double scale = 1) {
        d.putDxf("C.DXF", entitiesSection(groups));
        run.dxfFile = "C:\\DXF\\C.DXF";
        run.drawingName = "C.DXF";
        run.importScale = static_cast<real32>(scale);
        run.scale = scale;
        ConvertFile(run);
    }
    int rowsWritten() const { return d.block.entityCount - 10; }
    // Every row written, each a line.
    std::vector<Segment> lines() const {
        std::vector<Segment> out;
        for (int row = 10; row < d.block.entityCount; ++row) {
            EXPECT_EQ(d.attributes(row).entityClass, entityClass::line) << "row " << row;
            const std::vector<real32> v = d.values(row);
            out.push_back({v[0], v[1], v[2], v[3]});
        }
        return out;
    }

    DxfSession d;
    ImportRun run{d.session};
};

struct EllipseCase {
    const char* name;
    const char* groups; // after the centre (100, 50) and the major axis (40, 0)
    double scale;
    double start, end; // parameters
    double minorY;     // the minor axis, 20 long, along (0, minorY)
};

std::ostream& operator<<(std::ostream& out, const EllipseCase& c) {
    return out << c.name;
}

class DxfEllipseTest : public DxfCurvesTest, public ::testing::WithParamInterface<EllipseCase> {};

// The chain runs from the start parameter's point to the end's, each point
// on the ellipse, and the curve between two points (sampled at its middle
// parameter) within 0.01 mm of their chord on the sheet.
TEST_P(DxfEllipseTest, IsAChainOfLinesWithinAHundredthOfAMillimetre) {
    const EllipseCase c = GetParam();
    convert(std::string("0\nELLIPSE\n8\n3\n62\n1\n10\n100\n20\n50\n11\n40\n21\n0\n40\n0.5\n") +
                c.groups,
            c.scale);
    const std::vector<Segment> chain = lines();
    ASSERT_GE(chain.size(), 8u);
    EXPECT_EQ(d.attributes(10).level, 3);
    EXPECT_EQ(d.attributes(10).pen, 4);
    const auto at = [&](double t) {
        return std::array{c.scale * (100 + 40 * std::cos(t)),
                          c.scale * (50 + 20 * c.minorY * std::sin(t))};
    };
    const double tolerance = 0.01 + 1e-4; // and the rounding of the rows
    double t = c.start;
    const double step = (c.end - c.start) / static_cast<double>(chain.size());
    for (std::size_t i = 0; i < chain.size(); ++i, t += step) {
        const Segment& s = chain[i];
        if (i > 0) {
            EXPECT_EQ(s.x1, chain[i - 1].x2);
            EXPECT_EQ(s.y1, chain[i - 1].y2);
        }
        // Evenly spaced parameters: the chord's middle is the curve's at
        // the middle parameter, less the deviation.
        const auto from = at(t), to = at(t + step), middle = at(t + step / 2);
        EXPECT_NEAR(s.x1, from[0], 1e-3);
        EXPECT_NEAR(s.y1, from[1], 1e-3);
        EXPECT_NEAR(s.x2, to[0], 1e-3);
        EXPECT_NEAR(s.y2, to[1], 1e-3);
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
        const double off =
            std::fabs((middle[0] - s.x1) * dy - (middle[1] - s.y1) * dx) / std::hypot(dx, dy);
        EXPECT_LE(off, tolerance) << "chord " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ellipses, DxfEllipseTest,
    ::testing::Values(EllipseCase{"whole", "", 1, 0, 2 * pi, 1},
                      EllipseCase{"quarter", "41\n0\n42\n1.5707963\n", 1, 0, 1.5707963, 1},
                      EllipseCase{"scaledByThree", "41\n0\n42\n1.5707963\n", 3, 0, 1.5707963, 1},
                      // Seen from below: the minor axis points down.
                      EllipseCase{"turnedOver", "41\n0\n42\n1.5707963\n230\n-1\n", 1, 0, 1.5707963,
                                  -1},
                      // An end before the start goes on past the full turn.
                      EllipseCase{"pastTheFullTurn", "41\n6\n42\n1\n", 1, 6, 1 + 2 * pi, 1},
                      // A whole ellipse written from pi to 3 pi, a little past.
                      EllipseCase{"wholeFromPi", "41\n3.141592653600453\n42\n9.424777960780041\n",
                                  1, 3.141592653600453, 9.424777960780041, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DxfCurvesTest, ALargerScaleTakesMoreChords) {
    const std::string quarter =
        "0\nELLIPSE\n10\n0\n20\n0\n11\n40\n21\n0\n40\n0.5\n41\n0\n42\n1.5\n";
    convert(quarter);
    const int atOne = rowsWritten();
    DxfSession other;
    ImportRun scaled{other.session};
    other.putDxf("C.DXF", entitiesSection(quarter));
    scaled.dxfFile = "C:\\DXF\\C.DXF";
    scaled.drawingName = "C.DXF";
    scaled.scale = 4;
    ConvertFile(scaled);
    // Four times the size, four times the radius: about twice the chords.
    EXPECT_NEAR(other.block.entityCount - 10, 2 * atOne, 2);
}

TEST_F(DxfCurvesTest, ASplineOfControlPointsFollowsItsCurve) {
    // Control points (0, 0), (10, 20), (20, 0), knots 0 0 0 1 1 1: the
    // parabola y = 40 (x / 20) (1 - x / 20) from (0, 0) to (20, 0).
    convert("0\nSPLINE\n8\n2\n71\n2\n72\n6\n73\n3\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n"
            "10\n0\n20\n0\n30\n0\n10\n10\n20\n20\n30\n0\n10\n20\n20\n0\n30\n0\n");
    const std::vector<Segment> chain = lines();
    ASSERT_GE(chain.size(), 8u);
    EXPECT_EQ(d.attributes(10).level, 2);
    EXPECT_DOUBLE_EQ(chain.front().x1, 0);
    EXPECT_DOUBLE_EQ(chain.back().x2, 20);
    EXPECT_DOUBLE_EQ(chain.back().y2, 0);
    for (const Segment& s : chain) {
        EXPECT_NEAR(s.y2, 40 * (s.x2 / 20) * (1 - s.x2 / 20), 1e-4);
        // A parabola's chord strays most at its middle x, by a (dx / 2)^2
        // for y = -a x^2 + ...; here a = 0.1.
        const double half = (s.x2 - s.x1) / 2;
        EXPECT_LE(0.1 * half * half, 0.01 + 1e-5);
    }
}

TEST_F(DxfCurvesTest, ASplineOfFitPointsOnlyPassesThroughThem) {
    convert("0\nSPLINE\n71\n3\n74\n3\n11\n0\n21\n0\n11\n10\n21\n10\n11\n20\n21\n0\n");
    const std::vector<Segment> chain = lines();
    ASSERT_GE(chain.size(), 4u);
    EXPECT_DOUBLE_EQ(chain.front().x1, 0);
    EXPECT_DOUBLE_EQ(chain.back().x2, 20);
    // Symmetric about x = 10, where it reaches (10, 10).
    double highest = 0;
    for (const Segment& s : chain) {
        highest = std::max(highest, static_cast<double>(s.y2));
    }
    EXPECT_NEAR(highest, 10, 0.01);
}

TEST_F(DxfCurvesTest, ASplineWhoseKnotsDoNotFitWritesNothing) {
    convert("0\nSPLINE\n71\n3\n40\n0\n40\n1\n10\n0\n20\n0\n10\n1\n20\n1\n0\nLINE\n10\n0\n20\n0\n"
            "11\n1\n21\n1\n");
    EXPECT_EQ(rowsWritten(), 1);
}

// A 20 by 10 rectangle as a closed polyline path.
const std::string rectanglePath = "91\n1\n92\n2\n72\n0\n73\n1\n93\n4\n"
                                  "10\n0\n20\n0\n10\n20\n20\n0\n10\n20\n20\n10\n10\n0\n20\n10\n";

bool isSide(const Segment& s, const Segment& side) {
    return (s.x1 == side.x1 && s.y1 == side.y1 && s.x2 == side.x2 && s.y2 == side.y2);
}

TEST_F(DxfCurvesTest, AnAnsi31HatchIsItsBoundaryAndItsLinesAt45DegreesInside) {
    // ANSI31 at scale 1: one line at 45 degrees every 3.175, the offset
    // (-2.2450640303, 2.2450640303) across and along the lines.
    convert(
        "0\nHATCH\n8\n4\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n2\nANSI31\n70\n0\n71\n0\n" +
        rectanglePath +
        "97\n0\n75\n1\n76\n1\n52\n0\n41\n1\n77\n0\n78\n1\n53\n45\n43\n0\n44\n0\n"
        "45\n-2.2450640303\n46\n2.2450640303\n79\n0\n98\n1\n10\n5\n20\n5\n");
    const std::vector<Segment> rows = lines();
    ASSERT_EQ(rows.size(), 4u + 7u);
    EXPECT_TRUE(isSide(rows[0], {0, 0, 20, 0}));
    EXPECT_TRUE(isSide(rows[1], {20, 0, 20, 10}));
    EXPECT_TRUE(isSide(rows[2], {20, 10, 0, 10}));
    EXPECT_TRUE(isSide(rows[3], {0, 10, 0, 0}));
    EXPECT_EQ(d.attributes(10).level, 4);
    // The lines y - x = 4.49 k (3.175 k across them) for k = -4 to 2, each
    // from one side of the rectangle to another.
    std::vector<double> ks;
    for (std::size_t i = 4; i < rows.size(); ++i) {
        const Segment& s = rows[i];
        EXPECT_EQ(d.attributes(static_cast<int>(10 + i)).level, 4);
        EXPECT_NEAR(s.x2 - s.x1, s.y2 - s.y1, 1e-4);
        const double k = ((s.y1 - s.x1) / std::sqrt(2)) / 3.175;
        EXPECT_NEAR(k, std::round(k), 1e-5);
        ks.push_back(std::round(k));
        for (const double v : {s.x1, s.x2}) {
            EXPECT_GE(v, -1e-4);
            EXPECT_LE(v, 20 + 1e-4);
        }
        for (const double v : {s.y1, s.y2}) {
            EXPECT_GE(v, -1e-4);
            EXPECT_LE(v, 10 + 1e-4);
        }
        const auto onSide = [](double x, double y) {
            return std::fabs(x) < 1e-4 || std::fabs(x - 20) < 1e-4 || std::fabs(y) < 1e-4 ||
                   std::fabs(y - 10) < 1e-4;
        };
        EXPECT_TRUE(onSide(s.x1, s.y1) && onSide(s.x2, s.y2));
    }
    std::sort(ks.begin(), ks.end());
    EXPECT_EQ(ks, (std::vector<double>{-4, -3, -2, -1, 0, 1, 2}));
}

TEST_F(DxfCurvesTest, ADashedPatternDrawsItsDashesFromTheBase) {
    // Level lines y = 1, 5, 9, each 5 drawn and 5 left out from x = 0.
    convert("0\nHATCH\n70\n0\n" + rectanglePath +
            "75\n1\n76\n1\n78\n1\n53\n0\n43\n0\n44\n1\n45\n0\n46\n4\n79\n2\n49\n5\n49\n-5\n");
    const std::vector<Segment> rows = lines();
    ASSERT_EQ(rows.size(), 4u + 6u);
    std::vector<std::array<double, 3>> dashes; // y, from x, to x
    for (std::size_t i = 4; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].y1, rows[i].y2);
        dashes.push_back(
            {rows[i].y1, std::min(rows[i].x1, rows[i].x2), std::max(rows[i].x1, rows[i].x2)});
    }
    std::sort(dashes.begin(), dashes.end());
    const std::vector<std::array<double, 3>> expected{{1, 0, 5},   {1, 10, 15}, {5, 0, 5},
                                                      {5, 10, 15}, {9, 0, 5},   {9, 10, 15}};
    EXPECT_EQ(dashes, expected);
}

TEST_F(DxfCurvesTest, ASolidFillIsItsBoundaryOnly) {
    convert("0\nHATCH\n2\nSOLID\n70\n1\n" + rectanglePath + "75\n1\n76\n1\n98\n0\n");
    EXPECT_EQ(lines().size(), 4u);
    EXPECT_EQ(run.tally.patternsLeftOut, 0);
}

TEST_F(DxfCurvesTest, APatternOfTooManyLinesLeavesTheBoundaryAndIsCountedInTheSummary) {
    // A line every 0.001 across a height of 10: 10000 lines.
    convert("0\nHATCH\n70\n0\n" + rectanglePath +
            "75\n1\n76\n1\n78\n1\n53\n0\n43\n0\n44\n0\n45\n0\n46\n0.001\n79\n0\n");
    EXPECT_EQ(lines().size(), 4u);
    EXPECT_EQ(run.tally.patternsLeftOut, 1);
    const std::vector<text> summary = importSummaryLines(run.tally);
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(summary[0], "Converted: 1 HATCH.");
    EXPECT_EQ(summary[2], "1 " + text(summaryPatternsLeftOut));
}

TEST_F(DxfCurvesTest, AHatchOfEdgesDrawsArcsAsArcsAndClipsItsPatternToThem) {
    // A half disc: the line from (-10, 0) to (10, 0) and the arc of radius
    // 10 about the origin from 0 to 180 degrees; lines y = 2, 4, 6, 8.
    convert("0\nHATCH\n70\n0\n91\n1\n92\n1\n93\n2\n72\n1\n10\n-10\n20\n0\n11\n10\n21\n0\n"
            "72\n2\n10\n0\n20\n0\n40\n10\n50\n0\n51\n180\n73\n1\n97\n0\n"
            "75\n1\n76\n1\n78\n1\n53\n0\n43\n0\n44\n0\n45\n0\n46\n2\n79\n0\n");
    ASSERT_EQ(d.attributes(10).entityClass, entityClass::line);
    ASSERT_EQ(d.attributes(11).entityClass, entityClass::arc);
    const std::vector<real32> arc = d.values(11);
    EXPECT_FLOAT_EQ(arc[0], 10);
    EXPECT_NEAR(arc[1], 0, 1e-5);
    EXPECT_NEAR(arc[2], -10, 1e-5);
    ASSERT_EQ(rowsWritten(), 1 + 2 + 4);
    for (int row = 13; row < d.block.entityCount; ++row) {
        const std::vector<real32> v = d.values(row);
        const double y = v[1];
        EXPECT_EQ(v[3], v[1]);
        // Ends on the flattened arc: within 0.01 of the circle, inside it.
        for (const double x : {v[0], v[2]}) {
            EXPECT_LE(std::hypot(x, y), 10 + 1e-5);
            EXPECT_GE(std::hypot(x, y), 10 - 0.01);
        }
        EXPECT_LT(v[0] * v[2], 0) << "one end each side of the centre, at y = " << y;
    }
}

TEST_F(DxfCurvesTest, AnEdgeAfterASplineEdgeWithEndTangentsIsStillDrawn) {
    // A cubic from (0, 0) to (10, 0) through control points 5 above, its
    // end tangents given, then the line back along y = 0.
    convert("0\nHATCH\n2\nSOLID\n70\n1\n91\n1\n92\n1\n93\n2\n"
            "72\n4\n94\n3\n73\n0\n74\n0\n95\n8\n96\n4\n"
            "40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n"
            "10\n0\n20\n0\n10\n0\n20\n5\n10\n10\n20\n5\n10\n10\n20\n0\n"
            "97\n0\n12\n0\n22\n1\n13\n0\n23\n-1\n"
            "72\n1\n10\n10\n20\n0\n11\n0\n21\n0\n97\n0\n75\n1\n76\n1\n98\n0\n");
    const std::vector<Segment> rows = lines();
    ASSERT_GE(rows.size(), 5u);
    EXPECT_TRUE(isSide(rows.back(), {10, 0, 0, 0}));
    // The cubic's highest point, at its middle: 3/4 of 5.
    double highest = 0;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        highest = std::max(highest, static_cast<double>(rows[i].y2));
    }
    EXPECT_NEAR(highest, 3.75, 0.01);
}

} // namespace
} // namespace quelmar
