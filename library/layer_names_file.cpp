/*
 * Gives a drawing file's layer-name file: 12.DRW in a folder gives 12.LAY.
 */
#include "library/layer_names.h"

namespace quelmar {

std::filesystem::path layerNamesFile(const std::filesystem::path& drawingFile) {
    std::filesystem::path file = drawingFile;
    return file.replace_extension(".LAY");
}

} // namespace quelmar
