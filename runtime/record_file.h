#pragma once
// Random-access files of fixed-length records numbered from 1: the drawing
// directory, the drawing files and the symbol files. A record file is read into
// memory (whole, or as far as its records in use go); records are changed
// there, and commit() replaces the file on disc in one step (a temporary file
// in the same folder, then renamed over the old one), so a failure never leaves
// a half-written or torn file behind.

#include "runtime/file_failure.h"
#include "runtime/write_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

namespace quelmar {

using RecordBytes = std::vector<std::uint8_t>;

// Puts all the bytes into an open file; returns 0, or the errno of the failure.
// Record files take it as a parameter so that a test can let a write fail part-way.
using FileWriter = std::function<int(std::FILE* file, std::span<const std::uint8_t> bytes)>;
int writeAllBytes(std::FILE* file, std::span<const std::uint8_t> bytes);

// When the new contents of a replaced file are made to reach the disc. Either
// way the rename replaces the file in one step.
enum class Durability {
    // Before the rename makes them the file: one wait for the disc per file.
    now,
    // When the system writes its cache back: for files written by the
    // hundred, where a wait for each would make the run several times slower.
    later,
};

// A file's new contents, written to a temporary file beside it and not yet
// put in its place. The temporary file has a name of its own,
// "<name>.<process>-<count>.tmp", and is created new (never over an existing
// file, never through a symbolic link), so programs writing at once never
// share one and a link planted there redirects nothing. Its folder is held
// open from the start (WriteFolder), so that the rename lands where the
// temporary file was made. On a failure, and when it is dropped without
// install(), no temporary file is left.
class StagedFile {
public:
    // The contents at once.
    StagedFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
               Durability durability, const FileWriter& writer = writeAllBytes);
    // The contents in parts as they come (append), for a writer that keeps
    // none of them in memory.
    explicit StagedFile(const std::filesystem::path& file, FileWriter writer = writeAllBytes);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // What install() may rename the temporary file over.
    enum class Over {
        anything,
        // Nothing, or a regular file: a device, a FIFO, a socket, a folder or
        // a symbolic link at the name is refused as write-protected, and stays.
        regularFileOnly,
    };

    // Writes bytes after those already written. A failure drops the
    // temporary file, and the staged file can take no more.
    void append(std::span<const std::uint8_t> bytes);
    // Renames the temporary file over the file, in one step; contents given in
    // parts reach the disc as `durability` says first.
    void install(Durability durability = Durability::later, Over over = Over::anything);
    void install(Over over) { install(Durability::later, over); }
    // The name, in the file's folder, of the temporary file that holds the new
    // contents until install().
    const std::string& temporaryName() const { return temporary; }

private:
    void close(Durability durability);
    [[noreturn]] void drop(int error);

    std::filesystem::path target;
    WriteFolder folder;
    std::string temporary; // its name in the folder; empty once it is gone
    FileWriter writeBytes;
    std::FILE* handle = nullptr;
};

// Replaces `file` by `bytes` through a staged file. On a failure the file
// keeps its old contents and no temporary file is left.
void replaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                 Durability durability, const FileWriter& writer = writeAllBytes);

// A temporary file of a program that is no longer running: one stopped while
// it wrote. Such files are removed the next time the folder is written.
bool isLeftoverTemporary(const std::filesystem::path& file);
// Removes the leftover temporary files of a folder; a missing folder has none.
void removeLeftoverTemporaries(const std::filesystem::path& folder);

class RecordFile {
public:
    enum class Opening {
        existing,     // the file must be there: file not found otherwise
        keepOrCreate, // a missing file starts empty and is created by commit()
        replace,      // the file's old contents are dropped
    };

    // How many records of a file are read, as its first record tells (a
    // header's count, say): those beyond stay on disc unread, so that memory
    // follows the records in use and not the size of the file.
    using RecordsInUse = std::function<long(const RecordBytes& firstRecord)>;

    // The folder must exist in every case (path not found otherwise); it is
    // never created. Only a regular file is read, opened without blocking: a
    // FIFO or a device at its name is a device fault, and never keeps the
    // reader waiting or reading without end. Reading a record beyond the end
    // gives `fill` bytes, and so do the gaps that writing beyond the end leaves.
    RecordFile(std::filesystem::path file, std::size_t bytesPerRecord, Opening opening,
               std::uint8_t fill = 0, FileWriter writer = writeAllBytes);
    // Reads no more than the records that `inUse` counts. commit() would drop
    // the records left unread: such a file is written with store().
    RecordFile(std::filesystem::path file, std::size_t bytesPerRecord, Opening opening,
               std::uint8_t fill, const RecordsInUse& inUse);

    std::size_t recordLength() const { return length; }
    // The bytes held: those read and those written since.
    std::size_t byteCount() const { return image.size(); }
    // Whole records held; a short last record is not counted.
    long recordCount() const { return static_cast<long>(image.size() / length); }

    RecordBytes read(long record) const;
    // read() into `into`, for a caller that reads many records in turn.
    void read(long record, RecordBytes& into) const;
    // `bytes` is exactly one record long.
    void write(long record, std::span<const std::uint8_t> bytes);
    // `bytes` holds whole records, written from `first` on.
    void writeRecords(long first, std::span<const std::uint8_t> bytes);

    // Replaces the file on disc by the records as they are now (replaceFile).
    void commit(Durability durability = Durability::now) const;

    // Writes records as write() does and at once into the file on disc, in
    // place: only their bytes (and a gap before them) change there, which is
    // far cheaper than replacing the file. A file not yet on disc is written
    // whole through a staged file. A program stopped in the middle of the
    // write may leave the records torn, so a caller that must survive that
    // notes them beforehand.
    void store(long first, std::span<const std::uint8_t> bytes);
    // Waits until what store() wrote is on the disc.
    void sync() const;

private:
    void load(Opening opening, const RecordsInUse& inUse);
    std::size_t offsetOf(long record) const;

    std::filesystem::path path;
    std::size_t length;
    std::uint8_t fillByte;
    FileWriter writeBytes;
    RecordBytes image;
    bool onDisc = false; // the file exists and holds the first discBytes of image
    std::size_t discBytes = 0;
};

} // namespace quelmar
