/*
 * Sends each line to a file and then on to another trace, and keeps a failing file from stopping
 * the caller. At most one of `staged` and `inPlace` is set; both are null without a file, after a
 * failure and after finish(). File errors arrive as RunFailure, fail() keeps their text, and
 * check() throws it when asked. The two functions at the end turn values into text.
 */
#include "runtime/trace.h"

#include "runtime/file_failure.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace quelmar {

FileTrace::FileTrace(const std::filesystem::path& file, Flushing flush, Trace* also)
    : path(file), flushing(flush), alsoTo(also) {
    if (file.empty()) {
        return;
    }
    try {
        if (flushing == Flushing::atEnd) {
            staged = std::make_unique<StagedFile>(file);
            return;
        }
        inPlace = std::fopen(file.c_str(), "wb");
        if (inPlace == nullptr) {
            raiseFileFailure(errno, file);
        }
    } catch (const RunFailure& failed) {
        fail(failed);
    }
}

// Without finish(), `staged` deletes its temporary file and the old trace stays.
FileTrace::~FileTrace() {
    if (inPlace != nullptr) {
        std::fclose(inPlace);
    }
}

void FileTrace::write(const std::string& line) {
    if (staged != nullptr || inPlace != nullptr) {
        const std::string withEnd = line + '\n';
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(withEnd.data()),
                              withEnd.size());
        try {
            if (staged != nullptr) {
                staged->append(bytes);
            } else if (const int error = writeAllBytes(inPlace, bytes);
                       error != 0 || std::fflush(inPlace) != 0) {
                // When `error` is 0 it was the flush that failed, and errno is its own.
                raiseFileFailure(error != 0 ? error : errno, path);
            }
        } catch (const RunFailure& failed) {
            fail(failed);
        }
    }
    // Outside the try block, so the other trace gets the line even when the file has failed.
    if (alsoTo != nullptr) {
        alsoTo->write(line);
    }
}

// Letting go of both files makes later writes skip them, so the first failure's text is not
// overwritten.
void FileTrace::fail(const RunFailure& failed) {
    failure = failed.what();
    staged.reset();
    if (inPlace != nullptr) {
        std::fclose(inPlace);
        inPlace = nullptr;
    }
}

void FileTrace::check() const {
    if (!failure.empty()) {
        throw std::runtime_error("cannot write the trace to " + path.string() + ": " + failure);
    }
}

void FileTrace::finish() {
    try {
        if (staged != nullptr) {
            staged->install();
            staged.reset();
        } else if (inPlace != nullptr) {
            const int closed = std::fclose(inPlace);
            // fclose releases the stream even when it fails; fail() must not close it again.
            inPlace = nullptr;
            if (closed != 0) {
                raiseFileFailure(errno, path);
            }
        }
    } catch (const RunFailure& failed) {
        fail(failed);
    }
    check();
}

std::string quotedText(std::string_view value) {
    std::string out = "\"";
    for (char c : value) {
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
    // The text ends at result.ptr; to_chars puts no null after it.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace quelmar
