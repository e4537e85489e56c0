/*
 * Scans the symbol folder for files named like $12.SEG and returns the largest number among them,
 * or 0 when none matches or the folder cannot be opened.
 */
#include "library/drawing_files.h"

#include <cctype>

namespace quelmar {

int highestSymbolNumber(const Session& s) {
    int highest = 0;
    std::error_code error;
    const std::filesystem::path folder = mapDosPath(s.os.dataRoot, symbolFolder(s.common));
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::string extension = ".SEG";
        // Between one and four characters may stand between "$" and the extension, so std::stoi
        // below gets at most 9999 and cannot overflow.
        if (name.size() <= 1 + extension.size() || name[0] != '$' ||
            name.size() > 1 + 4 + extension.size()) {
            continue;
        }
        const std::string digits = name.substr(1, name.size() - 1 - extension.size());
        std::string ending = name.substr(name.size() - extension.size());
        for (char& c : ending) {
            // Upper-casing the ending lets "$7.seg" count as well as "$7.SEG".
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (ending != extension || digits.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        highest = std::max(highest, std::stoi(digits));
    }
    return highest;
}

} // namespace quelmar
