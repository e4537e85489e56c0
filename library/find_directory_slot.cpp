#include "library/drawing_files.h"

#include "library/library.h"
#include "runtime/number_forms.h"

namespace quelmar {

// A name or title that its field cannot hold whole matches no record (it takes
// a new one each time), so two drawings whose names share the field's length
// of characters never take each other's record.
int16 FindDirectorySlot(const RecordFile& directoryFile, int16 lastRecord, const text& drawingName,
                        const text& title) {
    long firstFree = 0;
    RecordBytes bytes;
    for (long record = directory::firstDrawingRecord; record <= lastRecord; ++record) {
        directoryFile.read(record, bytes);
        if (directory::holdsWhole(bytes, directory::name, drawingName) &&
            directory::holdsWhole(bytes, directory::title, title)) {
            return static_cast<int16>(record);
        }
        // A record whose name is all blanks is free.
        if (firstFree == 0 && directory::trimmedField(bytes, directory::name).empty()) {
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
