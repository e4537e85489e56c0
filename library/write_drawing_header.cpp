#include "library/drawing_files.h"

namespace quelmar {

namespace {
struct HeaderCell {
    int row, column;
    real32 value;
};

// The header cells that a saved drawing carries; the others stay as they are.
constexpr HeaderCell fixedCells[] = {
    {1, 2, 1},  {3, 3, 5}, {3, 4, 3}, {3, 5, 1}, {4, 1, 5}, {4, 2, 1}, {4, 3, 3},
    {4, 4, 45}, {4, 5, 4}, {5, 1, 1}, {5, 2, 1}, {5, 3, 1}, {5, 4, 1}, {5, 5, 2},
    {6, 1, 1},  {6, 2, 1}, {6, 3, 3}, {6, 4, 6}, {6, 5, 5}, {7, 1, 3}, {7, 2, 2},
    {7, 3, 1},  {7, 4, 5}, {7, 5, 5}, {8, 1, 0}, {8, 2, 0}, {8, 3, 1}, {8, 4, 3},
};
} // namespace

void WriteDrawingHeader(CommonBlock& c) {
    for (const HeaderCell& cell : fixedCells) {
        c.entities.setReal(cell.row, cell.column, cell.value);
    }
    c.entities.setReal(1, 1, c.entityCount);
    c.entities.setReal(9, 2, c.entityCount);
}

} // namespace quelmar
