/*
 * Goes through the file once, pair by pair, to find which layers the entities use. A group 0
 * decides whether the groups 8 after it count, and a section name decides whether the reading goes
 * on. Numbered layers are only marked as used, while named ones are counted.
 */
#include "commands/dxf/import_scan.h"

#include "commands/dxf/group_reader.h"
#include "runtime/dos_paths.h"

namespace quelmar {

// The groups 8 of the entities of the BLOCKS and ENTITIES sections: those of
// the block headers and of the OBJECTS section name no entity's layer.
LayerCounts CountLayerEntities(ImportRun& run) {
    LayerCounts counts;
    constexpr int lastLevel = 15;
    run.file.open(mapTypedPath(run.s.os.dataRoot, run.dxfFile));
    DxfKeyword keyword = DxfKeyword::other;
    if (FindSection(run, keyword)) {
        bool entity = false;
        bool sectionNext = false;
        while (NextPair(run)) {
            if (run.line == "0") {
                keyword = keywordOf(run.value);
                sectionNext = keyword == DxfKeyword::section;
                // Any keyword not listed here counts as an entity, even one the import does not
                // know.
                entity = keyword != DxfKeyword::block && keyword != DxfKeyword::endblk &&
                         keyword != DxfKeyword::endsec && !sectionNext &&
                         keyword != DxfKeyword::endOfFile;
            } else if (sectionNext && run.line == "2") {
                sectionNext = false;
                // The first section of another name ends the count.
                if (run.value != "BLOCKS" && run.value != "ENTITIES") {
                    break;
                }
            } else if (entity && run.line == "8") {
                // Layer 7 marks numbered[7]; a name such as WALLS gives 0 and is counted by name.
                const int level = wholeNumber(run.value, 1, lastLevel, 0);
                if (level != 0) {
                    counts.numbered[static_cast<std::size_t>(level)] = true;
                } else if (const auto found = counts.named.find(run.value);
                           found != counts.named.end()) {
                    ++found->second;
                } else {
                    counts.named.emplace(text(run.value), 1);
                }
            }
        }
    }
    run.keywordNext = false;
    run.file.close();
    return counts;
}

} // namespace quelmar
