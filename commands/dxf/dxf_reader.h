#pragma once
// A DXF file read as lines. The file is mapped read-only once and split where
// it stands: a line is a view into the mapping, with its leading blanks
// removed and its trailing blanks kept; CR LF reads as LF. Nothing is copied
// or allocated per line.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace quelmar {

class DxfReader {
public:
    DxfReader() = default;
    ~DxfReader();
    DxfReader(const DxfReader&) = delete;
    DxfReader& operator=(const DxfReader&) = delete;

    // A regular file that can be opened for reading.
    static bool canOpen(const std::filesystem::path& file);

    // A file that cannot be opened is the failure file not found; one that
    // cannot be mapped, a device fault.
    void open(const std::filesystem::path& file);
    // Reads a text held by the caller, which must outlive the reading.
    void openText(std::string_view text);
    void close();

    // ReadDxfLine: the next line into `line`; at the end of the file `line`
    // keeps its value and the result is false.
    bool next(std::string_view& line) {
        if (givenBack) {
            givenBack = false;
            line = last;
            return true;
        }
        if (position >= size) {
            return false;
        }
        const std::size_t newline = nextNewlineAfterLine();
        const char* begin = data + position;
        const char* end = data + newline;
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
        if (position - released >= releaseStep) {
            releaseReadPart();
        }
        return true;
    }
    // Passes over the next line without looking at it; false at the end of
    // the file. The line that next() gave last stays the one giveBack() repeats.
    bool skip() {
        if (givenBack) {
            givenBack = false;
            return true;
        }
        if (position >= size) {
            return false;
        }
        position = nextNewlineAfterLine() + 1;
        if (position - released >= releaseStep) {
            releaseReadPart();
        }
        return true;
    }
    // The line that next() gave last comes again with the following next().
    void giveBack() { givenBack = true; }

private:
    // Pages already read are handed back in steps of this size, so a large
    // file never stays resident as a whole; a later look at them reads them again.
    static constexpr std::size_t releaseStep = std::size_t{16} << 20;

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
    void releaseReadPart();

    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0; // where the next line starts
    std::size_t chunk = 0;    // 64-byte window whose newlines `pending` marks
    std::uint64_t pending = 0;
    void* mapping = nullptr;
    std::size_t released = 0; // mapped bytes handed back to the system so far
    std::string_view last;
    bool givenBack = false;
};

} // namespace quelmar
