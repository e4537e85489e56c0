#pragma once
// A DXF file read as lines. The file is read in blocks into two buffers taken
// in turns, and split where it stands: a line is a view into a buffer, with its
// leading blanks removed and its trailing blanks kept; CR LF reads as LF.
// Nothing is copied or allocated per line, and the memory used does not grow
// with the file. A view stays valid while the next line is read (so a code line
// and its value line can be held together), not longer.
//
// A binary DXF file reads as its text form (BinaryDxfText), translated block
// by block as it is read, so that its readers meet the same lines.
//
// The file is read, never mapped: a file that another program shortens or
// rewrites while it is read is the failure device fault, never a crash, and so
// is one that is not the file that an earlier reading saw.

#include "runtime/binary_dxf.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quelmar {

// What tells a file apart from itself changed or replaced.
struct FileIdentity {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0, changedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

class DxfReader {
public:
    DxfReader();
    ~DxfReader();
    DxfReader(const DxfReader&) = delete;
    DxfReader& operator=(const DxfReader&) = delete;

    // A regular file that can be opened for reading.
    static bool canOpen(const std::filesystem::path& file);

    // A file that cannot be opened, or is no regular file, is the failure file
    // not found; with `expected`, a file that is not that one any more is a
    // device fault.
    void open(const std::filesystem::path& file, const FileIdentity* expected = nullptr);
    // The same for the bytes from `begin` up to `end` of the file only, as
    // if they were all of it: a part of the file read on its own.
    void openRange(const std::filesystem::path& file, const FileIdentity& expected,
                   std::uint64_t begin, std::uint64_t end);
    // Reads a text held by the caller, which must outlive the reading.
    void openText(std::string_view text);
    void close();

    // The open file as it was when opened.
    const FileIdentity& identity() const { return opened; }
    // A device fault when the open file is no longer as it was when opened.
    void checkUnchanged();
    // Whether the reading found the file changed (kept until the next open).
    bool foundChanged() const { return changed; }
    // Told how many bytes of the file are read each time another block of it
    // is, and so once every 256 KiB or at the file's end: never for each line.
    void onBlockRead(std::function<void(std::uint64_t bytesRead)> hook) {
        blockRead = std::move(hook);
    }
    // Whether the open file is a binary DXF file.
    bool binaryFile() const { return binary.has_value(); }

    // Where in the file the line after the one read last starts; for a text
    // file while no line is given back.
    std::uint64_t offset() const { return rangeStart + bytesRead - size + position; }

    // ReadDxfLine: the next line into `line`; at the end of the file `line`
    // keeps its value and the result is false.
    bool next(std::string_view& line) {
        // Nearly every line ends at a newline in the current window or in one
        // of the following whole windows; the rest (the end of the block, a
        // line given back) takes the slow way.
        if (!findNewline()) [[unlikely]] {
            return nextSlowly(line);
        }
        const char* begin = data + position;
        const char* end = data + chunk + static_cast<std::size_t>(__builtin_ctzll(pending));
        pending &= pending - 1;
        position = static_cast<std::size_t>(end - data) + 1;
        line = trimmed(begin, end);
        return true;
    }
    // Passes over the next line without looking at it; false at the end of
    // the file.
    bool skip() {
        if (!findNewline()) [[unlikely]] {
            std::string_view passed;
            return nextSlowly(passed);
        }
        position = chunk + static_cast<std::size_t>(__builtin_ctzll(pending)) + 1;
        pending &= pending - 1;
        return true;
    }
    // `line`, the line that next() gave last, comes again with the following
    // next() (or is passed over by skip()).
    void giveBack(std::string_view line) {
        givenBack = line;
        heldPending = pending;
        heldChunk = chunk;
        // No newline pending and no whole window left: the next read takes
        // the slow way, which gives the line back.
        pending = 0;
        chunk = size;
        hasGivenBack = true;
    }

private:
    static constexpr std::size_t window = 64;

    struct Buffer {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
    };

    // The line from begin to its newline at end: CR LF reads as LF, and the
    // leading blanks go.
    static std::string_view trimmed(const char* begin, const char* end) {
        if (end != begin && end[-1] == '\r') {
            --end;
        }
        while (begin != end && *begin == ' ') {
            ++begin;
        }
        return {begin, static_cast<std::size_t>(end - begin)};
    }
    // Makes `pending` mark the newline that ends the line from `position`,
    // searching whole windows; false when the search needs the slow way.
    bool findNewline() {
        while (pending == 0) {
            if (chunk + 2 * window > size) {
                return false;
            }
            chunk += window;
            pending = wholeWindowNewlines(chunk);
        }
        return true;
    }
    std::uint64_t wholeWindowNewlines(std::size_t offset) const {
        const char* p = data + offset;
#if defined(__SSE2__)
        const __m128i newline = _mm_set1_epi8('\n');
        std::uint64_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            const auto found =
                static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline)));
            bits |= static_cast<std::uint64_t>(found) << (16 * i);
        }
        return bits;
#else
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < window; ++i) {
            bits |= static_cast<std::uint64_t>(p[i] == '\n') << i;
        }
        return bits;
#endif
    }
    bool nextSlowly(std::string_view& line);
    void start(const char* text, std::size_t length);
    std::size_t nextNewline();
    std::uint64_t newlinesAt(std::size_t offset) const;
    bool refill();
    // The line's end; `cut` becomes its length when it is longer than kept.
    std::size_t lineAcrossBuffers(std::size_t& cut);
    void readInto(Buffer& buffer, std::size_t from);
    std::size_t readRaw(char* into, std::size_t room);
    void passOverRestOfLine();
    [[noreturn]] void raiseChanged();

    const char* data = nullptr;
    std::size_t size = 0;     // bytes held in the current buffer
    std::size_t position = 0; // where the next line starts
    std::size_t chunk = 0;    // 64-byte window whose newlines `pending` marks
    std::uint64_t pending = 0;
    bool atEnd = true;       // nothing follows the bytes held
    bool discarding = false; // the rest of a cut line is still to be passed over
    std::string_view givenBack;
    std::uint64_t heldPending = 0; // `pending` and `chunk` while a line is given back
    std::size_t heldChunk = 0;
    bool hasGivenBack = false;

    int fd = -1;
    std::filesystem::path name;
    FileIdentity opened;
    std::uint64_t bytesRead = 0;
    std::function<void(std::uint64_t)> blockRead;
    // The bytes of the file that are read: from rangeStart, rangeLength of them.
    std::uint64_t rangeStart = 0, rangeLength = 0;
    bool changed = false;
    Buffer buffers[2];
    int current = 0;
    std::optional<BinaryDxfText> binary;
    std::string translatedText; // a binary text given to openText, as text
};

} // namespace quelmar
