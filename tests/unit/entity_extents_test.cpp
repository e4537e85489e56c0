// The box that an entity takes on the sheet, by class: the ends of a line,
// a circle whole, an arc through the quarter points its sweep passes, a
// text's base and top lines, a symbol reference's point and box, a dimension
// line with its text; nothing for what draws nothing.

#include "platform/host/installation.h"
#include "state/entity_extents.h"
#include "tests/support/any_entity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace quelmar {
namespace {

using testing_support::AnyEntity;
using testing_support::circleEntity;
using testing_support::TextEntity;
using testing_support::writeEntity;

struct ExtentsCase {
    const char* name;
    std::vector<AnyEntity> rows; // from row 10
    bool empty;
    double minX, minY, maxX, maxY;
};

void PrintTo(const ExtentsCase& c, std::ostream* out) {
    *out << c.name;
}

// An arc about (100, 100) of radius 10 from one angle to another.
ArcEntity arc(double from, double to) {
    const auto at = [](double degrees) {
        const double r = degrees * M_PI / 180;
        return Point{static_cast<real32>(100 + 10 * std::cos(r)),
                     static_cast<real32>(100 + 10 * std::sin(r))};
    };
    return {{entityClass::arc, 1, 1, 1, 0, 2},
            at(from),
            at(to),
            {static_cast<real32>(from), static_cast<real32>(to)},
            {100, 100},
            at(from)};
}

class EntityExtentsTest : public ::testing::TestWithParam<ExtentsCase> {};

TEST_P(EntityExtentsTest, IsTheBoxOfTheEntitysFigure) {
    CommonBlock c = newInstallationBlock();
    int row = 10;
    for (const AnyEntity& e : GetParam().rows) {
        row += writeEntity(c.entities, row, e);
    }
    const Extents box = entityExtents(c.entities, 10, decodeAttributes(c.entities.word(10, 1)));
    ASSERT_EQ(box.empty, GetParam().empty);
    if (box.empty) {
        return;
    }
    constexpr double near = 1e-4;
    EXPECT_NEAR(box.minX, GetParam().minX, near);
    EXPECT_NEAR(box.minY, GetParam().minY, near);
    EXPECT_NEAR(box.maxX, GetParam().maxX, near);
    EXPECT_NEAR(box.maxY, GetParam().maxY, near);
}

const StoredText slanted{{10, 20}, {30, 20}, {12, 25}, {32, 25}, 2, 5, "ABCDEFGHIJ"};

INSTANTIATE_TEST_SUITE_P(
    Classes, EntityExtentsTest,
    ::testing::Values(
        ExtentsCase{"line",
                    {LineEntity{{entityClass::line, 1, 1, 1, 0, 1}, {5, 9}, {-3, 4}}},
                    false,
                    -3,
                    4,
                    5,
                    9},
        ExtentsCase{"circle",
                    {circleEntity({entityClass::circle, 1, 1, 1, 0, 2}, {100, 100}, 10)},
                    false,
                    90,
                    90,
                    110,
                    110},
        ExtentsCase{"quarterArc", {arc(0, 90)}, false, 100, 100, 110, 110},
        // From 181 to 359 degrees: through the lowest point only.
        ExtentsCase{"lowerHalfArc", {arc(181, 359)}, false, 90.0015, 90, 109.9985, 99.8255},
        // From 90 round through 180 and 270 to 0.
        ExtentsCase{"threeQuarters", {arc(90, 0)}, false, 90, 90, 110, 110},
        ExtentsCase{"text",
                    {TextEntity{{entityClass::text, 5, 1, 1, 0, 0}, slanted, 3}},
                    false,
                    10,
                    20,
                    32,
                    25},
        ExtentsCase{"symbolReference",
                    {SymbolReference{3, 0, {50, 60}, 1, 1, "$1", {40, 50}, {60, 70}}},
                    false,
                    40,
                    50,
                    60,
                    70},
        ExtentsCase{"dimensionWithItsText",
                    {LineEntity{{entityClass::dimensionLine, 2, 1, 1, 1, 4}, {0, 0}, {20, 0}},
                     TextEntity{{entityClass::dimensionLine, 2, 1, 1, 0, 0}, slanted, 3}},
                    false,
                    0,
                    0,
                    32,
                    25},
        ExtentsCase{"symbolFromTheTable",
                    {SymbolFromTable{2, 1, {10, 10}, 1, 1, 0, {0, 0}}},
                    true,
                    0,
                    0,
                    0,
                    0}),
    [](const ::testing::TestParamInfo<ExtentsCase>& tested) {
        return std::string(tested.param.name);
    });

} // namespace
} // namespace quelmar
