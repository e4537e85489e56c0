#pragma once
// A file that one program at a time holds for as long as it runs. The lock goes
// with the program, also when the program is killed; the file and the lines
// written into it stay for the next holder to read.

#include <filesystem>
#include <string>
#include <string_view>

namespace quelmar {

class LockFile {
public:
    LockFile() = default;
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock on `file`, which is created when missing (never through
    // a symbolic link); false when another program holds it. A file that
    // cannot be opened is raised as the failure of its error.
    bool take(const std::filesystem::path& file);
    bool held() const { return fd >= 0; }
    void release();

    // Everything written into the file, by this holder or an earlier one.
    std::string contents() const;
    // Adds one line, ended by LF, in one write.
    void appendLine(std::string_view line);
    void clear();

private:
    int fd = -1;
    std::filesystem::path path;
};

} // namespace quelmar
