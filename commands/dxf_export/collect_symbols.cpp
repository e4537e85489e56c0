#include "commands/dxf_export/dxf_export_run.h"
#include "library/drawing_files.h"
#include "state/drawing_rows.h"
#include "state/entity_extents.h"
#include "state/stored_text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace quelmar {

namespace {
// The import names the k-th block "$k": its symbols go out in that order,
// other names after them.
int symbolOrder(const text& name) {
    return symbolNumberOf(name).value_or(INT_MAX);
}

// One walk over the drawing's rows for the levels of its entities, their
// extents, and the symbols they refer to, each read from its file once and
// walked in turn. A reference back to a symbol that is being walked is a
// cycle: it is left out of the extents and of the file.
struct SymbolWalk {
    DxfExportRun& run;
    std::set<text> open;

    Extents ofRows(const EntityTable& table, int first, int end, const text& within) {
        Extents box;
        forEachEntityIn(table, first, end, [&](int row, const Attributes& a) {
            run.levels.set(static_cast<std::size_t>(a.level));
            if (a.entityClass == entityClass::dimensionLine) {
                if (const auto t = dimensionTextOf(table, row, a)) {
                    run.levels.set(static_cast<std::size_t>(t->level));
                }
            }
            if (a.entityClass != entityClass::symbolInsert) {
                box.widen(entityExtents(table, row, a));
                return;
            }
            const SymbolReference reference = readSymbolReference(table, row);
            if (reference.name.empty()) {
                return;
            }
            if (open.count(reference.name) != 0) {
                run.cycles.insert({within, reference.name});
                return;
            }
            read(reference.name);
            box.widen(insertExtents(run, reference));
        });
        return box;
    }

    void read(const text& name) {
        if (run.symbols.count(name) != 0) {
            return;
        }
        // The map's nodes stay where they are while others are added.
        ExportSymbol& symbol = run.symbols[name];
        if (const auto file = readSymbolFile(run.dataRoot, run.c, name)) {
            symbol.found = true;
            symbol.base = file->base;
            symbol.rows = EntityTable(static_cast<int>(file->rows.size()));
            for (std::size_t i = 0; i < file->rows.size(); ++i) {
                symbol.rows.setRowBytes(static_cast<int>(i) + 1, file->rows[i]);
            }
        }
        open.insert(name);
        symbol.extents = ofRows(symbol.rows, 1, symbol.rows.rows() + 1, name);
        open.erase(name);
    }
};
} // namespace

Extents insertExtents(const DxfExportRun& run, const SymbolReference& reference) {
    Extents box;
    box.widen(reference.insertion.x, reference.insertion.y);
    const auto found = run.symbols.find(reference.name);
    if (found == run.symbols.end() || found->second.extents.empty) {
        return box;
    }
    const ExportSymbol& symbol = found->second;
    const double turn = reference.rotationTenths / 10.0 * std::numbers::pi / 180;
    const double c = std::cos(turn), s = std::sin(turn);
    const Extents& e = symbol.extents;
    for (const double x : {e.minX, e.maxX}) {
        for (const double y : {e.minY, e.maxY}) {
            const double u = (x - symbol.base.x) * reference.xScale;
            const double v = (y - symbol.base.y) * reference.yScale;
            box.widen(reference.insertion.x + u * c - v * s, reference.insertion.y + u * s + v * c);
        }
    }
    return box;
}

void collectSymbols(DxfExportRun& run) {
    SymbolWalk walk{run, {}};
    run.extents = walk.ofRows(run.c.entities, firstDrawingRow, run.c.entityCount, text());
    for (const auto& [name, symbol] : run.symbols) {
        run.blockOrder.push_back(name);
    }
    std::stable_sort(run.blockOrder.begin(), run.blockOrder.end(),
                     [](const text& a, const text& b) { return symbolOrder(a) < symbolOrder(b); });
}

} // namespace quelmar
