/*
 * Keeps a job's directory records on disc while drawings are saved, with the header's count as the
 * limit of what is in use. Changes made by setRecord and freeRecord pass through store, which
 * journals the bytes before writing them, while restoreRecord writes directly. Names of drawing
 * files come from a folder listing that is made on first use and must then be told of each file
 * added or removed.
 */
#include "library/drawing_files.h"

#include "library/library.h"
#include "runtime/number_forms.h"

#include <string>
#include <string_view>
#include <utility>

namespace quelmar {

DrawingDirectory::DrawingDirectory(const Session& s, Journal noted)
    : file(directoryFile(s, RecordFile::Opening::keepOrCreate)), journal(std::move(noted)),
      folder(directoryFilePath(s).parent_path()) {}

std::filesystem::path DrawingDirectory::drawingFile(int16 slot) const {
    if (!folderNames) {
        folderNames.emplace(folder);
    }
    return folder / folderNames->nameOf(std::to_string(slot) + ".DRW");
}

// Before the folder is listed there is nothing to update, since the later listing reads the folder
// as it then stands.
void DrawingDirectory::fileAdded(const std::filesystem::path& drawing) const {
    if (folderNames) {
        folderNames->added(drawing.filename().string());
    }
}

void DrawingDirectory::fileRemoved(const std::filesystem::path& drawing) const {
    if (folderNames) {
        folderNames->removed(drawing.filename().string());
    }
}

// The header's size field: the number of the last record in use, 0 when it
// holds no number.
int16 DrawingDirectory::lastRecord() const {
    return nearestInt16(textToNumber(directory::fieldText(file.read(1), directory::size)));
}

int16 DrawingDirectory::slotFor(const text& drawingName, const text& title) const {
    return FindDirectorySlot(file, lastRecord(), drawingName, title);
}

void DrawingDirectory::setRecord(int16 slot, const RecordBytes& record) {
    // Compared before the write, and the header is raised only after the record is stored, so the
    // count does not run ahead of the record. With a count of 4, setting slot 5 writes record 5,
    // then a header holding 5.
    const bool beyondLast = slot > lastRecord();
    store(slot, record);
    if (beyondLast) {
        RecordBytes header = file.read(1);
        directory::setField(header, directory::size, std::to_string(slot));
        store(1, header);
    }
}

void DrawingDirectory::restoreRecord(long record, const RecordBytes& bytes) {
    file.store(record, bytes);
}

void DrawingDirectory::note(const text& step) const {
    if (journal) {
        journal(step);
    }
}

void DrawingDirectory::store(long record, const RecordBytes& bytes) {
    // Noted first, so that a run cut off during the write leaves the full bytes in the journal to
    // write again.
    if (journal) {
        journal("RECORD " + std::to_string(record) + " " + recordHex(bytes));
    }
    file.store(record, bytes);
}

bool DrawingDirectory::inUse(int16 slot) const {
    // The count is checked first, so a slot past the last record is never read.
    return slot <= lastRecord() &&
           directory::fieldText(file.read(slot), directory::name).find_first_not_of(' ') !=
               text::npos;
}

void DrawingDirectory::freeRecord(int16 slot) {
    // The blank name is what marks the record free; the header's count stays, even when this was
    // the last record.
    store(slot, RecordBytes(directory::recordLength, ' '));
}

std::vector<int16> DrawingDirectory::partsAfter(const text& drawingName, int lastPart) const {
    std::vector<int16> found;
    // A long counter: a 16-bit one would wrap past the last record a header can count.
    const long last = lastRecord();
    RecordBytes bytes;
    for (long slot = directory::firstDrawingRecord; slot <= last; ++slot) {
        file.read(slot, bytes);
        if (!directory::holdsWhole(bytes, directory::name, drawingName)) {
            continue;
        }
        const std::optional<int> part =
            directory::partNumberOfTitle(directory::trimmedField(bytes, directory::title));
        // With lastPart 2, "PART 3" is taken and "PART 2" is not; a title without a part number is
        // passed over.
        if (part && *part > lastPart) {
            found.push_back(static_cast<int16>(slot));
        }
    }
    return found;
}

void DrawingDirectory::commit() const {
    file.sync();
}

} // namespace quelmar
