/*
 * Builds a line's row from its style and two end points for AddRow.
 */
#include "commands/dxf/import_run.h"
#include "state/entity_rows.h"

namespace quelmar {

void AddLine(ImportRun& run, const EntityStyle& style, Point from, Point to) {
    AddRow(run, lineRow({StyleAttributes(entityClass::line, style, 1), from, to}));
}

} // namespace quelmar
