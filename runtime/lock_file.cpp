/*
 * Marks a file as taken by an flock on an open descriptor, which is kept from a successful take
 * until release or destruction. Reading, appending and clearing all go through that descriptor, so
 * they need the take first.
 */
#include "runtime/lock_file.h"

#include "runtime/file_failure.h"
#include "runtime/write_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quelmar {

LockFile::~LockFile() {
    release();
}

bool LockFile::take(const std::filesystem::path& file) {
    // Any earlier lock goes first, so a take that fails leaves nothing held.
    release();
    const WriteFolder folder(file);
    const int opened = ::openat(folder.descriptor(), folder.name().c_str(),
                                O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (opened < 0) {
        raiseFileFailure(errno, file);
    }
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(opened);
        if (error == EWOULDBLOCK) {
            return false;
        }
        raiseFileFailure(error, file);
    }
    fd = opened;
    path = file;
    return true;
}

void LockFile::release() {
    if (fd >= 0) {
        ::close(fd);
        // With -1 here, the destructor does not close the descriptor again after an explicit
        // release.
        fd = -1;
    }
}

std::string LockFile::contents() const {
    std::string all;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            raiseFileFailure(errno, path);
        }
        if (got == 0) {
            return all;
        }
        all.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

void LockFile::appendLine(std::string_view line) {
    const std::string entry = std::string(line) + "\n";
    if (::write(fd, entry.data(), entry.size()) != static_cast<ssize_t>(entry.size())) {
        raiseFileFailure(errno, path);
    }
}

void LockFile::clear() {
    // Since the file is open for appending, the next line lands at offset 0 without a seek.
    if (::ftruncate(fd, 0) != 0) {
        raiseFileFailure(errno, path);
    }
}

} // namespace quelmar
