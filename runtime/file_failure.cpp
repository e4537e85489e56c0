/*
 * Sorts system error numbers into the few failures that the package knows, keeping the file's path
 * in the text.
 */
#include "runtime/file_failure.h"

#include "runtime/failure.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace quelmar {

void raiseFileFailure(int error, const std::filesystem::path& file) {
    const std::string where = file.string();
    // No case needs a break, since raiseFailure never returns.
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
        raiseFailure(failure::pathNotFound, "path not found: " + where);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        raiseFailure(failure::discFull, "disc full writing " + where);
    case EACCES:
    case EPERM:
    case EROFS:
    case ELOOP: // a symbolic link where a file is written, which is never followed
        raiseFailure(failure::writeProtected, "cannot write " + where);
    default:
        // Only here does the system's own message go into the text, as the number alone no longer
        // tells which error it was.
        raiseFailure(failure::deviceFault,
                     "device fault on " + where + ": " + std::generic_category().message(error));
    }
}

} // namespace quelmar
