/*
 * Gathers the figures of the other parts of the drawing's import, one part after another. The
 * parts share a single scratch block, a copy of the session's, which each read refills.
 */
#include "platform/window/whole_import.h"

#include "library/drawing_files.h"
#include "platform/window/entity_figures.h"
#include "runtime/failure.h"

#include <memory>

namespace quelmar {

// The pen is ignored, so all pens draw alike.
Rgb otherPartPen(int16) {
    return otherPartColour;
}

std::vector<OtherPart> otherImportParts(const std::filesystem::path& dataRoot,
                                        const CommonBlock& common, SymbolShelf& symbols) {
    std::vector<OtherPart> others;
    const std::vector<ImportPart> parts = importParts(dataRoot, common);
    if (parts.empty()) {
        return others;
    }
    // One block for every part read: its table is as large as the session's.
    const auto part = std::make_unique<CommonBlock>(common);
    for (const ImportPart& p : parts) {
        if (p.title == common.drawingTitle) {
            continue;
        }
        try {
            readDrawingInto(dataRoot, *part, p.record);
        } catch (const RunFailure&) {
            continue;
        }
        // The figures are made now, because the next part is read into the same block.
        others.push_back({p.record, p.title, entityFigures(*part, symbols)});
    }
    return others;
}

} // namespace quelmar
