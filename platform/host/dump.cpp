/*
 * Turns a session's state into one JSON object and writes it out as text. dumpSession passes
 * through the fields and settings with visitors that pick a JSON form from the member's C++ type
 * at compile time, then sorts the uncleared table rows into two arrays, depending on whether a
 * held symbol covers the row. writeDump builds the whole text in memory before it touches the
 * file.
 */
#include "platform/host/dump.h"

#include "runtime/record_file.h"
#include "runtime/trace.h"
#include "state/attribute_word.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace quelmar {

namespace {
// A float goes into the JSON as the double that prints as its shortest text.
nlohmann::json realValue(float value) {
    // Assigned directly, 0.1f would widen to a double that prints as 0.10000000149011612; going
    // through the text "0.1" makes it print as 0.1.
    return std::stod(exactRealText(value));
}

// A one-dimensional table becomes a flat array, a matrix an array of row arrays. Subscripts start
// at 1 in the table and at 0 in the JSON, so table(3, 2) is found at [2][1].
template <class T> nlohmann::json tableValue(const Table<T>& table) {
    auto element = [](const T& v) {
        if constexpr (std::is_same_v<T, float>) {
            return realValue(v);
        } else {
            return nlohmann::json(v);
        }
    };
    // Starting from an explicit array makes a table without rows come out as [] instead of null.
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 1; r <= table.rows(); ++r) {
        if (table.oneDimensional()) {
            rows.push_back(element(table(r)));
            continue;
        }
        nlohmann::json columns = nlohmann::json::array();
        for (int col = 1; col <= table.columns(); ++col) {
            columns.push_back(element(table(r, col)));
        }
        rows.push_back(columns);
    }
    return rows;
}

// A row of one of the symbols that the host holds in the table (symbols 1 to
// segmentCount of symbolRows).
bool heldSymbolRow(const CommonBlock& c, int row) {
    // The smaller of the two bounds keeps the loop inside symbolRows when segmentCount exceeds it;
    // a count of zero or less means no row is held.
    const int held = std::min<int>(c.segmentCount, c.symbolRows.rows());
    for (int s = 1; s <= held; ++s) {
        // Both ends belong to the symbol: a pair 10, 12 covers rows 10, 11 and 12.
        if (row >= c.symbolRows(s, 1) && row <= c.symbolRows(s, 2)) {
            return true;
        }
    }
    return false;
}

nlohmann::json rowValue(const EntityTable& table, int row) {
    const EntityRow& bytes = table.rowBytes(row);
    std::string hex;
    for (const Cell& cell : bytes) {
        for (std::uint8_t b : cell) {
            // Two digits and the terminating null. The zero padding keeps byte 7 as "07", so a
            // byte's place in the hex text can be worked out from its index.
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02x", b);
            hex += pair;
        }
    }
    const Attributes a = decodeAttributes(bytes[0]);
    nlohmann::json values = nlohmann::json::array();
    // Column 1 goes out separately as "c1", so values[0] is column 2.
    for (int col = 2; col <= 5; ++col) {
        values.push_back(realValue(table.real(row, col)));
    }
    return {{"row", row},
            {"hex", hex},
            {"word", {bytes[0][0], bytes[0][1], bytes[0][2], bytes[0][3]}},
            {"c1", realValue(table.real(row, 1))},
            {"class", a.entityClass},
            {"level", a.level},
            {"lineType", a.lineType},
            {"pen", a.pen},
            {"byte2", a.byte2},
            {"size", a.size},
            {"values", values}};
}
} // namespace

nlohmann::json dumpSession(const CommonBlock& common, const DraftingSettings& drafting) {
    nlohmann::json fields = nlohmann::json::object();
    visitFields(common, [&fields](const char* name, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        // Branches not taken are discarded for each field type, so an assignment has to compile
        // only for the types that reach it. A new field type that nlohmann cannot convert needs
        // its own branch before the last one.
        if constexpr (std::is_same_v<Field, EntityTable>) {
            // The table is dumped row by row under "rows".
        } else if constexpr (std::is_same_v<Field, float>) {
            fields[name] = realValue(field);
        } else if constexpr (std::is_same_v<Field, Cell>) {
            fields[name] = {field[0], field[1], field[2], field[3]};
        } else if constexpr (std::is_same_v<Field, Table<std::int16_t>> ||
                             std::is_same_v<Field, Table<float>>) {
            fields[name] = tableValue(field);
        } else {
            fields[name] = field;
        }
    });
    nlohmann::json rows = nlohmann::json::array();
    nlohmann::json symbols = nlohmann::json::array();
    // Both arrays keep ascending row order, but cleared and sorted-out rows leave gaps, so a row
    // is identified by its "row" value and not by its array index.
    for (int row = 1; row <= common.entities.rows(); ++row) {
        if (!common.entities.isCleared(row)) {
            (heldSymbolRow(common, row) ? symbols : rows).push_back(rowValue(common.entities, row));
        }
    }
    nlohmann::json settings = nlohmann::json::object();
    visitSettings(drafting, [&settings](const char* name, const auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, float>) {
            settings[name] = realValue(field);
        } else {
            settings[name] = field;
        }
    });
    return {{"common", fields}, {"drafting", settings}, {"rows", rows}, {"symbols", symbols}};
}

void writeDump(const CommonBlock& common, const DraftingSettings& drafting,
               const std::filesystem::path& file) {
    // Texts that are not UTF-8 (bytes of the display's code page) are written with
    // replacement characters rather than failing the dump.
    const std::string json = dumpSession(common, drafting)
                                 .dump(1, ' ', false, nlohmann::json::error_handler_t::replace) +
                             '\n';
    try {
        // The span only views the text, so json has to stay alive and unchanged until replaceFile
        // returns.
        replaceFile(file,
                    std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()),
                    Durability::later);
    } catch (const RunFailure& failed) {
        throw std::runtime_error("cannot write the dump to " + file.string() + ": " +
                                 failed.what());
    }
}

} // namespace quelmar
