/*
 * Checks the target first, then builds the whole DXF text in memory and only then stages and
 * installs the file, so that a failure while the text is made comes before any output is begun.
 */
#include "commands/dxf_export/dxf_export.h"

#include "library/kept_files.h"
#include "runtime/failure.h"
#include "runtime/record_file.h"

#include <cstdint>
#include <span>

namespace quelmar {

DxfExportSummary exportDxf(const CommonBlock& c, const std::filesystem::path& dataRoot,
                           const std::filesystem::path& file) {
    guardDataRoot(dataRoot);
    if (keptByPackage(dataRoot, file)) {
        raiseFailure(failure::writeProtected,
                     "cannot write " + file.string() +
                         ": the package keeps that file (a drawing directory, a lock, a drawing "
                         "or symbol file, a log or the saved session)");
    }
    DxfExportSummary summary;
    const std::string dxf = dxfOfDrawing(c, dataRoot, summary);
    // The span only borrows the characters of dxf, so the string has to live until the install has
    // returned.
    StagedFile(file, std::span(reinterpret_cast<const std::uint8_t*>(dxf.data()), dxf.size()),
               Durability::later)
        .install(StagedFile::Over::regularFileOnly);
    return summary;
}

} // namespace quelmar
