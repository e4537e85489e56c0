#include "commands/dxf/import_slices.h"

namespace quelmar {

bool SliceMayStartAt(DxfKeyword keyword) {
    switch (keyword) {
    case DxfKeyword::vertex:
    case DxfKeyword::seqend:
    case DxfKeyword::attrib:
    case DxfKeyword::block:
    case DxfKeyword::endblk:
    case DxfKeyword::endsec:
    case DxfKeyword::blocks:
    case DxfKeyword::entities:
    case DxfKeyword::section:
    case DxfKeyword::endOfFile:
        return false;
    default:
        return true;
    }
}

// A value line may be "0" too; but the line after a value is a group code,
// and the line after a code "0" never is.
std::optional<EntityBoundary> FindEntityBoundary(DxfReader& reader,
                                                 const std::filesystem::path& file,
                                                 const FileIdentity& identity, std::uint64_t from) {
    reader.openRange(file, identity, from - 1, identity.size);
    std::string_view line;
    // The rest of the line that byte from - 1 is in.
    if (!reader.next(line)) {
        return std::nullopt;
    }
    bool afterZero = false;
    while (true) {
        const std::uint64_t start = reader.offset();
        if (!reader.next(line)) {
            return std::nullopt;
        }
        const bool name = !line.empty() && ((line[0] >= 'A' && line[0] <= 'Z') || line[0] == '_');
        if (afterZero && name && SliceMayStartAt(keywordOf(line))) {
            return EntityBoundary{start, reader.offset()};
        }
        afterZero = line == "0";
    }
}

} // namespace quelmar
