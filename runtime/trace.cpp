/*
 * Sends trace lines to an optional file and an optional second trace, and formats values for such
 * lines. The two outputs are independent, so a FileTrace with neither simply drops its lines.
 */
#include "runtime/trace.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace quelmar {

FileTrace::FileTrace(const std::filesystem::path& file, Flushing flush, Trace* also)
    : flushing(flush), alsoTo(also) {
    // An empty path means no file, and the stream stays closed.
    if (!file.empty()) {
        out.open(file, std::ios::binary);
        if (!out) {
            throw std::runtime_error("cannot write the trace to " + file.string());
        }
    }
}

void FileTrace::write(const std::string& line) {
    if (out.is_open()) {
        out << line << '\n';
        if (flushing == Flushing::eachLine) {
            out.flush();
        }
    }
    if (alsoTo != nullptr) {
        alsoTo->write(line);
    }
}

void FileTrace::flush() {
    if (out.is_open()) {
        out.flush();
    }
}

std::string quotedText(std::string_view value) {
    std::string out = "\"";
    for (char c : value) {
        // Backslashes are escaped too, so an escaped quote stays distinct from a backslash before
        // the closing quote.
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
    return out;
}

std::string exactRealText(float value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminating zero; result.ptr marks the end.
    return std::string(buffer.data(), result.ptr);
}

} // namespace quelmar
