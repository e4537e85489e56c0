/*
 * Maps a regular file into memory, or takes a text the caller holds, and finds its line ends 64
 * bytes at a time as bit masks. Opening and closing both go through start, which resets the
 * reading and marks the newlines of the first window. From there nextNewline takes one bit for
 * each line and moves on a window when the mask is empty.
 */
#include "commands/dxf/dxf_reader.h"

#include "runtime/failure.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quelmar {

namespace {
constexpr std::size_t window = 64;

// Opened without blocking: a FIFO would otherwise wait in the open for a
// writer that never comes. Only a regular file is read.
int openForReading(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    // Asked of the open descriptor, so the answer is about the very file that will be read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

DxfReader::~DxfReader() {
    close();
}

bool DxfReader::canOpen(const std::filesystem::path& file) {
    const int fd = openForReading(file);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

void DxfReader::open(const std::filesystem::path& file) {
    close();
    const int fd = openForReading(file);
    if (fd < 0) {
        raiseFailure(failure::fileNotFound, "cannot open " + file.string());
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    const auto length = known ? static_cast<std::size_t>(info.st_size) : 0;
    void* mapped = nullptr;
    // mmap refuses a length of 0, so an empty file keeps a null mapping and reads as no lines.
    if (known && length > 0) {
        mapped = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
    if (!known || mapped == MAP_FAILED) {
        raiseFailure(failure::deviceFault, "cannot read " + file.string());
    }
    if (mapped != nullptr) {
        ::madvise(mapped, length, MADV_SEQUENTIAL);
    }
    mapping = mapped;
    start(static_cast<const char*>(mapped), length);
}

void DxfReader::openText(std::string_view text) {
    close();
    start(text.data(), text.size());
}

void DxfReader::close() {
    // Only a mapping is released here; a text from openText stays the caller's. This has to
    // precede start, which overwrites the size that munmap needs.
    if (mapping != nullptr) {
        ::munmap(mapping, size);
        mapping = nullptr;
    }
    start(nullptr, 0);
}

void DxfReader::start(const char* text, std::size_t length) {
    data = text;
    size = length;
    position = 0;
    chunk = 0;
    // newlinesAt reads data and size, so both are set before this.
    pending = length > 0 ? newlinesAt(0) : 0;
    released = 0;
    last = {};
    givenBack = false;
}

// Bit i stands for a newline at offset + i: "ab\ncd\n" gives bits 2 and 5, 0x24.
std::uint64_t DxfReader::newlinesAt(std::size_t offset) const {
    const char* p = data + offset;
    std::uint64_t bits = 0;
    if (size - offset >= window) {
#if defined(__SSE2__)
        const __m128i newline = _mm_set1_epi8('\n');
        for (int i = 0; i < 4; ++i) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            const auto found =
                static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline)));
            bits |= static_cast<std::uint64_t>(found) << (16 * i);
        }
        return bits;
#endif
    }
    // A window cut short by the end goes byte by byte, as a 16-byte load could pass the end of the
    // data.
    const std::size_t count = std::min(window, size - offset);
    for (std::size_t i = 0; i < count; ++i) {
        bits |= static_cast<std::uint64_t>(p[i] == '\n') << i;
    }
    return bits;
}

// The first newline of the following windows, once the current one has none left.
std::size_t DxfReader::nextNewline() {
    while (pending == 0) {
        chunk += window;
        if (chunk >= size) {
            chunk = size;
            // A last line without a newline ends at size.
            return size;
        }
        pending = newlinesAt(chunk);
    }
    const auto bit = static_cast<std::size_t>(__builtin_ctzll(pending));
    // Clears the lowest set bit: 0x24 becomes 0x20.
    pending &= pending - 1;
    return chunk + bit;
}

void DxfReader::releaseReadPart() {
    if (mapping == nullptr || position >= size) {
        released = position;
        return;
    }
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounded down to a page start, so the page holding the next line stays: with 4096-byte pages,
    // position 10000 gives 8192.
    const std::size_t upTo = position / page * page;
    ::madvise(static_cast<char*>(mapping) + released, upTo - released, MADV_DONTNEED);
    released = upTo;
}

} // namespace quelmar
