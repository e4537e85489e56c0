#include "library/drawing_files.h"

#include <algorithm>
#include <cctype>

namespace quelmar {

namespace {
// The number of a symbol file "$n.SEG" (n of one to four digits, the ending in
// any case), else 0.
int symbolNumberOf(const std::string& fileName) {
    const std::string ending = ".SEG";
    constexpr std::size_t mostDigits = 4;
    if (fileName.size() <= 1 + ending.size() || fileName.size() > 1 + mostDigits + ending.size() ||
        fileName[0] != '$') {
        return 0;
    }
    const std::string digits = fileName.substr(1, fileName.size() - 1 - ending.size());
    std::string end = fileName.substr(fileName.size() - ending.size());
    for (char& c : end) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (end != ending || digits.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return std::stoi(digits);
}
} // namespace

SymbolFiles::SymbolFiles(const Session& s)
    : folder(mapDosPath(s.os.dataRoot, symbolFolder(s.common))), names(folder) {}

int SymbolFiles::highestNumber() const {
    int highest = 0;
    for (const std::string& entry : names.entries()) {
        highest = std::max(highest, symbolNumberOf(entry));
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
