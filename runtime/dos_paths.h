#pragma once
// Drive mapping: a DOS path "X:\A\B" names <data root>/X/A/B; backslash and
// slash both separate. As on DOS, a name matches an existing file or folder
// whatever the case of its letters (see nameOnDisc); a new one keeps its name as
// written. Every file the programs write is named so, which keeps their writes
// inside the data root; only a file that the user types to be read may be
// named by a native path, in which a backslash separates too and case counts.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar {

// A path without a drive letter, one whose ".." components would leave the
// data root, and one with a control character are the failure path not found.
std::filesystem::path mapDosPath(const std::filesystem::path& dataRoot, std::string_view dosPath);
// Whether mapDosPath maps the path (into whatever data root).
bool staysInDataRoot(std::string_view dosPath);
// A path that the user typed for a file to read: a DOS path as mapDosPath
// maps it, or else a native path, in which a backslash separates too. A
// control character is path not found here as well.
std::filesystem::path mapTypedPath(const std::filesystem::path& dataRoot, std::string_view path);

// Whether `name` names one folder inside another: not empty, neither "." nor
// "..", and without a separator (slash or backslash), a drive's colon or a
// control character.
bool isOneFolderName(std::string_view name);

// The name under which `name` is found in `folder`: the entry of exactly that
// name; else, of the entries whose names differ from it only in the case of
// letters, the first in the order of character codes; else `name` itself.
std::string nameOnDisc(const std::filesystem::path& folder, const std::string& name);
// nameOnDisc for a name known not to be in the folder as written.
std::string spellingOnDisc(const std::filesystem::path& folder, const std::string& name);

// The entries of one folder, listed once, for a program that holds the
// folder's lock and so is the one program adding or removing entries there
// meanwhile: nameOf gives what nameOnDisc gives, without going to the disc
// again, as long as the holder tells of what it adds and removes.
class FolderNames {
public:
    explicit FolderNames(const std::filesystem::path& folder);
    std::string nameOf(const std::string& name) const;
    // Whether an entry has exactly this name.
    bool holds(const std::string& name) const;
    // Every entry's name.
    std::vector<std::string> entries() const;
    void added(const std::string& name);
    void removed(const std::string& name);

private:
    // Each name in capitals to the entries of those letters, in the order of
    // character codes.
    std::map<std::string, std::set<std::string>> spellings;
};

// Appends lines, each ended by CR LF, to a text file in one write, creating the
// file when it is missing (also for no lines), so that an entry is on disc whole
// once the call returns. A missing folder is path not found, a refused write is
// write-protected, a full disc is disc full.
void appendTextLines(const std::filesystem::path& file, const std::vector<std::string>& lines);
void appendTextLine(const std::filesystem::path& file, std::string_view line);

} // namespace quelmar
