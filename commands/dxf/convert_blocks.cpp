#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "library/drawing_files.h"
#include "library/library.h"
#include "runtime/number_forms.h"

namespace quelmar {

namespace {
// The block's header pairs: the first group 2 numbers the block, as the scan
// did; 10 and 20 give its base point. False for a block without a name.
bool readBlockHeader(ImportRun& run) {
    CommonBlock& c = run.s.common;
    Point& base = run.carried.blockBase;
    bool named = false;
    int code = 0;
    while (NextGroup(run, code)) {
        if (code == 2 && !named) {
            c.symbolName = symbolNameOf(run.symbolBase + run.blockCounter);
            run.blockCounter = checkedInt16(run.blockCounter + 1);
            named = true;
        } else if (code == 10) {
            base.x = run.pointX(run.value);
        } else if (code == 20) {
            base.y = run.pointY(run.value);
        }
    }
    return named;
}

// Converts the block's entities up to ENDBLK (or the end of the section) and
// writes them as its symbol; the rows do not stay in the drawing. A block
// without a name would write over the symbol named last, so it writes none.
void convertBlock(ImportRun& run, SymbolFiles& symbols) {
    CommonBlock& c = run.s.common;
    const bool named = readBlockHeader(run);
    const int16 start = c.entityCount;
    if (named) {
        ShowPrompt(run.s, "Making SYMBOL " + c.symbolName);
    }
    run.inBlock = true;
    DxfKeyword keyword = DxfKeyword::other;
    while (NextKeyword(run, keyword)) {
        if (keyword == DxfKeyword::endblk) {
            break;
        }
        if (keyword == DxfKeyword::endsec) {
            GiveBackKeyword(run);
            break;
        }
        ConvertEntity(run, keyword);
    }
    run.inBlock = false;
    if (named) {
        WriteSymbolFile(run.s, symbols, start, run.carried.blockBase.x, run.carried.blockBase.y);
    }
    c.entityCount = start;
    ShowPrompt(run.s, "Converting File " + run.drawingName);
}
} // namespace

void ConvertBlocks(ImportRun& run) {
    SymbolFiles& symbols = run.symbolFiles();
    DxfKeyword keyword = DxfKeyword::other;
    while (NextKeyword(run, keyword) && keyword != DxfKeyword::endsec) {
        if (keyword == DxfKeyword::block) {
            convertBlock(run, symbols);
        }
    }
}

} // namespace quelmar
