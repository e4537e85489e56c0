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

namespace quelmar {

// From now on, in this process, every write beneath `dataRoot` is guarded. An
// empty path guards nothing.
void guardDataRoot(const std::filesystem::path& dataRoot);

// Whether `path`, made absolute, is `folder` or lies in it, by their names.
bool liesWithin(const std::filesystem::path& folder, const std::filesystem::path& path);

// The folder that holds a file to be written, held open: the file is then
// created, renamed and removed by its name in the folder, which no link
// planted on the way afterwards can move. A missing folder is path not found.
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
    std::string fileName;
};

// Makes a folder and the folders on its way that are missing, as
// std::filesystem::create_directories does, guarded as the writes are.
void makeFolders(const std::filesystem::path& folder);

} // namespace quelmar
