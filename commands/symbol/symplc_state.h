#pragma once
// What SYMPLC's functions share: the frame, the symbol chosen, the rubber
// figure and the rows this run added.

#include "frame/frame.h"
#include "library/drawing_files.h"
#include "state/entity_rows.h"
#include "state/extents.h"

#include <optional>
#include <vector>

namespace quelmar {

namespace symplcLocation {
constexpr int16 setUp = 1200;
constexpr int16 symbolNumber = 1210;
constexpr int16 insertPoint = 1220;
constexpr int16 addToDb = 1230;
constexpr int16 corner1 = 1240;
constexpr int16 corner2 = 1250;
constexpr int16 basePoint = 1260;
constexpr int16 writeSymbol = 1270;
constexpr int16 replace = 1280;
constexpr int16 settings = 1290;
constexpr int16 exit = 1295;
} // namespace symplcLocation

// The rubber figure: the symbol at the engine cursor, or the window's box.
enum class Rubber { none, symbol, window };

struct Symplc {
    explicit Symplc(Session& session) : s(session) {}
    Session& s;
    Frame frame = {};
    int16 startCount = 0;
    int number = 0; // the symbol chosen, 0 before the first choice
    std::optional<SymbolRows> symbol;
    Rubber rubber = Rubber::none;
    SymbolReference shown; // the rubber symbol as drawn, to draw again
    int16 boxX1 = 0, boxY1 = 0, boxX2 = 0, boxY2 = 0;
    Point corner;
};

// Writes the reference (its two rows, the room checked first) and draws it.
void addReference(Symplc& k, const SymbolReference& reference);
// The reference to symbol `number` at `at`, its box only the point: what the
// rubber figure draws.
SymbolReference placedAt(const Symplc& k, int number, Point at, real32 degrees, real32 xScale,
                         real32 yScale);
// The same with its box around the symbol as it is drawn there.
SymbolReference referenceTo(Symplc& k, int number, Point at, real32 degrees, real32 xScale,
                            real32 yScale);
// Where the symbol's entities lie when it is placed by `reference`.
Extents placedExtents(Session& s, const SymbolReference& reference);

void placeSymbol(Symplc& k);
void makeSymbol(Symplc& k);
void symbolSettings(Symplc& k);
// The angle, the scales and the level, as F1 and function 3 ask them.
void symbolQuestions(Session& s);

} // namespace quelmar
