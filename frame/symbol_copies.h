#pragma once
// The entities that a symbol stands for, copied to where it is drawn: a
// symbol from the symbol table (class 7) and a symbol reference (class 6),
// whose symbol its file holds. What the drawing of such an entity draws, and
// what the window shows for it.

#include "library/drawing_files.h"
#include "state/common_block.h"
#include "state/entity_rows.h"

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace quelmar {

// One entity of the symbol with its rows as copied.
struct SymbolCopy {
    Attributes attributes;
    std::vector<EntityRow> rows;
};

// Each entity of rows symbolRows[s, 1] to symbolRows[s, 2], stepping by byte 3
// (a cleared row one at a time), copied with the points of its point rows
// mapped by TransformPoint from the symbol's base point to the insertion
// point: the angle in radians, the scales as given, mode 0 when the angle is 0
// and both scales are 1, else 1. An entity with no points to map (a symbol
// within the symbol) or whose rows run past the table is left out, and so is
// every entity of a symbol number that symbolRows does not have.
std::vector<SymbolCopy> symbolCopies(const CommonBlock& c, const SymbolFromTable& symbol);

// Where a symbol goes: its base point to the insertion point, scaled, then
// turned by the angle about the insertion point.
struct SymbolPlacement {
    Point base, insertion;
    real32 degrees = 0;
    real32 xScale = 1, yScale = 1;
};

// The placement of a reference: the symbol's base point to its insertion
// point, at its rotation (tenths of a degree) and scales.
SymbolPlacement referencePlacement(const SymbolReference& reference, Point base);

// Each entity that starts among the first `starts` of `rows`, copied and
// mapped as symbolCopies maps them; an entity whose rows run past `rows` is
// left out.
std::vector<SymbolCopy> placedCopies(std::span<const EntityRow> rows, std::size_t starts,
                                     const SymbolPlacement& placement, real32 piValue);

// The symbols that references name, each read from its file once: a drawing
// with a hundred references to one symbol reads its file once. Without a data
// root there are none, and a reference is drawn as the box of its second row.
class SymbolShapes {
public:
    SymbolShapes() = default;
    explicit SymbolShapes(std::filesystem::path root) : dataRoot(std::move(root)) {}
    // The symbol's rows and base point, or nothing when it has no file.
    const SymbolRows* find(const CommonBlock& c, const text& name);

private:
    std::optional<std::filesystem::path> dataRoot;
    std::map<text, std::optional<SymbolRows>> read;
};

// The entities of a reference where it is placed, or nothing when its symbol
// has no file (it is then drawn as its box).
std::optional<std::vector<SymbolCopy>> referenceCopies(const CommonBlock& c, SymbolShapes& shapes,
                                                       const SymbolReference& reference);

} // namespace quelmar
