#pragma once
// Pictures of a drawing: the entity table in a given window, drawn by the
// window's own painter into a PNG, SVG or PDF file.

#include "state/common_block.h"
#include "state/engine_types.h"

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace quelmar {

enum class PictureFormat { png, svg, pdf };

struct PictureSize {
    int width = 1600, height = 1140;
};

class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "WxH" with both from 16 to 16384; nothing for any other text.
std::optional<PictureSize> pictureSizeOf(std::string_view sizeText);

// Makes the surface of a picture file, width by height pixels (PNG) or points
// (SVG, PDF), lets `paint` draw on it and replaces the file by it in one step;
// throws PictureError, and leaves the old file whole, when the file cannot be
// written.
void writePictureFile(const std::filesystem::path& file, PictureFormat format, double width,
                      double height, const std::function<void(cairo_t*)>& paint);

// The symbols of the drawing's references come from the symbol files under
// dataRoot. With wholeImport, the other parts of the drawing's import are
// drawn under it, as the window shows them. Throws PictureError when the file
// cannot be written.
void writePicture(const CommonBlock& common, const std::filesystem::path& dataRoot,
                  EngineWindow window, const std::filesystem::path& file, PictureFormat format,
                  PictureSize size, bool wholeImport = false);

} // namespace quelmar
