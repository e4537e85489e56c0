/*
 * Opens a symbol reference into the entities to draw for it. The call to of() asks opened() for
 * the symbol, which keeps one result for each way in. addEntitiesOf copies the symbol's own
 * entities and gives nested references to addReference, which calls opened() again and maps the
 * inner rows into the outer symbol's coordinates. Opened symbols thus stay in their own
 * coordinates, and of() makes the last mapping into the drawing on a copy.
 */
#include "frame/symbol_reference_entities.h"

#include "frame/map_entity_rows.h"
#include "state/drawing_rows.h"

#include <algorithm>
#include <utility>

namespace quelmar {

namespace {
Placement placementOf(const CommonBlock& c, Point base, const SymbolReference& reference) {
    return placementOf(base, reference.insertion,
                       static_cast<real32>(reference.rotationTenths) / 10, reference.xScale,
                       reference.yScale, c.piValue);
}

// The four sides of the reference's box, as lines of line type 1 and pen 1.
template <class Add> void addBox(const SymbolReference& reference, Add&& add) {
    const Point low = reference.boxLow, high = reference.boxHigh;
    const Point corners[] = {low, {high.x, low.y}, high, {low.x, high.y}};
    const Attributes side{.entityClass = entityClass::line,
                          .level = reference.level,
                          .lineType = 1,
                          .pen = 1,
                          .size = 1};
    // Each side runs from one corner to the next; for k = 3 the remainder is 0, which closes the
    // box at its low corner.
    for (int k = 0; k < 4; ++k) {
        add(side, lineRow({side, corners[k], corners[(k + 1) % 4]}));
    }
}
} // namespace

SymbolReferenceEntities::SymbolReferenceEntities(const CommonBlock& common, SymbolShelf& symbols)
    : c(common), shelf(symbols) {
    shelf.startPass();
}

void SymbolReferenceEntities::addReference(OpenedSymbol& into, const SymbolReference& nested,
                                           std::vector<std::string>& chain) {
    // chain holds the symbols being opened now. If A holds B and B holds A, it reads A, B when the
    // inner A comes up, and that reference is dropped.
    if (std::find(chain.begin(), chain.end(), nested.name) != chain.end() ||
        static_cast<int>(into.rows.size()) >= mostRowsOfOpenedSymbol) {
        return;
    }
    const std::optional<OpenedSymbol>& inner = opened(nested.name, chain);
    if (!inner) {
        // The box is already in the outer symbol's coordinates, so it is added unmapped and
        // carried along with that symbol's other rows.
        addBox(nested, [&](const Attributes& a, const EntityRow& row) {
            if (static_cast<int>(into.rows.size()) < mostRowsOfOpenedSymbol) {
                into.entities.push_back({static_cast<int>(into.rows.size()) + 1, a});
                into.rows.push_back(row);
            }
        });
        return;
    }
    const Placement placement = placementOf(c, inner->base, nested);
    // Mapping is done on a copy, because the inner symbol stays in openedOnce for other references
    // and must keep its own coordinates.
    EntityTable rows(static_cast<int>(inner->rows.size()));
    for (int k = 1; k <= rows.rows(); ++k) {
        rows.setRowBytes(k, inner->rows[static_cast<std::size_t>(k - 1)]);
    }
    for (const MappedEntity& e : inner->entities) {
        const int size = std::max(1, e.attributes.size);
        // An entity is taken whole or not at all, and the first that does not fit ends this
        // reference.
        if (static_cast<int>(into.rows.size()) + size > mostRowsOfOpenedSymbol) {
            return;
        }
        mapEntityRows(rows, e.row, e.attributes, placement);
        // The entity gets a new first row in the outer symbol: after 7 rows it starts at row 8,
        // whatever its row was in the inner one.
        into.entities.push_back({static_cast<int>(into.rows.size()) + 1, e.attributes});
        for (int k = e.row; k < e.row + size; ++k) {
            into.rows.push_back(rows.rowBytes(k));
        }
    }
}

void SymbolReferenceEntities::addEntitiesOf(OpenedSymbol& into, const KeptSymbol& kept,
                                            std::vector<std::string>& chain) {
    forEachEntityIn(kept.rows, 1, kept.rows.rows() + 1, [&](int row, const Attributes& a) {
        if (!levelSwitchedOn(c, a.level)) {
            return;
        }
        if (a.entityClass == entityClass::symbolInsert && a.size >= 2) {
            addReference(into, readSymbolReference(kept.rows, row), chain);
            return;
        }
        const int size = std::max(1, a.size);
        // One that does not fit is passed over and the walk goes on: with 199999 rows held, an
        // entity of 2 rows is left out but a later one of 1 row still goes in.
        if (mappedPointRows(a) == 0 ||
            static_cast<int>(into.rows.size()) + size > mostRowsOfOpenedSymbol) {
            return;
        }
        into.entities.push_back({static_cast<int>(into.rows.size()) + 1, a});
        for (int k = row; k < row + size; ++k) {
            into.rows.push_back(kept.rows.rowBytes(k));
        }
    });
}

const std::optional<SymbolReferenceEntities::OpenedSymbol>&
SymbolReferenceEntities::opened(const std::string& name, std::vector<std::string>& chain) {
    // A name holds no line end, so the names joined by one tell the way in.
    std::string way;
    // The key is the whole way and not just the name, since a symbol's contents depend on which
    // outer symbols are left out of it. B opened within A and B opened by itself are two entries.
    for (const std::string& outer : chain) {
        way += outer + '\n';
    }
    way += name;
    if (const auto found = openedOnce.find(way); found != openedOnce.end()) {
        return found->second;
    }
    std::optional<OpenedSymbol> symbol;
    if (const std::shared_ptr<const KeptSymbol> kept = shelf.symbol(c, name)) {
        symbol = OpenedSymbol{.base = kept->base, .rows = {}, .entities = {}};
        // The name is on the chain only while its own entities are added, so two references side
        // by side to one symbol are both opened.
        chain.push_back(name);
        addEntitiesOf(*symbol, *kept, chain);
        chain.pop_back();
    }
    // An empty result is kept as well, so a symbol that could not be had is not asked for again by
    // the same way. A std::map leaves its elements in place as others are added, so the reference
    // returned stays good during later openings.
    return openedOnce.emplace(way, std::move(symbol)).first->second;
}

const MappedEntities& SymbolReferenceEntities::of(const SymbolReference& reference) {
    std::vector<std::string> chain;
    const std::optional<OpenedSymbol>& found = opened(reference.name, chain);
    result.entities.clear();
    // The box's corners come from the reference itself, in the drawing's coordinates, so no
    // placement is applied.
    if (!found) {
        std::vector<EntityRow> box;
        addBox(reference, [&](const Attributes& a, const EntityRow& row) {
            result.entities.push_back({static_cast<int>(box.size()) + 1, a});
            box.push_back(row);
        });
        result.rows = EntityTable(static_cast<int>(box.size()));
        for (int k = 1; k <= result.rows.rows(); ++k) {
            result.rows.setRowBytes(k, box[static_cast<std::size_t>(k - 1)]);
        }
        return result;
    }
    const OpenedSymbol& symbol = *found;
    // The table is made anew only when the number of rows differs; the loop below overwrites all
    // its rows, so nothing of the reference before remains.
    if (result.rows.rows() != static_cast<int>(symbol.rows.size())) {
        result.rows = EntityTable(static_cast<int>(symbol.rows.size()));
    }
    for (int k = 1; k <= result.rows.rows(); ++k) {
        result.rows.setRowBytes(k, symbol.rows[static_cast<std::size_t>(k - 1)]);
    }
    const Placement placement = placementOf(c, symbol.base, reference);
    for (const MappedEntity& e : symbol.entities) {
        mapEntityRows(result.rows, e.row, e.attributes, placement);
        result.entities.push_back(e);
    }
    return result;
}

} // namespace quelmar
