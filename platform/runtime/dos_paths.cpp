/*
 * Turns DOS paths into paths below the data root and appends lines to text files, reporting
 * trouble through raiseFailure. mapDosPath resolves the dots by text alone, without looking at the
 * disc; appendTextLine takes a path as it stands, so a DOS path has to be mapped first.
 */
#include "platform/runtime/dos_paths.h"

#include "platform/runtime/failure.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace quelmar {

namespace {
// Empty components are dropped, so leading, doubled and trailing separators do not count: "\A\\B/"
// gives A and B.
std::vector<std::string> splitComponents(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) {
                parts.push_back(current);
            }
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        parts.push_back(current);
    }
    return parts;
}

// The error number is passed in as a value, because building the message may change errno. The
// cases need no break, since raiseFailure does not come back.
[[noreturn]] void fileFailure(int error, const std::filesystem::path& file) {
    const std::string where = file.string();
    switch (error) {
    case ENOSPC:
        raiseFailure(failure::discFull, "disc full writing " + where);
    case EACCES:
    case EPERM:
    case EROFS:
        raiseFailure(failure::writeProtected, "cannot write " + where);
    default:
        raiseFailure(failure::pathNotFound, "path not found: " + where);
    }
}
} // namespace

std::filesystem::path mapDosPath(const std::filesystem::path& dataRoot, std::string_view dosPath) {
    const bool hasDrive = dosPath.size() >= 2 && dosPath[1] == ':' &&
                          std::isalpha(static_cast<unsigned char>(dosPath[0])) != 0;
    if (!hasDrive) {
        return std::filesystem::path(std::string(dosPath));
    }
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(dosPath[0])));
    std::vector<std::string> kept;
    for (const std::string& part : splitComponents(dosPath.substr(2))) {
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            // The limit is the drive's folder, not the data root above it: "C:\..\D" is refused,
            // while "c:\A\..\B" drops A and ends as C/B under the data root.
            if (kept.empty()) {
                raiseFailure(failure::pathNotFound,
                             "path leaves the data root: " + std::string(dosPath));
            }
            kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }
    std::filesystem::path mapped = dataRoot / std::string(1, drive);
    for (const std::string& part : kept) {
        mapped /= part;
    }
    return mapped;
}

void appendTextLine(const std::filesystem::path& file, std::string_view line) {
    // Binary mode, so that the CR LF goes out as written on every platform.
    std::FILE* handle = std::fopen(file.c_str(), "ab");
    if (handle == nullptr) {
        fileFailure(errno, file);
    }
    const std::string record = std::string(line) + "\r\n";
    const bool written = std::fwrite(record.data(), 1, record.size(), handle) == record.size();
    // Kept before fclose can overwrite it. The close counts as well, because buffered bytes may
    // reach the disc only then, and a full disc would show there first.
    const int writeError = errno;
    const bool closed = std::fclose(handle) == 0;
    if (!written || !closed) {
        fileFailure(written ? errno : writeError, file);
    }
}

} // namespace quelmar
