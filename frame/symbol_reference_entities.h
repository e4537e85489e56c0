#pragma once
// What a symbol reference of the drawing (class 6) stands for: the entities
// of its symbol file carried to the reference's point, angle and scales.
// Every drawer of the drawing draws a reference from these (the commands
// through drawEntity, the window, the pictures and the plots, and a command's
// rubber figure of a reference it is placing), so a reference looks the same
// wherever it is drawn.

#include "library/symbol_shelf.h"
#include "state/attribute_word.h"
#include "state/common_block.h"
#include "state/entity_rows.h"
#include "state/entity_table.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quelmar {

struct MappedEntity {
    int row = 0; // where its rows start in MappedEntities::rows
    Attributes attributes;
};

// The entities one after the other in a table whose rows number from 1.
struct MappedEntities {
    EntityTable rows;
    std::vector<MappedEntity> entities;
};

// A symbol holds at most this many rows once its references are opened, so
// that symbols that each hold many references to the next cannot grow beyond
// what can be drawn; the rows beyond are left out.
inline constexpr int mostRowsOfOpenedSymbol = 200000;

class SymbolReferenceEntities {
public:
    // One drawing pass: each symbol file is looked at once (SymbolShelf), and
    // each symbol opened once, however many references it has.
    SymbolReferenceEntities(const CommonBlock& c, SymbolShelf& shelf);

    // The reference's entities in the drawing's millimetres, each point
    // through TransformPoint from the symbol's base point to the reference's
    // point, turned by its angle and scaled by its scales. References within
    // the symbol are opened in turn, to any depth, each through its own
    // placement and then those around it; a reference to a symbol that is
    // being opened already (the symbol itself, directly or through others) is
    // left out, so that the symbol is drawn once. Entities and references on
    // levels switched off are left out. A symbol whose file is missing or
    // cannot be read stands for the four lines of its reference's box, in line
    // type 1 and pen 1 on the reference's level. The result holds until the
    // next call.
    const MappedEntities& of(const SymbolReference& reference);

private:
    struct OpenedSymbol {
        Point base;
        std::vector<EntityRow> rows;
        std::vector<MappedEntity> entities;
    };

    // The symbol opened within the symbols of `chain`, once for each way in.
    const std::optional<OpenedSymbol>& opened(const std::string& name,
                                              std::vector<std::string>& chain);
    void addEntitiesOf(OpenedSymbol& into, const KeptSymbol& kept, std::vector<std::string>& chain);
    void addReference(OpenedSymbol& into, const SymbolReference& nested,
                      std::vector<std::string>& chain);

    const CommonBlock& c;
    SymbolShelf& shelf;
    // The symbols opened in this pass, by the way in (the names from the
    // drawing's reference down); nothing for one without a readable file.
    std::map<std::string, std::optional<OpenedSymbol>, std::less<>> openedOnce;
    MappedEntities result;
};

} // namespace quelmar
