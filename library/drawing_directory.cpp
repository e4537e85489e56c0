#include "library/drawing_files.h"

#include "library/library.h"
#include "runtime/number_forms.h"

namespace quelmar {

DrawingDirectory::DrawingDirectory(const Session& s)
    : file(directoryFilePath(s), directory::recordLength, RecordFile::Opening::keepOrCreate, ' ') {}

// The header's size field: the number of the last record in use, 0 when it
// holds no number.
int16 DrawingDirectory::lastRecord() const {
    return nearestInt16(textToNumber(directory::fieldText(file.read(1), directory::size)));
}

int16 DrawingDirectory::slotFor(const text& drawingName, const text& title) const {
    return FindDirectorySlot(file, lastRecord(), drawingName, title);
}

void DrawingDirectory::setRecord(int16 slot, const RecordBytes& record) {
    const bool beyondLast = slot > lastRecord();
    file.write(slot, record);
    if (beyondLast) {
        RecordBytes header = file.read(1);
        directory::setField(header, directory::size, std::to_string(slot));
        file.write(1, header);
    }
}

void DrawingDirectory::commit() const {
    file.commit(Durability::now);
}

} // namespace quelmar
