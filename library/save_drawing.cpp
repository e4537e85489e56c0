#include "library/drawing_files.h"

#include "library/library.h"
#include "runtime/number_forms.h"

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
    RecordBytes record(directory::recordLength, ' ');
    directory::setField(record, directory::name, drawingName);
    directory::setField(record, directory::date, date);
    directory::setField(record, directory::title, title);
    directory::setField(record, directory::size, size);
    directory::setField(record, directory::flag, "0");
    return record;
}
} // namespace

// The drawing file is written before its record, so that a failure leaves no
// record that describes a drawing file not written.
void SaveDrawing(Session& s, DrawingDirectory& directory, const text& drawingName,
                 const text& title) {
    CommonBlock& c = s.common;
    c.drawingName = drawingName;
    c.drawingTitle = title;
    const text date = savedDate(s.os.clock.today());
    const text size = std::to_string(static_cast<long>(rowRecordLength) * c.entityCount);
    const int16 slot = directory.slotFor(drawingName, title);
    ShowPrompt(s, "Saving drawing - " + drawingName + "  File no. " + integerText(slot));
    replaceFile(drawingFilePath(s, slot), c.entities.rowsBytes(1, c.entityCount),
                Durability::later);
    directory.setRecord(slot, directoryRecord(drawingName, title, date, size));
    c.importMarker = 10;
}

} // namespace quelmar
