/*
 * Takes a folder's lock file for a writer, telling the user when another holds it, and words the
 * busy messages.
 */
#include "library/drawing_files.h"
#include "library/library.h"

namespace quelmar {

bool TakeFolderLock(Session& s, LockFile& lock, const text& folder, const text& busy) {
    const std::filesystem::path mapped = mapDosPath(s.os.dataRoot, folder);
    std::error_code error;
    if (!std::filesystem::is_directory(mapped, error)) {
        // True without a lock held: a folder that does not exist has no place for the lock file.
        return true;
    }
    if (lock.take(mapped / lockFileName)) {
        return true;
    }
    ShowMessage(s, busy);
    return false;
}

text jobBusyMessage(const CommonBlock& c) {
    return "Job " + c.jobDir + " is being written by another program. Try again later.";
}

text symbolFolderBusyMessage() {
    return "The symbol folder is being written by another program. Try again later.";
}

} // namespace quelmar
