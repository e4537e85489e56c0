/*
 * Saves the current drawing under a name and title. The directory file supplies a slot, which
 * takes the drawing's record and also selects the drawing file that receives the rows. Record 1 of
 * the directory is a header whose size field holds the number of the last record in use. The
 * drawing file is committed before the directory, and importMarker is set only after both commits.
 */
#include "commands/dxf/drawing_files.h"

#include "library/library.h"
#include "platform/runtime/number_forms.h"

#include <cstdio>

namespace quelmar {

namespace {
// dd-mm-yy: day, month and the last two digits of the year.
text savedDate(const CalendarDate& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%02d", date.day, date.month, date.year % 100);
    return buffer;
}

RecordBytes directoryRecord(const text& drawingName, const text& title, const text& date,
                            const text& size) {
    // Filled with blanks first, so that bytes no field covers are blanks.
    RecordBytes record(directory::recordLength, ' ');
    directory::setField(record, directory::name, drawingName);
    directory::setField(record, directory::date, date);
    directory::setField(record, directory::title, title);
    directory::setField(record, directory::size, size);
    directory::setField(record, directory::flag, "0");
    return record;
}
} // namespace

// The drawing file is written before the directory is, so that a failure in
// either leaves no directory record that describes a drawing file not written.
void SaveDrawing(Session& s, const text& drawingName, const text& title) {
    CommonBlock& c = s.common;
    c.drawingName = drawingName;
    c.drawingTitle = title;
    const text date = savedDate(s.os.clock.today());
    // The size is in bytes, one rowRecordLength for each row.
    const text size = std::to_string(static_cast<long>(rowRecordLength) * c.entityCount);

    RecordFile directoryFile(directoryFilePath(s), directory::recordLength,
                             RecordFile::Opening::keepOrCreate, ' ');
    RecordBytes header = directoryFile.read(1);
    const int16 lastRecord =
        nearestInt16(textToNumber(directory::fieldText(header, directory::size)));
    const int16 slot = FindDirectorySlot(directoryFile, lastRecord, drawingName, title);
    directoryFile.write(slot, directoryRecord(drawingName, title, date, size));
    // Only a slot past the last record changes the header: with lastRecord 7, slot 8 makes it 8,
    // while slot 5 leaves it at 7.
    if (slot > lastRecord) {
        directory::setField(header, directory::size, std::to_string(slot));
        directoryFile.write(1, header);
    }

    RecordFile drawingFile(drawingFilePath(s, slot), rowRecordLength, RecordFile::Opening::replace);
    ShowPrompt(s, "Saving drawing - " + drawingName + "  File no. " + integerText(slot));
    RecordBytes rows;
    rows.reserve(rowRecordLength * static_cast<std::size_t>(c.entityCount));
    // Rows count from 1, and their cells are joined without gaps so that one call writes them all.
    for (int16 row = 1; row <= c.entityCount; ++row) {
        for (const Cell& cell : c.entities.rowBytes(row)) {
            rows.insert(rows.end(), cell.begin(), cell.end());
        }
    }
    drawingFile.writeRecords(1, rows);
    drawingFile.commit();
    directoryFile.commit();
    c.importMarker = 10;
}

} // namespace quelmar
