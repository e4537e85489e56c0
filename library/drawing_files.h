#pragma once
// The files that the import writes and the host reads back: the job's drawing
// directory DIRECT.DAT, the drawing files n.DRW (the entity table row for row)
// and the symbol files .SEG of blocks. Every write goes through a record file,
// so a failure leaves the files as they were before it.

#include "library/session.h"
#include "runtime/dos_paths.h"
#include "runtime/lock_file.h"
#include "runtime/number_forms.h"
#include "runtime/record_file.h"
#include "state/point.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// The field's characters without its trailing blanks.
inline std::string_view trimmedField(const RecordBytes& record, Field field) {
    const std::string_view characters(reinterpret_cast<const char*>(record.data()) + field.offset,
                                      field.length);
    return characters.substr(0, characters.find_last_not_of(' ') + 1);
}

// A text longer than its field is stored cut, with this mark in the field's
// last place, so that its record never passes for one of a text that fills
// the field: a name of 30 characters and a longer name that begins with it
// belong to two drawings. A text that fills the field and ends in the mark is
// stored the same way, as it would read like a cut one.
inline constexpr char cutMark = '~';

// The value without its trailing blanks, which the field's padding would not
// keep apart anyway.
inline std::string_view withoutTrailingBlanks(std::string_view value) {
    return value.substr(0, value.find_last_not_of(' ') + 1);
}

// Whether the field holds the value whole, and not cut.
inline bool fitsWhole(std::string_view value, Field field) {
    const std::string_view whole = withoutTrailingBlanks(value);
    return whole.size() < field.length || (whole.size() == field.length && whole.back() != cutMark);
}

// The value left-justified in the field and padded with blanks; a value that
// does not fit whole is cut and marked.
inline void setField(RecordBytes& record, Field field, const text& value) {
    text stored(withoutTrailingBlanks(value));
    if (!fitsWhole(stored, field)) {
        stored.resize(field.length - 1);
        stored += cutMark;
    }
    stored.resize(field.length, ' ');
    std::copy(stored.begin(), stored.end(),
              record.begin() + static_cast<std::ptrdiff_t>(field.offset));
}

// Whether the record's field holds this value whole: a field holding a cut
// text holds no value whole, so a record with a cut name matches no name.
inline bool holdsWhole(const RecordBytes& record, Field field, std::string_view value) {
    return fitsWhole(value, field) && trimmedField(record, field) == withoutTrailingBlanks(value);
}

// The part number of an import's title: "PART", a blank and up to five
// digits, as the import names its parts; nothing for any other title.
inline std::optional<int> partNumberOfTitle(std::string_view titleText) {
    constexpr std::string_view part = "PART ";
    if (!titleText.starts_with(part)) {
        return std::nullopt;
    }
    const std::string_view digits = titleText.substr(part.size());
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int number = 0;
    for (const char digit : digits) {
        number = number * 10 + (digit - '0');
    }
    return number;
}

// The records that a reader takes from DIRECT.DAT: 1 to the header's count,
// which a 16-bit count keeps to 32767 records; as many as that when the header
// holds no count, as a directory that other programs wrote may.
inline long recordsInUse(const RecordBytes& header) {
    constexpr long mostRecords = std::numeric_limits<int16>::max();
    const double count = textToNumber(fieldText(header, size));
    return count >= 1 && count < mostRecords ? std::lround(count) : mostRecords;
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

// usersRoot + "\QUELMAR\USERS\" + userDir + "\" + jobDir, the job's folder.
inline text jobFolder(const CommonBlock& c) {
    return c.usersRoot + "\\QUELMAR\\USERS\\" + c.userDir + "\\" + c.jobDir;
}

// segmentsRoot + "\QUELMAR\SEGMENTS", the folder of the symbol files.
inline text symbolFolder(const CommonBlock& c) {
    return c.segmentsRoot + "\\QUELMAR\\SEGMENTS";
}

inline std::filesystem::path directoryFilePath(const std::filesystem::path& dataRoot,
                                               const CommonBlock& c) {
    return mapDosPath(dataRoot, jobFolder(c) + "\\DIRECT.DAT");
}
inline std::filesystem::path directoryFilePath(const Session& s) {
    return directoryFilePath(s.os.dataRoot, s.common);
}

// The job's DIRECT.DAT, read as far as its header counts records.
inline RecordFile directoryFile(const std::filesystem::path& dataRoot, const CommonBlock& c,
                                RecordFile::Opening opening) {
    return RecordFile(directoryFilePath(dataRoot, c), directory::recordLength, opening, ' ',
                      directory::recordsInUse);
}
inline RecordFile directoryFile(const Session& s, RecordFile::Opening opening) {
    return directoryFile(s.os.dataRoot, s.common, opening);
}

inline std::filesystem::path drawingFilePath(const std::filesystem::path& dataRoot,
                                             const CommonBlock& c, long record) {
    return mapDosPath(dataRoot, jobFolder(c) + "\\" + std::to_string(record) + ".DRW");
}
inline std::filesystem::path drawingFilePath(const Session& s, long record) {
    return drawingFilePath(s.os.dataRoot, s.common, record);
}

// A symbol file's header takes records 1 to 9; the symbol's rows follow.
inline constexpr long symbolHeaderRecords = 9;

// The symbol file of a symbol: its name and ".SEG" in the symbols' folder.
inline std::filesystem::path symbolFilePath(const std::filesystem::path& dataRoot,
                                            const CommonBlock& c, const text& symbolName) {
    return mapDosPath(dataRoot, symbolFolder(c) + "\\" + symbolName + ".SEG");
}

// The lock file of a job folder or of the symbol folder: the program that
// writes there holds it, so that one program at a time does.
inline constexpr const char* lockFileName = "IMPORT.LCK";

// The directory record for a drawing, among records 2 to lastRecord: the one
// whose name and title match, else the first free one, else a new one after
// lastRecord (record 2 in a new directory).
int16 FindDirectorySlot(const RecordFile& directoryFile, int16 lastRecord, const text& drawingName,
                        const text& title);

// A directory record as the journal holds it: its bytes in hexadecimal.
inline text recordHex(const RecordBytes& record) {
    static constexpr char digits[] = "0123456789ABCDEF";
    text hex;
    hex.reserve(2 * record.size());
    for (const std::uint8_t byte : record) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

// The job's DIRECT.DAT while drawings are saved into it. Each record is
// written on disc as it is set, in place; commit() waits until the writes have
// reached the disc. With a journal, each step is noted in it before it is
// taken, so that a later run can finish what a run cut off left behind
// (FinishCutOffSaves): "RECORD n" and the record's bytes in hexadecimal before
// record n is written, "FREE n" before a record whose drawing file is to go or
// to be replaced is freed, "SLOT n" before a drawing file takes its place in
// the free record n. A drawing's save (SaveDrawingAt) notes its own steps
// around these: "SAVING n name" before its drawing file is written aside,
// "SAVE n aside hex" once the file aside (named aside, in the job folder) is
// whole, with the new record's bytes, and "SAVED n" when the record is
// written, or "KEPT n" when the file could not take its place and the old
// record is back.
class DrawingDirectory {
public:
    using Journal = std::function<void(const text& line)>;

    // A missing directory starts empty; a missing job folder is path not found.
    explicit DrawingDirectory(const Session& s, Journal journal = {});

    // FindDirectorySlot among the records in use.
    int16 slotFor(const text& drawingName, const text& title) const;
    RecordBytes record(int16 slot) const { return file.read(slot); }
    // A record among those in use whose name field is not blank.
    bool inUse(int16 slot) const;
    // The records of a drawing's parts numbered beyond lastPart (titles
    // "PART n", as the import gives them).
    std::vector<int16> partsAfter(const text& drawingName, int lastPart) const;

    // Writes record `slot`; a slot beyond the last record in use then becomes
    // the header's last record.
    void setRecord(int16 slot, const RecordBytes& record);
    // Blanks record `slot`, which makes it a free slot.
    void freeRecord(int16 slot);
    // Writes a record as a journal noted it, the header's count left alone.
    void restoreRecord(long record, const RecordBytes& bytes);
    void note(const text& step) const;
    void commit() const;

    // The drawing file of record `slot`, named as drawingFilePath names it.
    // The job folder is listed once, when the first file is named, and kept
    // up to date with fileAdded and fileRemoved: the job's lock keeps other
    // programs from adding files meanwhile, and a run that saves hundreds of
    // parts does not look each name up on the disc.
    std::filesystem::path drawingFile(int16 slot) const;
    void fileAdded(const std::filesystem::path& file) const;
    void fileRemoved(const std::filesystem::path& file) const;

private:
    int16 lastRecord() const;
    void store(long record, const RecordBytes& bytes);

    RecordFile file;
    Journal journal;
    std::filesystem::path folder;
    mutable std::optional<FolderNames> folderNames;
};

// Fills the drawing's header rows 1 to 9 as every saved drawing carries them,
// with entityCount in row 1 column 1 and row 9 column 2; the other header cells
// stay as they are.
void WriteDrawingHeader(CommonBlock& c);

// Saves the drawing into record `slot`: rows 1 to entityCount to the drawing
// file, then the record. The drawing file is written aside first; a record
// that it replaces is freed on disc before the file takes its place and
// written anew after, so a program stopped at any moment leaves every record
// naming a whole drawing file of the size it records. Once the file aside is
// whole, the journal holds all that the save still has to do: a program
// stopped after that is finished from it (FinishCutOffSaves), so the drawing
// is then under its record in its new version; stopped before, in its old one.
void SaveDrawingAt(Session& s, DrawingDirectory& directory, int16 slot, const text& drawingName,
                   const text& title);
// SaveDrawingAt the record whose name and title match, else a free or a new one.
void SaveDrawing(Session& s, DrawingDirectory& directory, const text& drawingName,
                 const text& title);
// Frees the records of the drawing's parts beyond lastPart, then deletes their
// drawing files: what an earlier import of the same file left beyond the parts
// of this one.
void FreePartsAfter(DrawingDirectory& directory, const text& drawingName, int lastPart);

// Finishes what a run that saved drawings into the job left when it was cut
// off, from the journal its directory kept: every record it noted is written
// again (one torn by the cut is whole again); a save cut off after its file
// aside was whole is carried to its end (the file put in its place, unless it
// is there already, and its record written); then the drawing file of each
// record that it freed, or was placing a drawing into, goes when the record
// is free. A last line cut short, and lines of other steps, are passed over.
void FinishCutOffSaves(Session& s, const std::string& journal);
// The whole lines of a journal: a last line without its line end is one that
// the cut stopped half-way.
std::vector<std::string> journalLines(const std::string& journal);

// Takes the lock of a folder that one program at a time writes (a job folder,
// the symbol folder): true, also for a folder that does not exist, where
// nothing can be written and a write fails when it is tried; false, after
// `busy` is shown, when another program holds it.
bool TakeFolderLock(Session& s, LockFile& lock, const text& folder, const text& busy);
// What a program says that finds the lock of the job held by another.
text jobBusyMessage(const CommonBlock& c);
// What a program says that finds the lock of the symbol folder held by another.
text symbolFolderBusyMessage();
// After a program that wrote the job was cut off, as the journal in the job's
// lock shows: finishes its directory writes (FinishCutOffSaves), says which
// parts the import had written, or for a save of the host whether it is
// finished, and empties the journal. Nothing happens when the journal is
// empty; true when there was a run to tell of. An import that the user
// stopped (its journal left as a cut-off run's) is told as stopped.
enum class RunEnd : std::uint8_t { cutOff, stopped };
bool FinishCutOffRun(Session& s, LockFile& jobLock, RunEnd end = RunEnd::cutOff);

// Symbols are named "$" and a number; a reference holds the name in a word of
// four characters, so the numbers end at 999.
inline constexpr int lastSymbolNumber = 999;
// "$" followed by the number: the name of symbol k.
text symbolNameOf(int k);
// The number of a symbol's name: "$" and one to four digits; none for any
// other name.
std::optional<int> symbolNumberOf(std::string_view name);

// The symbol folder as the program that holds its lock writes it: listed
// once, and kept up to date with the files written through it, so that a run
// that makes hundreds of symbols does not look each file's name up on the disc.
class SymbolFiles {
public:
    explicit SymbolFiles(const Session& s);
    // The highest number of a symbol file "$n.SEG"; 0 when the folder holds
    // none (or is missing).
    int highestNumber() const;
    // The symbol file of a symbol, named as symbolFilePath names it.
    std::filesystem::path fileOf(const text& symbolName) const;
    bool exists(const std::filesystem::path& file) const;
    void added(const std::filesystem::path& file);

private:
    std::filesystem::path folder;
    FolderNames names;
};

// Writes the symbol file of symbolName: its header records with the base point
// (in millimetres), then rows firstRow to entityCount - 1.
void WriteSymbolFile(Session& s, SymbolFiles& files, int16 firstRow, real32 baseX, real32 baseY);
// The same for rows gathered from anywhere (the entities that a window takes in).
void WriteSymbolRows(Session& s, SymbolFiles& files, std::span<const EntityRow> rows, real32 baseX,
                     real32 baseY);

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
// The same reader into any block, whose job names the directory: the block
// takes the drawing as openDrawing gives it to the session's. A drawing file
// cut short gives the note that openDrawing shows; nothing otherwise.
std::optional<text> readDrawingInto(const std::filesystem::path& dataRoot, CommonBlock& c,
                                    int16 recordNumber);

// The parts of the import that the drawing of `c` belongs to: the records of
// the job's directory under the drawing's name whose titles are "PART n", as
// the import names the parts it writes, by part number; none when the drawing
// is not a part of an import or the job has no directory.
struct ImportPart {
    int16 record = 0;
    int number = 0;
    text title;
};
std::vector<ImportPart> importParts(const std::filesystem::path& dataRoot, const CommonBlock& c);

} // namespace quelmar
