#include "commands/symbol/symplc_state.h"

#include "frame/draw_entity.h"
#include "frame/symbol_reference_entities.h"
#include "state/drawing_rows.h"
#include "state/entity_extents.h"

#include <cmath>

namespace quelmar {

namespace {
// The import's box around an insertion point, for a symbol that draws nothing.
constexpr real32 emptyBoxHalfSide = 10;

// Tenths of a degree, 0 up to 3600, as the import stores a rotation.
int rotationTenths(real32 degrees) {
    double turned = std::fmod(static_cast<double>(degrees), 360.0);
    if (turned < 0) {
        turned += 360;
    }
    return static_cast<int>(std::lround(turned * 10));
}
} // namespace

Extents placedExtents(Session& s, const SymbolReference& reference) {
    SymbolReferenceEntities placed(s.common, s.symbols);
    const MappedEntities& mapped = placed.of(reference);
    Extents box;
    for (const MappedEntity& e : mapped.entities) {
        box.widen(entityExtents(mapped.rows, e.row, e.attributes));
    }
    return box;
}

// The box of the placed figure, so that the pick and the extents find the
// reference where its symbol is drawn.
SymbolReference placedAt(const Symplc& k, int number, Point at, real32 degrees, real32 xScale,
                         real32 yScale) {
    return {k.s.drafting.symbolLevel,
            rotationTenths(degrees),
            at,
            xScale,
            yScale,
            symbolNameOf(number),
            at,
            at};
}

SymbolReference referenceTo(Symplc& k, int number, Point at, real32 degrees, real32 xScale,
                            real32 yScale) {
    SymbolReference reference = placedAt(k, number, at, degrees, xScale, yScale);
    Extents box = placedExtents(k.s, reference);
    if (box.empty) {
        box.widen(at.x - emptyBoxHalfSide, at.y - emptyBoxHalfSide);
        box.widen(at.x + emptyBoxHalfSide, at.y + emptyBoxHalfSide);
    }
    reference.boxLow = {static_cast<real32>(box.minX), static_cast<real32>(box.minY)};
    reference.boxHigh = {static_cast<real32>(box.maxX), static_cast<real32>(box.maxY)};
    return reference;
}

void addReference(Symplc& k, const SymbolReference& reference) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    setStep(s, "ADD TO DB", symplcLocation::addToDb);
    const auto rows = static_cast<int>(symbolReferenceRows(reference).size());
    checkRoomFor(s, rows);
    writeSymbolReference(c.entities, c.entityCount, reference);
    countNewEntity(s, rows);
}

} // namespace quelmar
