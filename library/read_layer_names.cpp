/*
 * Reads level names from lines of a number, a blank and a name; a file that cannot be opened gives
 * none.
 */
#include "library/layer_names.h"

#include "runtime/read_number.h"

#include <fstream>
#include <string>

namespace quelmar {

LevelNames ReadLayerNames(const std::filesystem::path& drawingFile) {
    constexpr int lastLevel = 15;
    LevelNames names;
    std::ifstream in(layerNamesFile(drawingFile), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Only the first blank divides: "3 Outer walls" names level 3 "Outer walls". A line
        // without a blank or a name is skipped.
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos || blank + 1 == line.size()) {
            continue;
        }
        const int level = wholeNumber(std::string_view(line).substr(0, blank), 1, lastLevel, 0);
        if (level != 0) {
            names[level] = line.substr(blank + 1);
        }
    }
    return names;
}

} // namespace quelmar
