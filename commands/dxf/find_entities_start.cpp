/*
 * Walks the file pair by pair to the first entity of the ENTITIES section and returns the offsets
 * taken before and after its keyword line. The reader stays open on success and is closed
 * otherwise.
 */
#include "commands/dxf/import_slices.h"

namespace quelmar {

// Pairs of a code line and a value line from the start of the file.
std::optional<EntityBoundary> FindEntitiesStart(DxfReader& reader,
                                                const std::filesystem::path& file,
                                                const FileIdentity& identity) {
    reader.open(file, &identity);
    std::string_view code, value;
    bool sectionNext = false, inEntities = false;
    while (reader.next(code)) {
        const std::uint64_t start = reader.offset();
        if (!reader.next(value)) {
            break;
        }
        if (inEntities && code == "0") {
            // An empty section arrives here with ENDSEC and gives no boundary.
            if (!SliceMayStartAt(keywordOf(value))) {
                break;
            }
            return EntityBoundary{start, reader.offset()};
        }
        // Each flag lasts one pair; sectionNext is used before it is set for the next.
        inEntities = sectionNext && code == "2" && value == "ENTITIES";
        sectionNext = code == "0" && value == "SECTION";
    }
    reader.close();
    return std::nullopt;
}

} // namespace quelmar
