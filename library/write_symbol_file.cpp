/*
 * Saves a run of entity rows as a symbol file of fixed-length records. WriteSymbolFile checks the
 * first row and takes the rows from the session's table, while WriteSymbolRows accepts rows from
 * elsewhere and does the writing. The header records come first, then one record per row, and the
 * file is committed last.
 */
#include "library/drawing_files.h"

#include "runtime/number_forms.h"

#include <array>

namespace quelmar {

namespace {
RecordBytes realsRecord(const std::array<real32, 5>& values) {
    EntityRow row{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        row[i] = floatToMbf(values[i]);
    }
    return rowRecord(row);
}

} // namespace

void WriteSymbolFile(Session& s, SymbolFiles& files, int16 firstRow, real32 baseX, real32 baseY) {
    const CommonBlock& c = s.common;
    if (firstRow < 1 || firstRow > c.entityCount) {
        raiseFailure(failure::illegalFunctionCall, "symbol rows from " + std::to_string(firstRow) +
                                                       " with entityCount " +
                                                       std::to_string(c.entityCount));
    }
    // The row at entityCount is left out: firstRow 20 with entityCount 25 gives the five rows 20
    // to 24. firstRow equal to entityCount gives no rows, so only the header records are written.
    const std::span<const EntityRow> rows{&c.entities.rowBytes(firstRow),
                                          static_cast<std::size_t>(c.entityCount - firstRow)};
    WriteSymbolRows(s, files, rows, baseX, baseY);
}

void WriteSymbolRows(Session& s, SymbolFiles& files, std::span<const EntityRow> rows, real32 baseX,
                     real32 baseY) {
    const CommonBlock& c = s.common;
    const int16 lastRecord = checkedInt16(static_cast<long>(rows.size()) + symbolHeaderRecords);
    const auto n = static_cast<real32>(lastRecord);
    // An existing symbol file keeps whatever lies beyond lastRecord; a new
    // one is not looked for on the disc.
    const std::filesystem::path file = files.fileOf(c.symbolName);
    RecordFile symbolFile(file, rowRecordLength,
                          files.exists(file) ? RecordFile::Opening::keepOrCreate
                                             : RecordFile::Opening::replace);
    // With base point (100, 50) the first record holds 100, 50, 90, 60 and n, and the second
    // starts with 40 and 60.
    symbolFile.write(1, realsRecord({baseX, baseY, baseX - 10, baseY + 10, n}));
    symbolFile.write(2, realsRecord({baseY - 10, baseY + 10, n, n, n}));
    for (long record = 3; record <= symbolHeaderRecords; ++record) {
        symbolFile.write(record, realsRecord({0, 0, 0, 0, 0}));
    }
    long record = symbolHeaderRecords;
    for (const EntityRow& row : rows) {
        symbolFile.write(++record, rowRecord(row));
    }
    symbolFile.commit(Durability::later);
    // Reached only once the commit has returned, so a write that throws does not add the name.
    files.added(file);
}

} // namespace quelmar
