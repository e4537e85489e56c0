/*
 * Finds the level names of the drawing now in the COMMON block: the job's directory file is
 * searched for its name and title, and the matching slot leads to the names. Without a directory
 * file or a match the names stay empty.
 */
#include "library/drawing_files.h"
#include "library/layer_names.h"
#include "runtime/dos_paths.h"
#include "runtime/number_forms.h"

#include <string>

namespace quelmar {

LevelNames LevelNamesOfDrawing(const CommonBlock& c, const std::filesystem::path& dataRoot) {
    const std::filesystem::path folder = mapDosPath(dataRoot, jobFolder(c));
    const std::filesystem::path directoryPath = folder / "DIRECT.DAT";
    std::error_code missing;
    if (!std::filesystem::is_regular_file(directoryPath, missing)) {
        return {};
    }
    const RecordFile records(directoryPath, directory::recordLength, RecordFile::Opening::existing,
                             ' ', directory::recordsInUse);
    // Record 1 holds the last slot's number in its size field, so drawings are looked for from 2.
    const long last =
        nearestInt16(textToNumber(directory::fieldText(records.read(1), directory::size)));
    for (long slot = 2; slot <= last; ++slot) {
        const RecordBytes record = records.read(slot);
        if (directory::trimmedField(record, directory::name) == c.drawingName &&
            directory::trimmedField(record, directory::title) == c.drawingTitle) {
            // A match in slot 7 means 7.DRW, whose names are read from 7.LAY.
            return ReadLayerNames(folder / (std::to_string(slot) + ".DRW"));
        }
    }
    return {};
}

} // namespace quelmar
