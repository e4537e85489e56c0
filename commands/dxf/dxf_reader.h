#pragma once
// A DXF file read as lines. The file is read in blocks into two buffers taken
// in turns, and split where it stands: a line is a view into a buffer, with its
// leading blanks removed and its trailing blanks kept; CR LF reads as LF.
// Nothing is copied or allocated per line, and the memory used does not grow
// with the file. A view stays valid while the next line is read (so a code line
// and its value line can be held together), not longer.
//
// The file is read, never mapped: a file that another program shortens or
// rewrites while it is read is the failure device fault, never a crash, and so
// is one that is not the file that an earlier reading saw.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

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
    // Reads a text held by the caller, which must outlive the reading.
    void openText(std::string_view text);
    void close();

    // The open file as it was when opened.
    const FileIdentity& identity() const { return opened; }
    // A device fault when the open file is no longer as it was when opened.
    void checkUnchanged();
    // Whether the reading found the file changed (kept until the next open).
    bool foundChanged() const { return changed; }

    // ReadDxfLine: the next line into `line`; at the end of the file `line`
    // keeps its value and the result is false.
    bool next(std::string_view& line) {
        if (givenBack) {
            givenBack = false;
            line = last;
            return true;
        }
        if (position >= size && !refill()) {
            return false;
        }
        std::size_t newline = nextNewlineAfterLine();
        if (newline == size && !atEnd) {
            newline = lineAcrossBuffers();
        }
        const char* begin = data + position;
        const char* end = data + (cut != 0 ? position + cut : newline);
        cut = 0;
        position = newline + 1;
        if (end != begin && end[-1] == '\r') {
            --end;
        }
        while (begin != end && *begin == ' ') {
            ++begin;
        }
        // Built in a local: reading `last` straight back would stall on the store.
        const std::string_view read(begin, static_cast<std::size_t>(end - begin));
        last = read;
        line = read;
        return true;
    }
    // Passes over the next line without looking at it; false at the end of
    // the file. The line that next() gave last stays the one giveBack() repeats.
    bool skip() {
        if (givenBack) {
            givenBack = false;
            return true;
        }
        if (position >= size && !refill()) {
            return false;
        }
        std::size_t newline = nextNewlineAfterLine();
        if (newline == size && !atEnd) {
            newline = lineAcrossBuffers();
        }
        cut = 0;
        position = newline + 1;
        return true;
    }
    // The line that next() gave last comes again with the following next().
    void giveBack() { givenBack = true; }

private:
    struct Buffer {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
    };

    // Where the line that starts at `position` ends.
    std::size_t nextNewlineAfterLine() {
        if (pending != 0) {
            const std::size_t newline = chunk + static_cast<std::size_t>(__builtin_ctzll(pending));
            pending &= pending - 1;
            return newline;
        }
        return nextNewline();
    }
    void start(const char* text, std::size_t length);
    std::size_t nextNewline();
    std::uint64_t newlinesAt(std::size_t offset) const;
    bool refill();
    std::size_t lineAcrossBuffers();
    void readInto(Buffer& buffer, std::size_t from);
    void passOverRestOfLine();
    [[noreturn]] void raiseChanged();

    const char* data = nullptr;
    std::size_t size = 0;     // bytes held in the current buffer
    std::size_t position = 0; // where the next line starts
    std::size_t chunk = 0;    // 64-byte window whose newlines `pending` marks
    std::uint64_t pending = 0;
    std::size_t cut = 0;     // the length a line longer than the longest kept is cut to
    bool atEnd = true;       // nothing follows the bytes held
    bool discarding = false; // the rest of a cut line is still to be passed over
    std::string_view last;
    bool givenBack = false;

    int fd = -1;
    std::filesystem::path name;
    FileIdentity opened;
    std::uint64_t bytesRead = 0;
    bool changed = false;
    Buffer buffers[2];
    int current = 0;
};

} // namespace quelmar
