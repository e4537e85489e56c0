#include "library/drawing_files.h"

#include "library/library.h"
#include "runtime/number_forms.h"
#include "state/drawing_rows.h"

namespace quelmar {

namespace {
// Rows 1 to 9 are the header and the last row is the first free one, so a
// drawing file holds at least ten records.
constexpr long fewestRows = firstDrawingRow;
} // namespace

void openDrawing(Session& s, int16 recordNumber) {
    CommonBlock& c = s.common;
    const RecordFile directoryFile(directoryFilePath(s), directory::recordLength,
                                   RecordFile::Opening::existing, ' ');
    if (recordNumber < directory::firstDrawingRecord ||
        recordNumber > directoryFile.recordCount()) {
        raiseFailure(failure::fileNotFound,
                     "no drawing record " + std::to_string(recordNumber) + " in DIRECT.DAT");
    }
    const RecordBytes record = directoryFile.read(recordNumber);
    const text name(directory::trimmedField(record, directory::name));
    const text title(directory::trimmedField(record, directory::title));
    if (name.empty()) {
        raiseFailure(failure::fileNotFound,
                     "drawing record " + std::to_string(recordNumber) + " is free");
    }

    const std::filesystem::path file = drawingFilePath(s, recordNumber);
    const RecordFile drawingFile(file, rowRecordLength, RecordFile::Opening::existing);
    const long rows = drawingFile.recordCount();
    if (drawingFile.byteCount() % rowRecordLength != 0 || rows < fewestRows) {
        raiseFailure(failure::fileNotFound, "not a drawing file: " + file.string());
    }
    if (rows > c.entityCapacity || rows > c.entities.rows()) {
        raiseFailure(failure::drawingTooBig, std::to_string(rows) + " rows in " + file.string());
    }

    for (long row = 1; row <= rows; ++row) {
        c.entities.setRowBytes(static_cast<int>(row), recordRow(drawingFile.read(row)));
    }
    for (int row = static_cast<int>(rows) + 1; row <= c.entities.rows(); ++row) {
        c.entities.clearRow(row);
    }
    c.entityCount = checkedInt16(rows);
    refreshFreeEntities(c);
    c.drawingName = name;
    c.drawingTitle = title;
}

} // namespace quelmar
