/*
 * Reads a symbol file into a base point, taken from the first header row, and the rows that follow
 * the header records. A missing file or one shorter than its header gives no value, while a header
 * with nothing after it gives a symbol without rows.
 */
#include "library/drawing_files.h"

#include <algorithm>

namespace quelmar {

std::optional<SymbolRows> readSymbolFile(const std::filesystem::path& dataRoot,
                                         const CommonBlock& c, const text& symbolName) {
    const std::filesystem::path file = symbolFilePath(dataRoot, c, symbolName);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    const RecordFile symbolFile(file, rowRecordLength, RecordFile::Opening::existing);
    if (symbolFile.recordCount() < symbolHeaderRecords) {
        return std::nullopt;
    }
    const EntityRow header = recordRow(symbolFile.read(1));
    SymbolRows symbol;
    symbol.base = {mbfToFloat(header[0]), mbfToFloat(header[1])};
    // N as the header gives it, within the records the file holds.
    const auto held = static_cast<double>(symbolFile.recordCount());
    // The count includes the header records. A count of 50 in a file of 40 records stops at record
    // 40, and a negative one reads no rows. Clamping before the cast keeps the number within the
    // range of long.
    const auto last = static_cast<long>(std::clamp<double>(mbfToFloat(header[4]), 0, held));
    for (long record = symbolHeaderRecords + 1; record <= last; ++record) {
        symbol.rows.push_back(recordRow(symbolFile.read(record)));
    }
    return symbol;
}

} // namespace quelmar
