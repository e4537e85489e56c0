/*
 * Appends the given lines to the user log, whose DOS path is mapped under dataRoot.
 */
#include "library/library.h"
#include "library/start_program.h"
#include "runtime/dos_paths.h"

namespace quelmar {

void WriteUserLogLines(Session& s, const std::vector<text>& lines) {
    appendTextLines(mapDosPath(s.os.dataRoot, userLogPath(s.common)), lines);
}

} // namespace quelmar
