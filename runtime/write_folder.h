#pragma once
// The folders that the programs write into. Beneath a data root that a
// session has guarded, each folder on the way from the root to a written file
// is opened in turn without following a symbolic link, so that a link planted
// inside the root (at the drive folder, a job folder, the symbol folder) never
// takes a write outside it: such a link is the failure write-protected. The
// root itself may be a link, as the user chose it. A file outside every
// guarded root (one the user names on the command line) is written where its
// path leads.

#include <filesystem>
#include <string>
#include <vector>

namespace quelmar {

// From now on, in this process, every write beneath `dataRoot` is guarded. An
// empty path guards nothing.
void guardDataRoot(const std::filesystem::path& dataRoot);

// Whether `path`, made absolute, is `folder` or lies in it, by their names.
bool liesWithin(const std::filesystem::path& folder, const std::filesystem::path& path);

// A folder held open, reached as every guarded write reaches it: beneath a
// guarded root each folder from the root on, never through a link. What is
// written through its descriptor stays in that folder, whatever is renamed or
// linked on its way afterwards. A missing folder is path not found.
class FolderHandle {
public:
    // `forFile` names the file being written, for the failure's message.
    FolderHandle(const std::filesystem::path& folder, const std::filesystem::path& forFile);
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&&) = delete;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    int descriptor() const { return fd; }
    // Absolute and normalised.
    const std::filesystem::path& path() const { return folderPath; }

private:
    std::filesystem::path folderPath;
    int fd = -1;
};

// While one lives, the folders that this thread writes files into are opened
// once, when first written, and held until it ends, instead of walked from the
// data root for every file: for a run that writes files by the hundred into a
// few folders, as an import does. A folder renamed or removed meanwhile keeps
// taking the writes that name its old path, so one lives no longer than such
// a run. One made while another lives on the thread holds nothing of its own.
class HeldFolders {
public:
    HeldFolders();
    ~HeldFolders();
    HeldFolders(const HeldFolders&) = delete;
    HeldFolders& operator=(const HeldFolders&) = delete;

    // The held folder (normalised), opened now if it is not yet held.
    int descriptorOf(const std::filesystem::path& folder, const std::filesystem::path& forFile);

private:
    std::vector<FolderHandle> held;
    bool outermost = false;
};

// The folder that holds a file to be written, held open: the file is then
// created, renamed and removed by its name in the folder, which no link
// planted on the way afterwards can move. A missing folder is path not found.
// While a HeldFolders lives on the thread, the folder is the one it holds.
class WriteFolder {
public:
    explicit WriteFolder(const std::filesystem::path& file);
    ~WriteFolder();
    WriteFolder(const WriteFolder&) = delete;
    WriteFolder& operator=(const WriteFolder&) = delete;

    int descriptor() const { return fd; }
    // The file's own name in the folder.
    const std::string& name() const { return fileName; }

private:
    int fd = -1;
    bool owned = true; // false: a HeldFolders' descriptor, closed when it ends
    std::string fileName;
};

// Makes a folder and the folders on its way that are missing, as
// std::filesystem::create_directories does, guarded as the writes are.
void makeFolders(const std::filesystem::path& folder);

} // namespace quelmar
