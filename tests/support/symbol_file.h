#pragma once
// A symbol file as the import writes it, for tests that draw or read symbols:
// the header with the base point and the count N, seven empty records, the rows.

#include "library/drawing_files.h"
#include "state/common_block.h"
#include "state/entity_table.h"
#include "state/point.h"
#include "tests/support/temp_root.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace quelmar::testing_support {

inline void putSymbolFile(const std::filesystem::path& dataRoot, const CommonBlock& c,
                          const std::string& name, Point base, const std::vector<EntityRow>& rows) {
    const auto n = static_cast<real32>(rows.size() + symbolHeaderRecords);
    std::string bytes;
    const auto addRow = [&](const EntityRow& row) {
        const RecordBytes record = rowRecord(row);
        bytes.append(record.begin(), record.end());
    };
    const auto reals = [&](std::array<real32, 5> values) {
        EntityRow row{};
        for (std::size_t i = 0; i < values.size(); ++i) {
            row[i] = floatToMbf(values[i]);
        }
        addRow(row);
    };
    reals({base.x, base.y, base.x - 10, base.y + 10, n});
    reals({base.y - 10, base.y + 10, n, n, n});
    for (int k = 3; k <= symbolHeaderRecords; ++k) {
        reals({0, 0, 0, 0, 0});
    }
    for (const EntityRow& row : rows) {
        addRow(row);
    }
    std::filesystem::create_directories(symbolFilePath(dataRoot, c, name).parent_path());
    putFile(symbolFilePath(dataRoot, c, name), bytes);
}

} // namespace quelmar::testing_support
