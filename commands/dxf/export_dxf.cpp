/*
 * Builds the complete DXF text in memory before replacing the file, so an exception while building
 * never reaches the replacement.
 */
#include "commands/dxf/dxf_export.h"

#include "runtime/record_file.h"

#include <cstdint>
#include <span>

namespace quelmar {

DxfExportSummary exportDxf(const CommonBlock& c, const std::filesystem::path& dataRoot,
                           const std::filesystem::path& file) {
    DxfExportSummary summary;
    const std::string dxf = dxfOfDrawing(c, dataRoot, summary);
    // The span only views the bytes of dxf.
    replaceFile(file, std::span(reinterpret_cast<const std::uint8_t*>(dxf.data()), dxf.size()),
                Durability::later);
    return summary;
}

} // namespace quelmar
