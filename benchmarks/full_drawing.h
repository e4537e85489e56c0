/*
 * Builds one drawing from a fixed seed and hands the same finished table to every caller. The
 * constructor draws a kind for each free row, one of the add functions writes that entity into
 * one, two or three consecutive rows, and the loop moves on by as many. The last value in each
 * attribute word is that same row count, so the two must change together. All figures come from a
 * single generator in program order, so adding or reordering a draw alters everything after it.
 */
#pragma once
// A full entity table for the benchmarks: rows 10 to 6944 of mixed lines,
// arcs and texts on the 800 x 570 mm sheet, every pen, and as in a working
// drawing most lines solid and one in three of another line type.

#include "platform/host/installation.h"
#include "state/attribute_word.h"

#include "benchmarks/sheet_random.h"

#include <cmath>
#include <numbers>
#include <string>

namespace quelmar {

namespace fullTable {
inline constexpr real32 sheetWidth = 800, sheetHeight = 570;
inline constexpr int firstRow = 10;
inline constexpr int fullCount = 6945; // rows 10 .. 6944 in use: entityCapacity

inline int16 anyPen(SheetRandom& random) {
    return static_cast<int16>(1 + random.below(8));
}

// One draw in three gives a type from 2 to 8, the rest give 1. The second draw is made only in the
// first case.
inline int16 anyLineType(SheetRandom& random) {
    return static_cast<int16>(random.below(3) == 0 ? 2 + random.below(7) : 1);
}

inline void addLine(EntityTable& t, int row, SheetRandom& random) {
    const real32 x = random.between(0, sheetWidth), y = random.between(0, sheetHeight);
    const real32 length = random.between(5, 100);
    const real32 direction = random.between(0, 2 * std::numbers::pi_v<real32>);
    t.setWord(row, 1,
              packAttributes({entityClass::line, 1, anyLineType(random), anyPen(random), 0, 1}));
    t.setReal(row, 2, x);
    t.setReal(row, 3, y);
    // The end is not clamped to the sheet: x = 790 with length 100 and direction 0 ends at 890.
    t.setReal(row, 4, x + length * std::cos(direction));
    t.setReal(row, 5, y + length * std::sin(direction));
}

inline void addArc(EntityTable& t, int row, SheetRandom& random) {
    const real32 radius = random.between(5, 60);
    // Keeping the centre a radius away from each edge holds the whole circle on the sheet: radius
    // 60 allows x from 60 to 740.
    const real32 cx = random.between(radius, sheetWidth - radius);
    const real32 cy = random.between(radius, sheetHeight - radius);
    const real32 start = random.between(0, 360), end = start + random.between(10, 180);
    const auto at = [&](real32 degrees, int column) {
        const real32 a = degrees * std::numbers::pi_v<real32> / 180.0f;
        t.setReal(row, column, cx + radius * std::cos(a));
        t.setReal(row, column + 1, cy + radius * std::sin(a));
    };
    t.setWord(row, 1,
              packAttributes({entityClass::arc, 1, anyLineType(random), anyPen(random), 0, 2}));
    at(start, 2);
    at(end, 4);
    // Only the stored angle is brought back below 360: start 300 plus a sweep of 100 is written as
    // 40, while the end point was computed from 400.
    t.setWord(row + 1, 1, packAngleWord(start, end >= 360 ? end - 360 : end));
    t.setReal(row + 1, 2, cx);
    t.setReal(row + 1, 3, cy);
}

// Three rows: up to sixteen characters, 3.5 mm high, at a random angle.
inline void addText(EntityTable& t, int row, SheetRandom& random) {
    static constexpr const char* words[] = {"SECTION A-A", "M12 x 1.5", "R25",
                                            "DETAIL 4",    "SCALE 1:2", "120.00"};
    const std::string word = words[random.below(6)];
    const real32 x = random.between(0, sheetWidth - 40), y = random.between(0, sheetHeight - 5);
    const real32 angle =
        random.below(4) == 0 ? random.between(0, 2 * std::numbers::pi_v<real32>) : 0;
    const real32 c = std::cos(angle), s = std::sin(angle);
    t.setWord(row, 1,
              packAttributes({entityClass::text, 1, 1 + random.below(3), anyPen(random),
                              static_cast<int>(word.size()), 3}));
    t.setReal(row, 2, x);
    t.setReal(row, 3, y);
    t.setReal(row, 4, x + 10 * c);
    t.setReal(row, 5, y + 10 * s);
    t.setReal(row + 1, 1, 2.5f);
    // (-s, c) is the text direction turned a quarter counter-clockwise, so at angle 0 this point
    // is (x, y + 3.5).
    t.setReal(row + 1, 2, x - 3.5f * s);
    t.setReal(row + 1, 3, y + 3.5f * c);
    t.setReal(row + 2, 1, -3.5f);
    for (int slot = 0; slot < 4; ++slot) {
        // The size test keeps substr from starting beyond the end, and short pieces are padded
        // with blanks: "M12 x 1.5" fills the slots as "M12 ", "x 1.", "5   " and four blanks.
        std::string four = word.size() > static_cast<std::size_t>(4 * slot)
                               ? word.substr(static_cast<std::size_t>(4 * slot), 4)
                               : "";
        four.resize(4, ' ');
        t.setCharacters(row + 2, 2 + slot, four);
    }
}

struct FullDrawing {
    FullDrawing() {
        SheetRandom random{20261222u};
        int row = firstRow;
        // One entity in ten a text, three in ten arcs, where they fit.
        while (row < fullCount) {
            const int kind = random.below(10);
            if (kind == 0 && row + 2 < fullCount) {
                addText(common.entities, row, random);
                row += 3;
                continue;
            }
            // A text that no longer fits also lands here, as its kind is 0, and becomes an arc if
            // two rows are left. The last row can only take a line, so the loop ends exactly at
            // fullCount.
            if (kind <= 3 && row + 1 < fullCount) {
                addArc(common.entities, row, random);
                row += 2;
                continue;
            }
            addLine(common.entities, row++, random);
        }
        common.entityCount = fullCount;
    }
    CommonBlock common = newInstallationBlock();
};

// The drawing is built on the first call, so call this before the timed loop.
inline const FullDrawing& drawing() {
    static const FullDrawing full;
    return full;
}

} // namespace fullTable
} // namespace quelmar
