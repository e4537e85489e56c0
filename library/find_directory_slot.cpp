#include "library/drawing_files.h"

#include "library/library.h"
#include "runtime/number_forms.h"

namespace quelmar {

namespace {
// The whole text, never cut to its field: a name longer than the field never
// matches a record, so two long names that share their first 30 characters
// never take each other's record (a long name takes a new one each time).
// Trailing blanks go, since the field pads with blanks anyway.
text wholeForm(const text& value) {
    text whole = value;
    TrimRight(whole);
    return whole;
}
} // namespace

int16 FindDirectorySlot(const RecordFile& directoryFile, int16 lastRecord, const text& drawingName,
                        const text& title) {
    const text wantedName = wholeForm(drawingName);
    const text wantedTitle = wholeForm(title);
    long firstFree = 0;
    RecordBytes bytes;
    for (long record = directory::firstDrawingRecord; record <= lastRecord; ++record) {
        directoryFile.read(record, bytes);
        const std::string_view name = directory::trimmedField(bytes, directory::name);
        if (name == wantedName && directory::trimmedField(bytes, directory::title) == wantedTitle) {
            return static_cast<int16>(record);
        }
        // A record whose name is all blanks is free.
        if (firstFree == 0 && name.empty()) {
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
