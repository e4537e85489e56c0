#include "library/drawing_files.h"

namespace quelmar {

SymbolFiles::SymbolFiles(const Session& s)
    : folder(mapDosPath(s.os.dataRoot, symbolFolder(s.common))), names(folder) {}

std::filesystem::path SymbolFiles::fileOf(const text& symbolName) const {
    return folder / names.nameOf(symbolName + ".SEG");
}

bool SymbolFiles::exists(const std::filesystem::path& file) const {
    return names.holds(file.filename().string());
}

void SymbolFiles::added(const std::filesystem::path& file) {
    names.added(file.filename().string());
}

} // namespace quelmar
