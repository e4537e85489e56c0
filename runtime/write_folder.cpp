/*
 * Turns a path into an open folder descriptor, so that later calls act on that folder whatever
 * happens to its path. guardDataRoot() records roots, and openFolder() walks down from such a root
 * one folder at a time, refusing symbolic links. WriteFolder borrows its descriptor from the
 * thread's HeldFolders when there is one, and otherwise opens and closes its own. Paths are
 * compared in the form that normalised() gives them.
 */
#include "runtime/write_folder.h"

#include "runtime/failure.h"
#include "runtime/file_failure.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quelmar {

namespace {

std::filesystem::path normalised(const std::filesystem::path& path) {
    // Works on the text alone and resolves no link: "/data/a/../b/" becomes "/data/b/", and the
    // step below drops the last slash.
    std::filesystem::path whole = std::filesystem::absolute(path).lexically_normal();
    // "DIR/" names DIR.
    if (whole.has_parent_path() && whole.filename().empty()) {
        whole = whole.parent_path();
    }
    return whole;
}

struct GuardedRoots {
    std::mutex lock;
    std::vector<std::filesystem::path> roots;
};

GuardedRoots& guardedRoots() {
    // Made on first use, so it is ready even for a call during the start of the program.
    static GuardedRoots held;
    return held;
}

// The innermost guarded root that holds `folder` (normalised).
std::optional<std::filesystem::path> guardedRootOf(const std::filesystem::path& folder) {
    GuardedRoots& guarded = guardedRoots();
    const std::lock_guard<std::mutex> hold(guarded.lock);
    std::optional<std::filesystem::path> innermost;
    for (const std::filesystem::path& root : guarded.roots) {
        // All the roots that match are beginnings of the same path, so the longest is the
        // innermost: for "/data/sets/a", "/data/sets" wins over "/data".
        if (liesWithin(root, folder) &&
            (!innermost || root.native().size() > innermost->native().size())) {
            innermost = root;
        }
    }
    return innermost;
}

// Opens `folder` (normalised) for *at calls: beneath a guarded root each
// folder from the root on, never through a link, made first when `make`.
int openFolder(const std::filesystem::path& folder, const std::filesystem::path& file, bool make) {
    const std::optional<std::filesystem::path> root = guardedRootOf(folder);
    // Outside the guarded roots the folder is opened in one go, and links on the way are followed.
    const std::filesystem::path start = root ? *root : folder;
    if (make) {
        // The root itself is the user's to name, a link or not.
        std::error_code failed;
        // The error is not looked at, since the open below fails if the folder is still missing.
        std::filesystem::create_directories(start, failed);
    }
    // O_PATH gives a descriptor that only names the folder, so no permission to list it is needed.
    int at = ::open(start.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) {
        raiseFileFailure(errno, file);
    }
    if (!root) {
        return at;
    }
    std::filesystem::path walked = start;
    // From "/data" to "/data/a/b" the parts are "a" and "b"; for the root itself the only part is
    // ".", which is skipped.
    for (const std::filesystem::path& part : folder.lexically_relative(start)) {
        if (part == ".") {
            continue;
        }
        walked /= part;
        // EEXIST is no failure: the folder may be there already, and if it is something else the
        // openat below refuses it.
        if (make && ::mkdirat(at, part.c_str(), 0777) != 0 && errno != EEXIST) {
            const int error = errno;
            ::close(at);
            raiseFileFailure(error, file);
        }
        const int next = ::openat(at, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            const int error = errno;
            struct stat info {};
            // With these flags a link and a plain file both fail as not a folder, so the entry is
            // looked at to tell which message fits.
            const bool link = ::fstatat(at, part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                              S_ISLNK(info.st_mode);
            ::close(at);
            if (link) {
                raiseFailure(failure::writeProtected,
                             "cannot write " + file.string() + ": the folder " + walked.string() +
                                 " is a symbolic link, which no write inside the data root "
                                 "follows");
            }
            raiseFileFailure(error, file);
        }
        ::close(at);
        // The parent is closed only once its child is open, since the child is opened relative to
        // it.
        at = next;
    }
    return at;
}

} // namespace

void guardDataRoot(const std::filesystem::path& dataRoot) {
    if (dataRoot.empty()) {
        return;
    }
    const std::filesystem::path root = normalised(dataRoot);
    GuardedRoots& guarded = guardedRoots();
    const std::lock_guard<std::mutex> hold(guarded.lock);
    if (std::find(guarded.roots.begin(), guarded.roots.end(), root) == guarded.roots.end()) {
        guarded.roots.push_back(root);
    }
}

// Compares part by part, so "/data2" does not lie within "/data", as it would by comparing the
// texts. A folder lies within itself.
bool liesWithin(const std::filesystem::path& folder, const std::filesystem::path& path) {
    const std::filesystem::path outer = normalised(folder);
    const std::filesystem::path inner = normalised(path);
    auto innerPart = inner.begin();
    for (const std::filesystem::path& part : outer) {
        if (innerPart == inner.end() || *innerPart != part) {
            return false;
        }
        ++innerPart;
    }
    return true;
}

// `folderPath` must be declared before `fd`, whose initialiser reads it.
FolderHandle::FolderHandle(const std::filesystem::path& folder,
                           const std::filesystem::path& forFile)
    : folderPath(normalised(folder)), fd(openFolder(folderPath, forFile, false)) {}

FolderHandle::~FolderHandle() {
    if (fd >= 0) {
        ::close(fd);
    }
}

// The -1 keeps the moved-from handle from closing the descriptor that now belongs here.
FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : folderPath(std::move(other.folderPath)), fd(std::exchange(other.fd, -1)) {}

namespace {
thread_local HeldFolders* heldOnThread = nullptr;
} // namespace

// One made while another is active on the thread changes nothing: the outer one goes on serving,
// and only it clears the pointer at its end.
HeldFolders::HeldFolders() : outermost(heldOnThread == nullptr) {
    if (outermost) {
        heldOnThread = this;
    }
}

HeldFolders::~HeldFolders() {
    if (outermost) {
        heldOnThread = nullptr;
    }
}

int HeldFolders::descriptorOf(const std::filesystem::path& folder,
                              const std::filesystem::path& forFile) {
    for (const FolderHandle& handle : held) {
        // Compared as plain text, so `folder` must be normalised already, as WriteFolder passes
        // it.
        if (handle.path().native() == folder.native()) {
            return handle.descriptor();
        }
    }
    return held.emplace_back(folder, forFile).descriptor();
}

WriteFolder::WriteFolder(const std::filesystem::path& file) {
    const std::filesystem::path whole = normalised(file);
    fileName = whole.filename().string();
    if (fileName.empty() || fileName == "." || fileName == "..") {
        raiseFailure(failure::pathNotFound, "not a file's name: " + file.string());
    }
    if (heldOnThread != nullptr) {
        fd = heldOnThread->descriptorOf(whole.parent_path(), file);
        // The HeldFolders owns this descriptor and must outlive the WriteFolder, which leaves it
        // open.
        owned = false;
    } else {
        fd = openFolder(whole.parent_path(), file, false);
    }
}

WriteFolder::~WriteFolder() {
    if (owned) {
        ::close(fd);
    }
}

// Beneath a guarded root the folders are made by the same walk that refuses links; the descriptor
// it returns is not needed and is closed.
void makeFolders(const std::filesystem::path& folder) {
    const std::filesystem::path whole = normalised(folder);
    if (!guardedRootOf(whole)) {
        std::filesystem::create_directories(whole);
        return;
    }
    ::close(openFolder(whole, folder, true));
}

} // namespace quelmar
