/*
 * Loads a whole file into a string in two steps: openRegularFile() opens the path and rejects what
 * is not a regular file, then readRegularFile() drains the descriptor in 64 KiB pieces and closes
 * it on both the success and failure paths.
 */
#include "runtime/read_regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmar {

int openRegularFile(const std::filesystem::path& file, FileReading& why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = FileReading::cannotOpen;
        return -1;
    }
    struct stat info {};
    // Checks the open descriptor, not the path, so the answer holds for the very file being read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        why = FileReading::notRegular;
        return -1;
    }
    return fd;
}

FileReading readRegularFile(const std::filesystem::path& file, std::string& content) {
    FileReading why = FileReading::read;
    const int fd = openRegularFile(file, why);
    if (fd < 0) {
        return why;
    }
    content.clear();
    char buffer[1 << 16];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        // A signal can interrupt read(); trying again loses nothing.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::close(fd);
            return FileReading::cannotRead;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return FileReading::read;
}

} // namespace quelmar
