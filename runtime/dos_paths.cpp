#include "runtime/dos_paths.h"

#include "runtime/failure.h"
#include "runtime/file_failure.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace quelmar {

namespace {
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

bool hasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           std::isalpha(static_cast<unsigned char>(path[0])) != 0;
}

// NUL ends a name for the system, so a name with one would open another file.
void refuseControlCharacters(std::string_view path) {
    if (std::any_of(path.begin(), path.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
        raiseFailure(failure::pathNotFound, "a control character in the path");
    }
}
} // namespace

std::filesystem::path mapDosPath(const std::filesystem::path& dataRoot, std::string_view dosPath) {
    refuseControlCharacters(dosPath);
    if (!hasDrive(dosPath)) {
        raiseFailure(failure::pathNotFound,
                     "not a path of the data root (no drive letter): " + std::string(dosPath));
    }
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(dosPath[0])));
    std::vector<std::string> kept;
    for (const std::string& part : splitComponents(dosPath.substr(2))) {
        if (part == ".") {
            continue;
        }
        if (part == "..") {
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

bool staysInDataRoot(std::string_view dosPath) {
    try {
        mapDosPath("/", dosPath);
        return true;
    } catch (const RunFailure&) {
        return false;
    }
}

std::filesystem::path mapTypedPath(const std::filesystem::path& dataRoot, std::string_view path) {
    if (hasDrive(path)) {
        return mapDosPath(dataRoot, path);
    }
    refuseControlCharacters(path);
    // The import appends "\" to a folder, which here separates as "/" does.
    std::string native(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    return std::filesystem::path(native);
}

void appendTextLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string entry;
    for (const std::string& line : lines) {
        entry += line + "\r\n";
    }
    std::FILE* handle = std::fopen(file.c_str(), "ab");
    if (handle == nullptr) {
        raiseFileFailure(errno, file);
    }
    const bool written = std::fwrite(entry.data(), 1, entry.size(), handle) == entry.size();
    const int writeError = errno;
    const bool closed = std::fclose(handle) == 0;
    if (!written || !closed) {
        raiseFileFailure(written ? errno : writeError, file);
    }
}

void appendTextLine(const std::filesystem::path& file, std::string_view line) {
    appendTextLines(file, {std::string(line)});
}

} // namespace quelmar
