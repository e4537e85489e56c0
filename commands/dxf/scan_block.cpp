#include "commands/dxf/import_scan.h"

#include "commands/dxf/group_reader.h"
#include "library/library.h"

namespace quelmar {

// A block also ends at the end of its section, so that a missing ENDBLK does
// not take the rest of the file for the block's contents.
void ScanBlock(ImportRun& run, Extents& box) {
    ShowPrompt(run.s, "Scaning BLOCK for Max Min coordinates.");
    DxfKeyword keyword = DxfKeyword::other;
    while (NextKeyword(run, keyword)) {
        if (keyword == DxfKeyword::endblk || keyword == DxfKeyword::endsec) {
            break;
        }
        if (keyword == DxfKeyword::insert) {
            if (ReadPairsUntil(run, "10")) {
                const double x = realNumber(run.value);
                if (NextPair(run)) {
                    const double y = realNumber(run.value);
                    box.widen(ReadTurnedOver(run) ? -x : x, y);
                }
            }
        } else {
            ScanEntity(run, keyword, box);
        }
    }
    ShowPrompt(run.s, "Scaning file for Max Min coordinates & Block names.");
}

} // namespace quelmar
