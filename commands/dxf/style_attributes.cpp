/*
 * Combines kind, style and row count into attributes, with the fifth value 0.
 */
#include "commands/dxf/import_run.h"

namespace quelmar {

Attributes StyleAttributes(int kind, const EntityStyle& style, int rows) {
    return {kind, style.level, style.lineType, style.pen, 0, rows};
}

} // namespace quelmar
