#pragma once
// The file chooser's listing: one folder of the data root at a time, its
// subfolders first and then its files, each group by name, with the sizes and
// dates of the files. The chooser moves only inside the data root: at the
// data root itself it lists the drives (the one-letter folders that DOS paths
// name) and nothing climbs above it. A folder is named by its DOS path
// ("C:\QUELMAR\DXF"), which every program maps back into the data root.
//
// Folders that are links are not listed, so that nothing leads out of the
// data root.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar {

enum class ChooserFilter { dxfFiles, allFiles };

struct ChooserEntry {
    enum class Kind { up, folder, file };
    Kind kind = Kind::file;
    std::string name;
    std::uintmax_t size = 0;                 // files only
    std::filesystem::file_time_type written; // files only
};

// Whether a file's name ends with ".dxf" in any case.
bool isDxfName(std::string_view name);

// "850 bytes", "12.3 kB", "4.5 MB", "1.2 GB".
std::string sizeText(std::uintmax_t bytes);
// Local time, "2027-01-04 10:30".
std::string dateText(std::filesystem::file_time_type written);

// Why the file cannot be opened for reading, in the system's words
// ("Permission denied"); nothing when it can.
std::optional<std::string> readProblem(const std::filesystem::path& file);

class FileChooser {
public:
    // Starts in the deepest folder of `startFolder` (a DOS path) that exists;
    // at the data root when not even its drive does.
    FileChooser(std::filesystem::path dataRoot, ChooserFilter filter, std::string_view startFolder);

    const std::vector<ChooserEntry>& entries() const { return listed; }
    // The DOS path of the folder listed: "C:\QUELMAR\DXF", "C:\" for a drive,
    // empty at the data root.
    std::string dosFolder() const;
    std::filesystem::path folderPath() const;
    bool atRoot() const { return folders.empty(); }

    // Into the subfolder listed under this name; false when there is none, or
    // when it cannot be listed, and problem() then says why.
    bool enter(const std::string& name);
    // Up one folder; false at the data root.
    bool goUp();
    // Why the folder last tried could not be listed; empty when it was.
    const std::string& problem() const { return why; }

    // The entry of this name, the case of its letters aside.
    std::optional<std::size_t> indexOf(std::string_view name) const;

    // The selected entry, kept within the listing; none in an empty one.
    std::optional<std::size_t> selected() const;
    void select(std::size_t index);
    void moveSelection(long rows);
    // The first entry on the rows shown, moved so that the selection is in view.
    std::size_t top() const { return firstShown; }
    void scroll(long rows, std::size_t shown);
    void keepSelectionShown(std::size_t shown);

private:
    bool list(const std::filesystem::path& folder);

    std::filesystem::path root;
    ChooserFilter filter;
    std::vector<std::string> folders; // below the data root, as named on disc
    std::vector<ChooserEntry> listed;
    std::size_t chosen = 0;
    std::size_t firstShown = 0;
    std::string why;
};

} // namespace quelmar
