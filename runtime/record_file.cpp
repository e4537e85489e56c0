/*
 * Changes files in two ways: by putting a new file in place of the old, and by writing into the
 * old one. StagedFile makes the temporary file, takes bytes through append(), flushes them in
 * close() and renames the result in install(); a failure on the way goes through drop(), which
 * deletes the temporary file and throws. RecordFile works on `image`, its copy in memory: commit()
 * hands the whole of it to a StagedFile, while store() writes a stretch of it in place, led by
 * `onDisc` and `discBytes`. The leftover functions recognise by name what stopped programs left.
 */
#include "runtime/record_file.h"

#include "runtime/failure.h"
#include "runtime/read_regular_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace quelmar {

int writeAllBytes(std::FILE* file, std::span<const std::uint8_t> bytes) {
    // An empty file has no bytes to put, and fwrite may not be given their null pointer.
    if (bytes.empty()) {
        return 0;
    }
    // Cleared first, so that an error left by an earlier call is not taken for this write's.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) {
        return 0;
    }
    // A short write that sets no errno still lost data.
    return errno != 0 ? errno : EIO;
}

namespace {
constexpr std::string_view temporaryEnding = ".tmp";

// The new temporary file beside `file` in its folder, open for writing, and its name.
int createTemporary(const WriteFolder& folder, const std::filesystem::path& file,
                    std::string& temporary) {
    // Shared by all threads of the process, so that two staged files for the same name get
    // different numbers.
    static std::atomic<unsigned long> count{0};
    // For "PLAN.DAT" in process 4321 the first name tried is "PLAN.DAT.4321-0.tmp". writerOf()
    // takes this form apart, so the two must change together.
    const std::string stem = folder.name() + "." + std::to_string(::getpid()) + "-";
    while (true) {
        temporary = stem + std::to_string(count++) + std::string(temporaryEnding);
        // O_EXCL turns a name already in use into EEXIST, and the loop goes on to the next count;
        // any other error ends it.
        const int fd = ::openat(folder.descriptor(), temporary.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            const int error = errno;
            temporary.clear();
            raiseFileFailure(error, file);
        }
    }
}

// The process number in a temporary file's name, or 0 for another name.
long writerOf(const std::string& name) {
    if (name.size() <= temporaryEnding.size() ||
        name.compare(name.size() - temporaryEnding.size(), temporaryEnding.size(),
                     temporaryEnding) != 0) {
        return 0;
    }
    const std::string stem = name.substr(0, name.size() - temporaryEnding.size());
    // The last dash and the last dot before it are taken, since the file's own name may hold both:
    // "a-b.c.4321-7" gives process 4321 and count 7.
    const auto dash = stem.rfind('-');
    const auto dot = stem.rfind('.', dash);
    if (dash == std::string::npos || dot == std::string::npos || dash == dot + 1 ||
        dash + 1 == stem.size()) {
        return 0;
    }
    const std::string process = stem.substr(dot + 1, dash - dot - 1);
    const std::string counted = stem.substr(dash + 1);
    auto digits = [](const std::string& t) {
        // Eighteen digits fit a 64-bit long, so stol cannot overflow there. all_of also accepts an
        // empty text, which is why empty numbers are turned away above.
        return t.size() <= 18 &&
               std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(process) && digits(counted) ? std::stol(process) : 0;
}
} // namespace

// The members are set in the order of their declaration, so the folder is open before the
// temporary file is made in it. A throw from this body does not run the destructor; drop()
// therefore has to clean up by itself.
StagedFile::StagedFile(const std::filesystem::path& file, FileWriter writer)
    : target(file), folder(file), writeBytes(std::move(writer)) {
    const int fd = createTemporary(folder, file, temporary);
    handle = ::fdopen(fd, "wb");
    if (handle == nullptr) {
        // Kept before close() can change errno.
        const int error = errno;
        ::close(fd);
        drop(error);
    }
}

// Once the delegated constructor has finished, the object counts as built, so a throw from
// append() or close() does run the destructor.
StagedFile::StagedFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                       Durability durability, const FileWriter& writer)
    : StagedFile(file, writer) {
    append(bytes);
    close(durability);
}

StagedFile::~StagedFile() {
    if (handle != nullptr) {
        std::fclose(handle);
    }
    // The name is empty after install() or drop(); otherwise the contents were never put in place
    // and the temporary file goes.
    if (!temporary.empty()) {
        ::unlinkat(folder.descriptor(), temporary.c_str(), 0);
    }
}

void StagedFile::append(std::span<const std::uint8_t> bytes) {
    if (handle == nullptr) {
        raiseFailure(failure::illegalFunctionCall,
                     "nothing more can be written to " + target.string() + " after a failure");
    }
    // drop() does not return: the caller gets an exception, and `handle` is null for later calls.
    if (const int error = writeBytes(handle, bytes); error != 0) {
        drop(error);
    }
}

// A second call does nothing. When the constructor was given all the bytes it has already closed
// the file, so its durability counts and the one passed to install() has no effect.
void StagedFile::close(Durability durability) {
    if (handle == nullptr) {
        return;
    }
    // The stream's buffer must reach the system before fsync, which knows nothing of bytes still
    // held by the stream. A full disc may show only here, as fwrite can succeed into the buffer.
    int error = std::fflush(handle) != 0 ? errno : 0;
    if (error == 0 && durability == Durability::now && ::fsync(::fileno(handle)) != 0) {
        error = errno;
    }
    // Closed even after an error, to release the stream; the first error is the one kept.
    if (std::fclose(handle) != 0 && error == 0) {
        error = errno;
    }
    // Set before drop(), which would otherwise close the stream a second time.
    handle = nullptr;
    if (error != 0) {
        drop(error);
    }
}

// `error` is passed in because fclose and unlinkat may change errno. Clearing the name keeps the
// destructor from deleting again and makes install() refuse.
void StagedFile::drop(int error) {
    if (handle != nullptr) {
        std::fclose(handle);
        handle = nullptr;
    }
    ::unlinkat(folder.descriptor(), temporary.c_str(), 0);
    temporary.clear();
    raiseFileFailure(error, target);
}

void StagedFile::install(Durability durability, Over over) {
    close(durability);
    // Also the case after a successful install(): a staged file can be installed once.
    if (temporary.empty()) {
        raiseFailure(failure::illegalFunctionCall,
                     "nothing to put in place of " + target.string() + " after a failure");
    }
    if (over == Over::regularFileOnly) {
        struct stat there {};
        // The entry itself is looked at, so a link is refused even when it leads to a regular
        // file. When nothing is there the call fails and the rename goes ahead.
        if (::fstatat(folder.descriptor(), folder.name().c_str(), &there, AT_SYMLINK_NOFOLLOW) ==
                0 &&
            !S_ISREG(there.st_mode)) {
            raiseFailure(failure::writeProtected, "cannot write " + target.string() + ": it is " +
                                                      (S_ISDIR(there.st_mode)    ? "a folder"
                                                       : S_ISLNK(there.st_mode)  ? "a symbolic link"
                                                       : S_ISFIFO(there.st_mode) ? "a FIFO"
                                                       : S_ISSOCK(there.st_mode) ? "a socket"
                                                                                 : "a device") +
                                                      ", not a regular file");
        }
    }
    // Both names are taken in the folder held open, so the rename stays there even if the folder's
    // path has come to mean another one. After a failure the destructor removes the temporary
    // file.
    if (::renameat(folder.descriptor(), temporary.c_str(), folder.descriptor(),
                   folder.name().c_str()) != 0) {
        raiseFileFailure(errno, target);
    }
    // The name no longer belongs to a temporary file, so the destructor has nothing to delete.
    temporary.clear();
}

bool isLeftoverTemporary(const std::filesystem::path& file) {
    const long writer = writerOf(file.filename().string());
    // 0 means that the name is not of the temporary form, and kill() would take it for the whole
    // process group. This process's own files may still be in use.
    if (writer <= 0 || writer == ::getpid()) {
        return false;
    }
    // Signal 0 sends nothing and only asks whether the process exists. EPERM means that it runs
    // under another user, so only ESRCH makes the file a leftover.
    return ::kill(static_cast<pid_t>(writer), 0) != 0 && errno == ESRCH;
}

void removeLeftoverTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (isLeftoverTemporary(entry.path())) {
            // A file that cannot be removed is passed over, and the others still get their turn.
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

namespace {
// Appends the file's next bytes to `bytes` until it holds `wanted` of them or
// the file ends.
void readUpTo(int fd, const std::filesystem::path& file, std::size_t wanted, RecordBytes& bytes) {
    constexpr std::size_t chunk = std::size_t{1} << 16;
    // Grown by chunks because `wanted` may be the largest size_t, which could not be allocated.
    // For 100000 bytes it asks for 65536 first and, if it gets them, for 34464 next.
    while (bytes.size() < wanted) {
        const std::size_t held = bytes.size();
        bytes.resize(held + std::min(chunk, wanted - held));
        const ssize_t got = ::read(fd, bytes.data() + held, bytes.size() - held);
        // Cut back to what arrived, so that the next round continues right after it; a failed read
        // adds nothing.
        bytes.resize(held + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got == 0) {
            return;
        }
        // A read interrupted by a signal is tried again by the loop.
        if (got < 0 && errno != EINTR) {
            const int error = errno;
            ::close(fd);
            raiseFileFailure(error, file);
        }
    }
}

// The file's bytes: all of them, or those of the records that `inUse` counts.
RecordBytes readRecords(const std::filesystem::path& file, bool mustExist, std::size_t length,
                        const RecordFile::RecordsInUse& inUse) {
    FileReading why = FileReading::read;
    const int fd = openRegularFile(file, why);
    if (fd < 0) {
        const int error = errno;
        if (why == FileReading::notRegular) {
            raiseFailure(failure::deviceFault, "not a regular file: " + file.string());
        }
        // Only a missing file may count as empty. One that exists but cannot be opened must raise,
        // or its records would seem not to be there.
        if (error != ENOENT) {
            raiseFileFailure(error, file);
        }
        if (mustExist) {
            raiseFailure(failure::fileNotFound, "file not found: " + file.string());
        }
        return {};
    }
    RecordBytes bytes;
    std::size_t wanted = std::numeric_limits<std::size_t>::max();
    if (inUse) {
        readUpTo(fd, file, length, bytes);
        // A file shorter than one record has no whole header to ask, so it is read to its end.
        if (bytes.size() == length) {
            // At least one, as the first record is already held and a negative count would become
            // huge when made unsigned.
            const long records = std::max(1L, inUse(bytes));
            // Divides rather than multiplies, so that the product cannot overflow: 10 records of
            // 256 bytes give 2560, while a count too large leaves the limit at the end of the
            // file.
            wanted = static_cast<std::size_t>(records) <= wanted / length
                         ? static_cast<std::size_t>(records) * length
                         : wanted;
        }
    }
    readUpTo(fd, file, wanted, bytes);
    ::close(fd);
    return bytes;
}
} // namespace

// `bytesPerRecord` must be above zero, since the record arithmetic divides by it.
RecordFile::RecordFile(std::filesystem::path file, std::size_t bytesPerRecord, Opening opening,
                       std::uint8_t fill, FileWriter writer)
    : path(std::move(file)), length(bytesPerRecord), fillByte(fill), writeBytes(std::move(writer)) {
    load(opening, {});
}

RecordFile::RecordFile(std::filesystem::path file, std::size_t bytesPerRecord, Opening opening,
                       std::uint8_t fill, const RecordsInUse& inUse)
    : path(std::move(file)), length(bytesPerRecord), fillByte(fill), writeBytes(writeAllBytes) {
    load(opening, inUse);
}

// With Opening::replace nothing is read and `onDisc` stays false, so the old file remains until
// the first commit() or store() replaces it.
void RecordFile::load(Opening opening, const RecordsInUse& inUse) {
    std::error_code error;
    if (!std::filesystem::is_directory(path.parent_path(), error)) {
        raiseFailure(failure::pathNotFound, "path not found: " + path.parent_path().string());
    }
    if (opening != Opening::replace) {
        image = readRecords(path, opening == Opening::existing, length, inUse);
        std::error_code missing;
        // A missing file and an empty one both give an empty image; only the missing one has to be
        // created by store().
        onDisc = std::filesystem::exists(path, missing);
        discBytes = image.size();
    }
}

// The image is changed first, so after a failed write to the disc it holds records that the file
// may lack.
void RecordFile::store(long first, std::span<const std::uint8_t> bytes) {
    writeRecords(first, bytes);
    if (!onDisc) {
        // No wait here: sync() is the call that waits.
        commit(Durability::later);
        onDisc = true;
        discBytes = image.size();
        return;
    }
    const std::size_t end = offsetOf(first) + bytes.size();
    // Starts at the end of what the disc holds when the records lie beyond it, so that the gap
    // gets its fill bytes. With records of 128 bytes and 256 on disc, storing record 5 writes
    // bytes 256 to 639.
    const std::size_t from = std::min(offsetOf(first), discBytes);
    const WriteFolder folder(path);
    const int fd = ::openat(folder.descriptor(), folder.name().c_str(),
                            O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        raiseFileFailure(errno, path);
    }
    const ssize_t written = ::pwrite(fd, image.data() + from, end - from, static_cast<off_t>(from));
    // A short write sets no errno, so it is reported as EIO.
    const int error = written < 0 ? errno : EIO;
    ::close(fd);
    if (written != static_cast<ssize_t>(end - from)) {
        raiseFileFailure(error, path);
    }
    discBytes = std::max(discBytes, end);
}

void RecordFile::sync() const {
    if (!onDisc) {
        return;
    }
    // store() closes its descriptor each time, so a new one is opened; fsync covers the file's
    // data whichever descriptor wrote it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        raiseFileFailure(error, path);
    }
    ::close(fd);
}

std::size_t RecordFile::offsetOf(long record) const {
    if (record < 1) {
        raiseFailure(failure::subscriptOutOfRange,
                     "record " + std::to_string(record) + " of " + path.string());
    }
    // With records of 128 bytes, record 3 starts at byte 256.
    return static_cast<std::size_t>(record - 1) * length;
}

RecordBytes RecordFile::read(long record) const {
    RecordBytes bytes;
    read(record, bytes);
    return bytes;
}

void RecordFile::read(long record, RecordBytes& into) const {
    const std::size_t start = offsetOf(record);
    // Filled first, so that whatever the image lacks stays as fill. With 300 bytes held and
    // records of 128, record 3 gets 44 bytes from the image and 84 of fill.
    into.assign(length, fillByte);
    if (start < image.size()) {
        const std::size_t held = std::min(length, image.size() - start);
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(start), held, into.begin());
    }
}

void RecordFile::write(long record, std::span<const std::uint8_t> bytes) {
    if (bytes.size() != length) {
        raiseFailure(failure::illegalFunctionCall,
                     std::to_string(bytes.size()) + " bytes for a record of " +
                         std::to_string(length) + " in " + path.string());
    }
    writeRecords(record, bytes);
}

void RecordFile::writeRecords(long first, std::span<const std::uint8_t> bytes) {
    if (bytes.size() % length != 0) {
        raiseFailure(failure::illegalFunctionCall,
                     std::to_string(bytes.size()) + " bytes are not whole records of " +
                         std::to_string(length) + " in " + path.string());
    }
    // Both checks come before the image changes, so a refused call leaves it as it was.
    const std::size_t start = offsetOf(first);
    if (image.size() < start + bytes.size()) {
        image.resize(start + bytes.size(), fillByte);
    }
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(start));
}

// Leaves `discBytes` alone; a later store() that starts from the older mark writes the same bytes
// again.
void RecordFile::commit(Durability durability) const {
    replaceFile(path, image, durability, writeBytes);
}

void replaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                 Durability durability, const FileWriter& writer) {
    // If install() throws, the unnamed staged file is still destroyed and takes its temporary file
    // with it.
    StagedFile(file, bytes, durability, writer).install();
}

} // namespace quelmar
