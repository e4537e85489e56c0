#include "commands/dxf/group_reader.h"

namespace quelmar {

bool FindSection(ImportRun& run, DxfKeyword& section) {
    DxfKeyword keyword = DxfKeyword::other;
    while (NextKeyword(run, keyword)) {
        if (keyword != DxfKeyword::section || !NextPair(run)) {
            continue;
        }
        const DxfKeyword name = run.line == "2" ? keywordOf(run.value) : DxfKeyword::other;
        if (name == DxfKeyword::blocks || name == DxfKeyword::entities) {
            section = name;
            return true;
        }
    }
    return false;
}

} // namespace quelmar
