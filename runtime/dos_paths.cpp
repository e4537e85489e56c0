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

} // namespace

std::filesystem::path mapDosPath(const std::filesystem::path& dataRoot, std::string_view dosPath) {
    const bool hasDrive = dosPath.size() >= 2 && dosPath[1] == ':' &&
                          std::isalpha(static_cast<unsigned char>(dosPath[0])) != 0;
    if (!hasDrive) {
        // A native path that the user typed: the import appends "\" to a folder,
        // which here separates as "/" does.
        std::string native(dosPath);
        std::replace(native.begin(), native.end(), '\\', '/');
        return std::filesystem::path(native);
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
    std::filesystem::path mapped = dataRoot / nameOnDisc(dataRoot, std::string(1, drive));
    for (const std::string& part : kept) {
        mapped /= nameOnDisc(mapped, part);
    }
    return mapped;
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
