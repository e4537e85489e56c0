#include "runtime/dxf_reader.h"

#include "runtime/failure.h"
#include "runtime/read_regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmar {

namespace {
// Small enough that a block is still in the core's cache while it is split.
constexpr std::size_t blockBytes = std::size_t{256} << 10;
// A longer line is read as its first longestLine bytes; the rest is passed over.
constexpr std::size_t longestLine = std::size_t{4} << 20;

// A regular file only, opened without blocking: a FIFO would otherwise wait
// in the open for a writer that never comes.
int openForReading(const std::filesystem::path& file) {
    FileReading ignored = FileReading::read;
    return openRegularFile(file, ignored);
}

FileIdentity identityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev),
            static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size),
            info.st_mtim.tv_sec,
            info.st_mtim.tv_nsec,
            info.st_ctim.tv_sec,
            info.st_ctim.tv_nsec};
}

// The newline bits of a window from `from` on.
std::uint64_t bitsFrom(std::uint64_t bits, std::size_t from) {
    return from >= 64 ? 0 : bits & ~((std::uint64_t{1} << from) - 1);
}
} // namespace

DxfReader::DxfReader() = default;

DxfReader::~DxfReader() {
    close();
}

bool DxfReader::canOpen(const std::filesystem::path& file) {
    const int opened = openForReading(file);
    if (opened < 0) {
        return false;
    }
    ::close(opened);
    return true;
}

void DxfReader::open(const std::filesystem::path& file, const FileIdentity* expected) {
    close();
    changed = false;
    fd = openForReading(file);
    if (fd < 0) {
        raiseFailure(failure::fileNotFound, "cannot open " + file.string());
    }
    name = file;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        raiseFailure(failure::deviceFault, "cannot read " + file.string());
    }
    opened = identityOf(info);
    if (expected != nullptr && !(opened == *expected)) {
        raiseChanged();
    }
    for (Buffer& buffer : buffers) {
        if (buffer.capacity != blockBytes) {
            buffer.bytes = std::make_unique<char[]>(blockBytes);
            buffer.capacity = blockBytes;
        }
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    bytesRead = 0;
    rangeStart = 0;
    rangeLength = opened.size;
    start(nullptr, 0);
    atEnd = false;
}

void DxfReader::openRange(const std::filesystem::path& file, const FileIdentity& expected,
                          std::uint64_t begin, std::uint64_t end) {
    open(file, &expected);
    if (begin > end || end > opened.size ||
        ::lseek(fd, static_cast<off_t>(begin), SEEK_SET) != static_cast<off_t>(begin)) {
        raiseFailure(failure::deviceFault, "cannot read " + file.string());
    }
    rangeStart = begin;
    rangeLength = end - begin;
}

void DxfReader::openText(std::string_view text) {
    close();
    changed = false;
    if (isBinaryDxf(text)) {
        translatedText = binaryDxfAsText(text);
        text = translatedText;
    }
    start(text.data(), text.size());
    rangeStart = 0;
    bytesRead = rangeLength = text.size();
}

void DxfReader::close() {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    binary.reset();
    start(nullptr, 0);
}

void DxfReader::checkUnchanged() {
    if (fd < 0) {
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !(identityOf(info) == opened)) {
        raiseChanged();
    }
}

void DxfReader::raiseChanged() {
    changed = true;
    raiseFailure(failure::deviceFault, "the file changed while it was read: " + name.string());
}

void DxfReader::start(const char* text, std::size_t length) {
    data = text;
    size = length;
    position = 0;
    chunk = 0;
    pending = length > 0 ? newlinesAt(0) : 0;
    atEnd = true;
    discarding = false;
    givenBack = {};
    heldPending = 0;
    heldChunk = 0;
    hasGivenBack = false;
}

bool DxfReader::nextSlowly(std::string_view& line) {
    if (hasGivenBack) {
        hasGivenBack = false;
        pending = heldPending;
        chunk = heldChunk;
        line = givenBack;
        return true;
    }
    if (position >= size && !refill()) {
        return false;
    }
    std::size_t newline = nextNewline();
    std::size_t cut = 0;
    if (newline == size && !atEnd) {
        newline = lineAcrossBuffers(cut);
    }
    const char* begin = data + position;
    const char* end = data + (cut != 0 ? position + cut : newline);
    position = newline + 1;
    line = trimmed(begin, end);
    return true;
}

std::uint64_t DxfReader::newlinesAt(std::size_t offset) const {
    if (size - offset >= window) {
        return wholeWindowNewlines(offset);
    }
    const char* p = data + offset;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < size - offset; ++i) {
        bits |= static_cast<std::uint64_t>(p[i] == '\n') << i;
    }
    return bits;
}

// The first newline not yet taken: in the current window, else in the following ones.
std::size_t DxfReader::nextNewline() {
    while (pending == 0) {
        chunk += window;
        if (chunk >= size) {
            chunk = size;
            return size;
        }
        pending = newlinesAt(chunk);
    }
    const auto bit = static_cast<std::size_t>(__builtin_ctzll(pending));
    pending &= pending - 1;
    return chunk + bit;
}

// Up to `room` bytes of the file, fewer only at its end. A file that ends
// before the size it had when opened, or grows past it, has changed; a range
// ends where it was opened to end.
std::size_t DxfReader::readRaw(char* into, std::size_t room) {
    if (rangeLength != opened.size) {
        room = static_cast<std::size_t>(std::min<std::uint64_t>(room, rangeLength - bytesRead));
    }
    std::size_t filled = 0;
    while (filled < room) {
        const ssize_t got = ::read(fd, into + filled, room - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            raiseFailure(failure::deviceFault, "cannot read " + name.string());
        }
        if (got == 0) {
            if (bytesRead != rangeLength) {
                raiseChanged();
            }
            break;
        }
        filled += static_cast<std::size_t>(got);
        bytesRead += static_cast<std::uint64_t>(got);
        if (bytesRead > rangeLength) {
            raiseChanged();
        }
    }
    return filled;
}

// Reads after the first `from` bytes of the buffer until it is full or the
// file ends; the buffer becomes the one split. The first block tells a binary
// file, whose text form is read from then on.
void DxfReader::readInto(Buffer& buffer, std::size_t from) {
    char* const bytes = buffer.bytes.get();
    std::size_t filled = from;
    if (!binary) {
        const bool first = bytesRead == 0;
        filled += readRaw(bytes + from, buffer.capacity - from);
        atEnd = filled < buffer.capacity;
        if (first && isBinaryDxf({bytes + from, filled - from})) {
            binary.emplace([this](char* into, std::size_t room) { return readRaw(into, room); },
                           std::string_view(bytes + from + binaryDxfSentinelLength,
                                            filled - from - binaryDxfSentinelLength));
            filled = from;
        }
    }
    if (binary) {
        while (filled < buffer.capacity) {
            const std::size_t got = binary->produce(bytes + filled, buffer.capacity - filled);
            if (got == 0) {
                break;
            }
            filled += got;
        }
        atEnd = filled < buffer.capacity;
    }
    data = bytes;
    size = filled;
    if (blockRead) {
        blockRead(bytesRead);
    }
}

// The current buffer is used up at a line's end: the next block goes to the
// other buffer, so that the line read last stays where it is.
bool DxfReader::refill() {
    bool first = true;
    while (!atEnd) {
        if (first) {
            current = 1 - current;
            first = false;
        }
        readInto(buffers[current], 0);
        position = 0;
        if (discarding) {
            passOverRestOfLine();
        }
        if (position < size) {
            chunk = position / window * window;
            pending = bitsFrom(newlinesAt(chunk), position - chunk);
            return true;
        }
    }
    return false;
}

// The rest of a cut line, up to its newline, in the bytes just read.
void DxfReader::passOverRestOfLine() {
    const void* newline = std::memchr(data, '\n', size);
    if (newline == nullptr) {
        position = size;
        return;
    }
    position = static_cast<std::size_t>(static_cast<const char*>(newline) - data) + 1;
    discarding = false;
}

// The line from `position` goes on past the bytes held: its start moves to the
// other buffer, the next block is read after it, and a line longer than the
// buffer makes the buffer grow, up to longestLine.
std::size_t DxfReader::lineAcrossBuffers(std::size_t& cut) {
    const std::size_t tail = size - position;
    Buffer& into = buffers[1 - current];
    if (into.capacity < tail + blockBytes) {
        into.capacity = tail + blockBytes;
        into.bytes = std::make_unique<char[]>(into.capacity);
    }
    std::memcpy(into.bytes.get(), data + position, tail);
    current = 1 - current;
    readInto(into, tail);
    position = 0;
    chunk = 0;
    pending = newlinesAt(0);
    while (true) {
        const std::size_t newline = nextNewline();
        if (newline != size || atEnd) {
            cut = newline > longestLine ? longestLine : 0;
            return newline;
        }
        if (size >= longestLine) {
            cut = longestLine;
            discarding = true;
            return size;
        }
        // Only the unfinished line is in this buffer, so it may move.
        auto grown = std::make_unique<char[]>(into.capacity * 2);
        std::memcpy(grown.get(), into.bytes.get(), size);
        into.bytes = std::move(grown);
        into.capacity *= 2;
        const std::size_t searched = size;
        readInto(into, size);
        chunk = searched / window * window;
        pending = newlinesAt(chunk);
    }
}

} // namespace quelmar
