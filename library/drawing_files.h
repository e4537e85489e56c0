#pragma once
// The files that the import writes and the host reads back: the job's drawing
// directory DIRECT.DAT, the drawing files n.DRW (the entity table row for row)
// and the symbol files .SEG of blocks. Every write goes through a record file,
// so a failure leaves the files as they were before it.

#include "library/session.h"
#include "runtime/dos_paths.h"
#include "runtime/record_file.h"
#include "state/point.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quelmar {

// DIRECT.DAT: records of 78 bytes with left-justified, blank-padded text fields.
// Record 1 is the header, whose size field holds the number of the last record
// in use; drawings start at record 2; a blank name field marks a free record.
namespace directory {
inline constexpr std::size_t recordLength = 78;
inline constexpr long firstDrawingRecord = 2;

struct Field {
    std::size_t offset;
    std::size_t length;
};
inline constexpr Field name{0, 30};
inline constexpr Field date{30, 8};
inline constexpr Field title{38, 30};
inline constexpr Field size{68, 8};
inline constexpr Field flag{76, 2};

// The field's characters as they are stored, trailing blanks included.
inline text fieldText(const RecordBytes& record, Field field) {
    const auto start = record.begin() + static_cast<std::ptrdiff_t>(field.offset);
    return text(start, start + static_cast<std::ptrdiff_t>(field.length));
}

// The value left-justified in the field, padded with blanks and cut to its length.
inline void setField(RecordBytes& record, Field field, const text& value) {
    text stored = value.substr(0, field.length);
    stored.resize(field.length, ' ');
    std::copy(stored.begin(), stored.end(),
              record.begin() + static_cast<std::ptrdiff_t>(field.offset));
}
} // namespace directory

// Drawing and symbol files: records of 20 bytes, five 4-byte cells each.
inline constexpr std::size_t rowRecordLength = 20;

inline RecordBytes rowRecord(const EntityRow& row) {
    RecordBytes bytes;
    for (const Cell& cell : row) {
        bytes.insert(bytes.end(), cell.begin(), cell.end());
    }
    return bytes;
}

inline EntityRow recordRow(const RecordBytes& bytes) {
    EntityRow row{};
    for (std::size_t i = 0; i < rowRecordLength; ++i) {
        row[i / 4][i % 4] = bytes[i];
    }
    return row;
}

// The error-text table's code for a drawing with more rows than the entity
// table takes.
inline constexpr int16 drawingTooBig = 1000;

// usersRoot + "\QUELMAR\USERS\" + userDir + "\" + jobDir, the job's folder.
inline text jobFolder(const CommonBlock& c) {
    return c.usersRoot + "\\QUELMAR\\USERS\\" + c.userDir + "\\" + c.jobDir;
}

// segmentsRoot + "\QUELMAR\SEGMENTS", the folder of the symbol files.
inline text symbolFolder(const CommonBlock& c) {
    return c.segmentsRoot + "\\QUELMAR\\SEGMENTS";
}

inline std::filesystem::path directoryFilePath(const Session& s) {
    return mapDosPath(s.os.dataRoot, jobFolder(s.common) + "\\DIRECT.DAT");
}

inline std::filesystem::path drawingFilePath(const Session& s, long record) {
    return mapDosPath(s.os.dataRoot, jobFolder(s.common) + "\\" + std::to_string(record) + ".DRW");
}

// A symbol file's header takes records 1 to 9; the symbol's rows follow.
inline constexpr long symbolHeaderRecords = 9;

// The symbol file of a symbol: its name and ".SEG" in the symbols' folder.
inline std::filesystem::path symbolFilePath(const std::filesystem::path& dataRoot,
                                            const CommonBlock& c, const text& symbolName) {
    return mapDosPath(dataRoot, symbolFolder(c) + "\\" + symbolName + ".SEG");
}

// The directory record for a drawing, among records 2 to lastRecord: the one
// whose name and title match, else the first free one, else a new one after
// lastRecord (record 2 in a new directory).
int16 FindDirectorySlot(const RecordFile& directoryFile, int16 lastRecord, const text& drawingName,
                        const text& title);

// The job's DIRECT.DAT while drawings are saved into it: read when opened,
// changed record by record in memory, and written back whole by commit(). A
// run that saves many drawings writes it once, after their files.
class DrawingDirectory {
public:
    // A missing directory starts empty; a missing job folder is path not found.
    explicit DrawingDirectory(const Session& s);

    // FindDirectorySlot among the records in use.
    int16 slotFor(const text& drawingName, const text& title) const;
    // Writes record `slot`; a slot beyond the last record in use becomes the
    // header's last record.
    void setRecord(int16 slot, const RecordBytes& record);
    void commit() const;

private:
    int16 lastRecord() const;

    RecordFile file;
};

// Fills the drawing's header rows 1 to 9 as every saved drawing carries them,
// with entityCount in row 1 column 1 and row 9 column 2; the other header cells
// stay as they are.
void WriteDrawingHeader(CommonBlock& c);

// Writes the drawing file of rows 1 to entityCount, then its record in the
// directory: the record whose name and title match, else a free or a new one.
void SaveDrawing(Session& s, DrawingDirectory& directory, const text& drawingName,
                 const text& title);

// Writes the symbol file of symbolName: its header records with the base point
// (in millimetres), then rows firstRow to entityCount - 1.
void WriteSymbolFile(Session& s, int16 firstRow, real32 baseX, real32 baseY);

// A symbol as its file holds it: the base point of the header (millimetres)
// and the rows of records 10 to N, N the last record that the header names.
struct SymbolRows {
    Point base;
    std::vector<EntityRow> rows;
};

// Nothing for a symbol without a file, or with a file shorter than its
// header; rows that N names beyond the end of the file are not there.
std::optional<SymbolRows> readSymbolFile(const std::filesystem::path& dataRoot,
                                         const CommonBlock& c, const text& symbolName);

// The host's reader: loads the drawing of a directory record into the entity
// table with its name and title. A missing or blank record or drawing file, or
// a drawing file that is not whole rows, is file not found; a drawing with more
// rows than entityCapacity is drawingTooBig. A refused drawing leaves the table
// as it was.
void openDrawing(Session& s, int16 recordNumber);

} // namespace quelmar
