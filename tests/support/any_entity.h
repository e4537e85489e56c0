#pragma once
// Any entity that the entity table stores, as a value, written where a test
// wants it.

#include "state/entity_rows.h"
#include "state/stored_text.h"

#include <type_traits>
#include <variant>

namespace quelmar::testing_support {

// A text with the rows it is written in.
struct TextEntity {
    Attributes attributes; // class, level, font and pen
    StoredText text;
    int rows = 3;
    bool operator==(const TextEntity&) const = default;
};

using AnyEntity = std::variant<LineEntity, ArcEntity, SymbolReference, SymbolFromTable, TextEntity>;

// A circle laid out as the import writes circles: from the point to the
// right of the centre round to it, the point to the left in the second row.
inline ArcEntity circleEntity(const Attributes& attributes, Point centre, real32 radius) {
    const Point right{centre.x + radius, centre.y};
    return {attributes, right, right, {0, 360}, centre, {centre.x - radius, centre.y}};
}

// The rows an entity takes.
inline int rowsOf(const AnyEntity& entity) {
    if (const auto* t = std::get_if<TextEntity>(&entity)) {
        return t->rows;
    }
    return std::holds_alternative<LineEntity>(entity) ? 1 : 2;
}

// Writes the entity's rows from `row`; the rows it took.
inline int writeEntity(EntityTable& table, int row, const AnyEntity& entity) {
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, LineEntity>) {
                writeLine(table, row, e);
            } else if constexpr (std::is_same_v<E, ArcEntity>) {
                writeArc(table, row, e);
            } else if constexpr (std::is_same_v<E, SymbolReference>) {
                writeSymbolReference(table, row, e);
            } else if constexpr (std::is_same_v<E, SymbolFromTable>) {
                writeSymbolFromTable(table, row, e);
            } else {
                writeStoredText(table, row, e.attributes, e.text, e.rows);
            }
        },
        entity);
    return rowsOf(entity);
}

} // namespace quelmar::testing_support
