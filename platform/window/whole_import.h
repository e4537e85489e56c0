#pragma once
// The whole of an import in one view: the other parts of the import that the
// drawing belongs to, drawn under it in a quieter colour. Each part is read
// from its drawing file as the host opens it, into a block of its own, so
// that nothing of the session's block changes.

#include "library/symbol_shelf.h"
#include "platform/window/figure.h"
#include "state/pen_colours.h"

#include <filesystem>
#include <vector>

namespace quelmar {

// The colour of every figure of the other parts.
inline constexpr Rgb otherPartColour{0.27, 0.29, 0.33};
Rgb otherPartPen(int16 pen);

// The figures of one other part, and its directory record.
struct OtherPart {
    int16 record = 0;
    text title;
    std::vector<Figure> figures;
};

// Every part of the drawing's import but the drawing itself (the record of its
// title), in part order; none when the drawing is not a part of an import. A
// part whose file cannot be read is left out.
std::vector<OtherPart> otherImportParts(const std::filesystem::path& dataRoot,
                                        const CommonBlock& common, SymbolShelf& symbols);

} // namespace quelmar
