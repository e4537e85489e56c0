/*
 * Skips pairs up to the wanted code; a pair already read that matches is kept.
 */
#include "commands/dxf/import_run.h"

namespace quelmar {

bool ReadPairsUntil(ImportRun& run, std::string_view code) {
    while (run.line != code) {
        if (!NextPair(run)) {
            return false;
        }
    }
    return true;
}

} // namespace quelmar
