/*
 * Writes the names of a drawing's levels as text, one line per level such as "3 WALLS" ended by CR
 * LF, to the file that layerNamesFile derives from the drawing's path; with no names it removes
 * that file.
 */
#include "library/layer_names.h"

#include "runtime/record_file.h"

#include <string>
#include <system_error>

namespace quelmar {

void WriteLayerNames(const std::filesystem::path& drawingFile, const LevelNames& names) {
    const std::filesystem::path file = layerNamesFile(drawingFile);
    if (names.empty()) {
        std::error_code ignored; // no file is what is wanted
        std::filesystem::remove(file, ignored);
        return;
    }
    text lines;
    for (const auto& [level, name] : names) {
        lines += std::to_string(level) + " " + name + "\r\n";
    }
    replaceFile(file, {reinterpret_cast<const std::uint8_t*>(lines.data()), lines.size()},
                Durability::later);
}

} // namespace quelmar
