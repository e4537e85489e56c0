/*
 * Turns DOS paths into paths below a data root, and appends text to files. A mapping first refuses
 * control characters and a missing drive letter, then resolves "." and ".." on the text alone, and
 * only then looks at the disc for the spelling of each name. Typed paths without a drive skip that
 * mapping and stay native. Appending takes a path that is already mapped and reports failures
 * through errno values.
 */
#include "runtime/dos_paths.h"

#include "runtime/failure.h"
#include "runtime/file_failure.h"
#include "runtime/write_folder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace quelmar {

namespace {
// Empty components vanish, so leading, doubled and trailing separators don't count: "\A\\B/" gives
// A and B.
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

// The cast matters where char is signed: without it, bytes from 0x80 up would be negative and
// count as control characters.
bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// NUL ends a name for the system, so a name with one would open another file.
void refuseControlCharacters(std::string_view path) {
    if (std::any_of(path.begin(), path.end(), isControl)) {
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
    // Only the two characters of the drive are cut off, so "X:A" maps just as "X:\A" does.
    for (const std::string& part : splitComponents(dosPath.substr(2))) {
        if (part == ".") {
            continue;
        }
        // ".." takes back the last name kept: "X:\A\..\B" leaves B, while "X:\..\B" finds nothing
        // to take back and is refused, so the drive's folder can't be left.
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
    // Nearly always every folder is there as written, often the file too: one
    // look at the whole path, or at its folder, spares a look at each name.
    std::filesystem::path exact = dataRoot / std::string(1, drive);
    for (const std::string& part : kept) {
        exact /= part;
    }
    // With an error code, exists gives false instead of throwing, and the slower lookups below
    // then decide.
    std::error_code failed;
    if (std::filesystem::exists(exact, failed)) {
        return exact;
    }
    if (!kept.empty() && std::filesystem::exists(exact.parent_path(), failed)) {
        return exact.parent_path() / spellingOnDisc(exact.parent_path(), kept.back());
    }
    // Each name is looked up in the folder mapped so far, so the order from the drive down
    // matters.
    std::filesystem::path mapped = dataRoot / nameOnDisc(dataRoot, std::string(1, drive));
    for (const std::string& part : kept) {
        mapped /= nameOnDisc(mapped, part);
    }
    return mapped;
}

bool isOneFolderName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || c == ':' || isControl(c); });
}

bool staysInDataRoot(std::string_view dosPath) {
    try {
        // The refusals in mapDosPath depend on the path's text and not on the root, so any root
        // serves here.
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
    // Never through a symbolic link: one planted at the log's name, or at a
    // folder on its way, could point anywhere.
    const WriteFolder folder(file);
    const int fd = ::openat(folder.descriptor(), folder.name().c_str(),
                            O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        raiseFileFailure(errno, file);
    }
    const ssize_t written = ::write(fd, entry.data(), entry.size());
    // Kept before close, which may overwrite errno; a short write sets no errno, so EIO stands for
    // it.
    const int writeError = written < 0 ? errno : EIO;
    const bool closed = ::close(fd) == 0;
    // Checked after close, so the descriptor is released on failure too.
    if (written != static_cast<ssize_t>(entry.size())) {
        raiseFileFailure(writeError, file);
    }
    if (!closed) {
        raiseFileFailure(errno, file);
    }
}

void appendTextLine(const std::filesystem::path& file, std::string_view line) {
    appendTextLines(file, {std::string(line)});
}

} // namespace quelmar
