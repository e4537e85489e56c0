// The entities counted on each level: one an entity however many rows it
// takes, on levels switched off too, and nothing of cleared rows or of rows
// past the drawing's end.

#include "library/level_entity_counts.h"
#include "platform/host/installation.h"
#include "state/entity_rows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quelmar {
namespace {

struct Placed {
    int entityClass;
    int level;
};

struct CountCase {
    std::string name;
    std::vector<Placed> entities;
    std::map<int, int> expected; // by level; the others hold none
    int clearedRow = 0;          // a row of the drawing cleared afterwards, 0 for none
    int rowsPastTheEnd = 0;      // the last entities' rows left beyond entityCount
};

// Each entity from row 10 on: a line takes one row, an arc two.
CommonBlock blockWith(const CountCase& t) {
    CommonBlock c = newInstallationBlock();
    int row = firstDrawingRow;
    for (const Placed& p : t.entities) {
        if (p.entityClass == entityClass::arc) {
            ArcEntity arc;
            arc.attributes = {entityClass::arc, p.level, 1, 1, 0, 2};
            arc.start = {10, 0};
            arc.end = {0, 10};
            writeArc(c.entities, row, arc);
            row += 2;
        } else {
            writeLine(c.entities, row, {{p.entityClass, p.level, 1, 1, 0, 1}, {0, 0}, {10, 10}});
            row += 1;
        }
    }
    if (t.clearedRow != 0) {
        c.entities.clearRow(t.clearedRow);
    }
    c.entityCount = static_cast<int16>(row - t.rowsPastTheEnd);
    return c;
}

class CountLevelEntitiesTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountLevelEntitiesTest, CountsEachEntityOnItsLevel) {
    const CountCase& t = GetParam();
    CommonBlock c = blockWith(t);
    c.levelOn(4) = 0; // a level switched off still holds its entities
    const LevelEntityCounts counts = CountLevelEntities(c);
    for (int level = 1; level <= levelCount; ++level) {
        const auto wanted = t.expected.find(level);
        EXPECT_EQ(counts[static_cast<std::size_t>(level - 1)],
                  wanted == t.expected.end() ? 0 : wanted->second)
            << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, CountLevelEntitiesTest,
    ::testing::Values(
        CountCase{"empty", {}, {}},
        CountCase{"linesOnThreeLevels",
                  {{entityClass::line, 1},
                   {entityClass::line, 4},
                   {entityClass::line, 15},
                   {entityClass::line, 4}},
                  {{1, 1}, {4, 2}, {15, 1}}},
        CountCase{"anArcOfTwoRowsCountsOnce",
                  {{entityClass::arc, 2}, {entityClass::line, 2}, {entityClass::arc, 3}},
                  {{2, 2}, {3, 1}}},
        CountCase{"aClearedRowCountsNothing",
                  {{entityClass::line, 6}, {entityClass::line, 6}, {entityClass::line, 7}},
                  {{6, 1}, {7, 1}},
                  firstDrawingRow + 1},
        CountCase{"rowsPastTheDrawingsEndCountNothing",
                  {{entityClass::line, 8}, {entityClass::arc, 9}},
                  {{8, 1}},
                  0,
                  1}),
    [](const ::testing::TestParamInfo<CountCase>& drawing) { return drawing.param.name; });

} // namespace
} // namespace quelmar
