#include "frame/symbol_copies.h"

#include <exception>

namespace quelmar {

const SymbolRows* SymbolShapes::find(const CommonBlock& c, const text& name) {
    if (!dataRoot || name.empty()) {
        return nullptr;
    }
    auto [at, added] = read.try_emplace(name);
    if (added) {
        // A file that cannot be read draws the reference as its box, as a
        // missing one does: the drawing is shown whatever the symbol folder holds.
        try {
            at->second = readSymbolFile(*dataRoot, c, name);
        } catch (const std::exception&) {
            at->second.reset();
        }
    }
    return at->second ? &*at->second : nullptr;
}

SymbolPlacement referencePlacement(const SymbolReference& reference, Point base) {
    return {base, reference.insertion, static_cast<real32>(reference.rotationTenths) / 10,
            reference.xScale, reference.yScale};
}

std::optional<std::vector<SymbolCopy>> referenceCopies(const CommonBlock& c, SymbolShapes& shapes,
                                                       const SymbolReference& reference) {
    const SymbolRows* symbol = shapes.find(c, reference.name);
    if (symbol == nullptr) {
        return std::nullopt;
    }
    return placedCopies(symbol->rows, symbol->rows.size(),
                        referencePlacement(reference, symbol->base), c.piValue);
}

} // namespace quelmar
