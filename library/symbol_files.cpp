/*
 * Answers questions about one symbol folder from the entries held in names: the highest number in
 * use and whether a file exists. A file written later has to be reported through added.
 */
#include "library/drawing_files.h"

#include <algorithm>
#include <cctype>

namespace quelmar {

namespace {
// The number of a symbol file "$n.SEG", the ending in any case; 0 for any
// other file.
int numberOfSymbolFile(const std::string& fileName) {
    const std::string ending = ".SEG";
    // Nothing stands before the ending in ".SEG" alone, so it counts as 0.
    if (fileName.size() <= ending.size()) {
        return 0;
    }
    std::string end = fileName.substr(fileName.size() - ending.size());
    for (char& c : end) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (end != ending) {
        return 0;
    }
    // "$12.seg" passes on "$12" and gives 12; "$12345.SEG" has more than four digits and gives 0.
    return symbolNumberOf(std::string_view(fileName).substr(0, fileName.size() - ending.size()))
        .value_or(0);
}
} // namespace

// names is built from folder, so folder must stay declared before it.
SymbolFiles::SymbolFiles(const Session& s)
    : folder(mapDosPath(s.os.dataRoot, symbolFolder(s.common))), names(folder) {}

int SymbolFiles::highestNumber() const {
    int highest = 0;
    for (const std::string& entry : names.entries()) {
        highest = std::max(highest, numberOfSymbolFile(entry));
    }
    return highest;
}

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
