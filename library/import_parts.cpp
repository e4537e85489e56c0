#include "library/drawing_files.h"

#include <algorithm>

namespace quelmar {

// The import names every part it writes by the file's name and "PART n", so
// the directory alone tells the parts of one import: nothing else of the job
// is read or written.
std::vector<ImportPart> importParts(const std::filesystem::path& dataRoot, const CommonBlock& c) {
    std::vector<ImportPart> parts;
    std::error_code missing;
    if (!directory::partNumberOfTitle(c.drawingTitle) || c.drawingName.empty() ||
        !std::filesystem::exists(directoryFilePath(dataRoot, c), missing)) {
        return parts;
    }
    const RecordFile file = directoryFile(dataRoot, c, RecordFile::Opening::existing);
    RecordBytes bytes;
    for (long record = directory::firstDrawingRecord; record <= file.recordCount(); ++record) {
        file.read(record, bytes);
        if (!directory::holdsWhole(bytes, directory::name, c.drawingName)) {
            continue;
        }
        const std::string_view title = directory::trimmedField(bytes, directory::title);
        if (const std::optional<int> number = directory::partNumberOfTitle(title)) {
            parts.push_back({static_cast<int16>(record), *number, text(title)});
        }
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const ImportPart& a, const ImportPart& b) { return a.number < b.number; });
    return parts;
}

} // namespace quelmar
