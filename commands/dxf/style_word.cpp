/*
 * Packs the same values as StyleAttributes into a single table cell.
 */
#include "commands/dxf/import_run.h"
#include "state/attribute_word.h"

namespace quelmar {

Cell StyleWord(int kind, const EntityStyle& style, int rows) {
    return packAttributes({kind, style.level, style.lineType, style.pen, 0, rows});
}

} // namespace quelmar
