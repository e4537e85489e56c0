#include "runtime/read_regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmar {

FileReading readRegularFile(const std::filesystem::path& file, std::string& content) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return FileReading::cannotOpen;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileReading::notRegular;
    }
    content.clear();
    char buffer[1 << 16];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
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
