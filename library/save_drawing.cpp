/*
 * Saves the COMMON block's entity rows as a numbered drawing file and keeps the job's directory
 * record in step with it. The rows go to a temporary file first; the slot's old record is freed
 * before that file is installed and the new record is set after, so that during the exchange no
 * record describes either file. A note goes before or after each step to tell how far the save
 * came. Freeing the later parts of a drawing is a separate call.
 */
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
    // Blanks first, so that bytes no field covers are blanks as well.
    RecordBytes record(directory::recordLength, ' ');
    directory::setField(record, directory::name, drawingName);
    directory::setField(record, directory::date, date);
    directory::setField(record, directory::title, title);
    directory::setField(record, directory::size, size);
    directory::setField(record, directory::flag, "0");
    return record;
}
} // namespace

void SaveDrawingAt(Session& s, DrawingDirectory& directory, int16 slot, const text& drawingName,
                   const text& title) {
    CommonBlock& c = s.common;
    c.drawingName = drawingName;
    c.drawingTitle = title;
    const text date = savedDate(s.os.clock.today());
    // The count includes the header rows, so this is the whole file's size; readDrawingInto
    // compares it with the file to tell one cut short.
    const text size = std::to_string(static_cast<long>(rowRecordLength) * c.entityCount);
    ShowPrompt(s, "Saving drawing - " + drawingName + "  File no. " + integerText(slot));
    const std::filesystem::path file = directory.drawingFile(slot);
    const text number = std::to_string(slot);
    directory.note("SAVING " + number + " " + drawingName);
    StagedFile drawing(file, c.entities.rowsBytes(1, c.entityCount), Durability::later);
    const RecordBytes saved = directoryRecord(drawingName, title, date, size);
    directory.note("SAVE " + number + " " + drawing.temporaryName() + " " + recordHex(saved));
    // Both are read before the record is freed: the handler below needs them to put the old record
    // back.
    const RecordBytes replaced = directory.record(slot);
    const bool replacing = directory.inUse(slot);
    if (replacing) {
        directory.note("FREE " + number);
        directory.freeRecord(slot);
    }
    directory.note("SLOT " + number);
    try {
        drawing.install();
    } catch (const RunFailure&) {
        // The old drawing file is still there: so is its record again.
        if (replacing) {
            directory.setRecord(slot, replaced);
        }
        directory.note("KEPT " + number);
        throw;
    }
    directory.fileAdded(file);
    directory.setRecord(slot, saved);
    directory.note("SAVED " + number);
    c.importMarker = 10;
}

void SaveDrawing(Session& s, DrawingDirectory& directory, const text& drawingName,
                 const text& title) {
    SaveDrawingAt(s, directory, directory.slotFor(drawingName, title), drawingName, title);
}

void FreePartsAfter(DrawingDirectory& directory, const text& drawingName, int lastPart) {
    const std::vector<int16> later = directory.partsAfter(drawingName, lastPart);
    if (later.empty()) {
        return;
    }
    // All the records go before the first file does, so a stop in between leaves files without
    // records, not records whose files are gone.
    for (const int16 slot : later) {
        directory.note("FREE " + std::to_string(slot));
        directory.freeRecord(slot);
    }
    for (const int16 slot : later) {
        std::error_code ignored;
        const std::filesystem::path file = directory.drawingFile(slot);
        std::filesystem::remove(file, ignored);
        directory.fileRemoved(file);
    }
}

} // namespace quelmar
