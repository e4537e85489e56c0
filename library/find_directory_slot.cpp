#include "library/drawing_files.h"

#include "library/library.h"
#include "runtime/number_forms.h"

namespace quelmar {

namespace {
// A name or title as its field holds it, so that a text longer than the field,
// or one ending in blanks, still finds the record it was saved under.
text storedForm(const text& value, directory::Field field) {
    text stored = value.substr(0, field.length);
    TrimRight(stored);
    return stored;
}

bool isFree(const RecordBytes& record) {
    return directory::fieldText(record, directory::name).find_first_not_of(' ') == text::npos;
}
} // namespace

int16 FindDirectorySlot(const RecordFile& directoryFile, int16 lastRecord, const text& drawingName,
                        const text& title) {
    const text wantedName = storedForm(drawingName, directory::name);
    const text wantedTitle = storedForm(title, directory::title);
    long firstFree = 0;
    for (long record = directory::firstDrawingRecord; record <= lastRecord; ++record) {
        const RecordBytes bytes = directoryFile.read(record);
        text name = directory::fieldText(bytes, directory::name);
        text storedTitle = directory::fieldText(bytes, directory::title);
        TrimRight(name);
        TrimRight(storedTitle);
        if (name == wantedName && storedTitle == wantedTitle) {
            return static_cast<int16>(record);
        }
        if (firstFree == 0 && isFree(bytes)) {
            firstFree = record;
        }
    }
    if (firstFree != 0) {
        return static_cast<int16>(firstFree);
    }
    // Record 1 is the header: a directory whose header counts no drawing yet
    // starts at record 2.
    return checkedInt16(std::max<long>(lastRecord, directory::firstDrawingRecord - 1) + 1);
}

} // namespace quelmar
