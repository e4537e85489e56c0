/*
 * Reads one folder at a time into a sorted listing and keeps the selected entry and the first one
 * on view. The constructor, enter() and goUp() all move through list(), which replaces the listing
 * only after the whole folder was read, so a failed move leaves the old listing in place and the
 * reason in `why`. `folders` must name the folder that `listed` came from, because folderPath()
 * and dosFolder() are both built from it.
 */
#include "platform/window/file_chooser.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace quelmar {

namespace fs = std::filesystem;

namespace {
// The cast matters: toupper is undefined for negative values other than EOF, and a char above 127
// can be negative.
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return upper(x) == upper(y); });
}

// By name, the case of letters aside; names of the same letters by character codes.
bool nameBefore(const std::string& a, const std::string& b) {
    const auto byLetters = [](char x, char y) { return upper(x) < upper(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), byLetters)) {
        return true;
    }
    // Neither way being less means the same letters. "a.dxf" and "A.dxf" then go by character
    // code, "A.dxf" first, so the order does not depend on how the disc returns them.
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), byLetters)) {
        return false;
    }
    return a < b;
}

bool isDriveName(const std::string& name) {
    return name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])) != 0;
}

// "c:\jobs\\dxf\" gives "C", "jobs", "dxf": doubled and trailing separators add no empty part.
// Without a colon in second place the result is empty, which leaves the chooser at the data root.
std::vector<std::string> partsOf(std::string_view dosFolder) {
    std::vector<std::string> parts;
    const auto colon = dosFolder.find(':');
    if (colon != 1) {
        return parts;
    }
    parts.emplace_back(1, upper(dosFolder[0]));
    std::string part;
    for (const char c : dosFolder.substr(2)) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) {
        parts.push_back(part);
    }
    return parts;
}
} // namespace

bool isDxfName(std::string_view name) {
    // The size must exceed 4, so a bare ".dxf" does not count.
    return name.size() > 4 && sameLetters(name.substr(name.size() - 4), ".dxf");
}

std::string sizeText(std::uintmax_t bytes) {
    if (bytes < 1000) {
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    }
    const char* units[] = {"kB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1000;
    std::size_t unit = 0;
    // The limit is 999.95 because "%.1f" would round it to 1000.0: 999,950 bytes show as "1.0 MB",
    // 999,949 as "999.9 kB". Past the last unit the number just grows.
    while (value >= 999.95 && unit + 1 < std::size(units)) {
        value /= 1000;
        ++unit;
    }
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f %s", value, units[unit]);
    return shown;
}

std::string dateText(fs::file_time_type written) {
    // The file clock may count from another epoch than the system clock, so the time is converted
    // before the calendar functions see it.
    const std::time_t t =
        std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    std::tm local{};
    localtime_r(&t, &local);
    char shown[32];
    std::strftime(shown, sizeof shown, "%Y-%m-%d %H:%M", &local);
    return shown;
}

std::optional<std::string> readProblem(const fs::path& file) {
    // The file is really opened, so the system itself decides, and errno holds its reason.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::string(std::strerror(errno));
    }
    ::close(fd);
    std::error_code error;
    // A folder can be opened read-only without an error, so it needs its own test.
    if (fs::is_directory(file, error)) {
        return std::string(std::strerror(EISDIR));
    }
    return std::nullopt;
}

FileChooser::FileChooser(fs::path dataRoot, ChooserFilter f, std::string_view startFolder)
    : root(std::move(dataRoot)), filter(f) {
    list(root);
    // Each part is looked up in the listing that the part before it produced; the first one that
    // cannot be entered ends the walk there.
    for (const std::string& part : partsOf(startFolder)) {
        if (!enter(part)) {
            break;
        }
    }
    // A start folder that could not be listed leaves no message behind when the chooser opens.
    why.clear();
}

std::string FileChooser::dosFolder() const {
    if (folders.empty()) {
        return {};
    }
    std::string dos = folders.front() + ":\\";
    for (std::size_t i = 1; i < folders.size(); ++i) {
        // The drive already ends in a backslash, so the first folder gets none: "C:\",
        // "C:\QUELMAR", "C:\QUELMAR\DXF".
        dos += (i > 1 ? "\\" : "") + folders[i];
    }
    return dos;
}

fs::path FileChooser::folderPath() const {
    fs::path p = root;
    for (const std::string& f : folders) {
        p /= f;
    }
    return p;
}

bool FileChooser::list(const fs::path& folder) {
    std::vector<ChooserEntry> found;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        std::error_code statError;
        // The status of the entry itself, not of what a link points to: a link to a folder fails
        // the folder test here and the regular file test below, while a link to a file passes the
        // latter.
        const fs::file_status own = entry.symlink_status(statError);
        if (statError) {
            continue;
        }
        const bool atDataRoot = folder == root;
        if (fs::is_directory(own)) {
            if (!atDataRoot || isDriveName(name)) {
                found.push_back({ChooserEntry::Kind::folder, name, 0, {}});
            }
            continue;
        }
        // Files at the data root have no DOS path; a link to a folder is not followed.
        if (atDataRoot || !entry.is_regular_file(statError) ||
            (filter == ChooserFilter::dxfFiles && !isDxfName(name))) {
            continue;
        }
        found.push_back({ChooserEntry::Kind::file, name, entry.file_size(statError),
                         entry.last_write_time(statError)});
    }
    // An error in mid-folder also ends the loop, and the part already read is dropped.
    if (error) {
        why = error.message();
        return false;
    }
    std::sort(found.begin(), found.end(), [](const ChooserEntry& a, const ChooserEntry& b) {
        if (a.kind != b.kind) {
            return a.kind == ChooserEntry::Kind::folder;
        }
        return nameBefore(a.name, b.name);
    });
    if (folder != root) {
        // Put in after sorting, so it stays first; the data root gets none.
        found.insert(found.begin(), {ChooserEntry::Kind::up, "..", 0, {}});
    }
    listed = std::move(found);
    chosen = 0;
    firstShown = 0;
    why.clear();
    return true;
}

// The ".." entry has its own kind and is refused here; only goUp() climbs.
bool FileChooser::enter(const std::string& name) {
    const auto index = indexOf(name);
    if (!index || listed[*index].kind != ChooserEntry::Kind::folder) {
        return false;
    }
    // A copy, since list() replaces the entries. It keeps the disc's spelling, so "dxf" enters
    // "DXF" by its real name.
    const std::string onDisc = listed[*index].name;
    if (!list(folderPath() / onDisc)) {
        return false;
    }
    folders.push_back(onDisc);
    return true;
}

bool FileChooser::goUp() {
    if (folders.empty()) {
        return false;
    }
    const std::string left = folders.back();
    // folderPath() reads `folders`, so the name goes first and is put back if the parent cannot be
    // listed.
    folders.pop_back();
    if (!list(folderPath())) {
        folders.push_back(left);
        return false;
    }
    // Back on the folder just left, as the user came from there.
    if (const auto index = indexOf(left)) {
        chosen = *index;
    }
    return true;
}

std::optional<std::size_t> FileChooser::indexOf(std::string_view name) const {
    // An exact match wins, because a disc that tells case apart can hold both "Plan.dxf" and
    // "PLAN.dxf".
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (listed[i].name == name) {
            return i;
        }
    }
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (sameLetters(listed[i].name, name)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> FileChooser::selected() const {
    return listed.empty() ? std::nullopt : std::optional<std::size_t>(chosen);
}

void FileChooser::select(std::size_t index) {
    if (index < listed.size()) {
        chosen = index;
    }
}

void FileChooser::moveSelection(long rows) {
    if (listed.empty()) {
        return;
    }
    const long last = static_cast<long>(listed.size()) - 1;
    // Signed arithmetic lets a move go below zero before it is clamped: from 7 of 10 entries, 5
    // rows down ends at 9.
    chosen = static_cast<std::size_t>(std::clamp(static_cast<long>(chosen) + rows, 0L, last));
}

void FileChooser::scroll(long rows, std::size_t shown) {
    // The last page stays full: 30 entries with 12 shown scroll to 18 at most, and a listing that
    // fits does not scroll. The selection stays where it is, even out of view.
    const long most = std::max(0L, static_cast<long>(listed.size()) - static_cast<long>(shown));
    firstShown =
        static_cast<std::size_t>(std::clamp(static_cast<long>(firstShown) + rows, 0L, most));
}

void FileChooser::keepSelectionShown(std::size_t shown) {
    if (chosen < firstShown) {
        firstShown = chosen;
    } else if (shown > 0 && chosen >= firstShown + shown) {
        // The least move that brings the selection to the bottom row: entry 20 with 10 rows shown
        // gives 11, so rows 11 to 20.
        firstShown = chosen + 1 - shown;
    }
}

} // namespace quelmar
