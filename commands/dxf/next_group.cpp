/*
 * Reads one group of an entity, and stops at a code line "0" with the keyword after it still
 * unread.
 */
#include "commands/dxf/import_run.h"

namespace quelmar {

bool NextGroup(ImportRun& run, int& code) {
    if (!run.file.next(run.line) || run.line == "0" || !run.file.next(run.value)) {
        return false;
    }
    code = codeOf(run.line);
    return true;
}

} // namespace quelmar
