/*
 * Renders a drawing through cairo into a buffer in memory and hands the finished bytes to
 * replaceFile. writePicture supplies the painting as a callback, and writePictureFile owns the
 * surface, runs the callback once and gathers the output. Cairo failures and failures of the
 * replacement both reach the caller as PictureError. The text form of a picture's size is parsed
 * here as well.
 */
#include "platform/window/picture_file.h"

#include "platform/window/entity_figures.h"
#include "platform/window/figure_painter.h"
#include "platform/window/pen_style.h"
#include "platform/window/whole_import.h"
#include "runtime/failure.h"
#include "runtime/record_file.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <charconv>
#include <cstdint>
#include <vector>

namespace quelmar {

namespace {
constexpr int smallestSide = 16, largestSide = 16384;

std::optional<int> sideOf(std::string_view digits) {
    int value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars reports empty text and overflow through ec but stops quietly at the first
    // character that is no digit, so the end must be compared too: "600x2" reads 600 and is
    // refused for what follows.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() ||
        value < smallestSide || value > largestSide) {
        return std::nullopt;
    }
    return value;
}

void paintDrawing(cairo_t* cr, const CommonBlock& common, const std::filesystem::path& dataRoot,
                  EngineWindow window, PictureSize size, bool wholeImport) {
    // One shelf serves both the other parts and the drawing itself.
    SymbolShelf symbols(dataRoot);
    cairo_set_source_rgb(cr, drawingBackground.r, drawingBackground.g, drawingBackground.b);
    cairo_paint(cr);
    const ViewTransform view{window, size.width, size.height};
    if (wholeImport) {
        // Painted before the drawing's own figures, which therefore lie on top where they overlap.
        const FigurePainter others(view, Edges::smooth, FigureLook{.pen = otherPartPen});
        for (const OtherPart& part : otherImportParts(dataRoot, common, symbols)) {
            others.paintFigures(cr, part.figures);
        }
    }
    FigurePainter(view, Edges::smooth).paintFigures(cr, entityFigures(common, symbols));
}

void check(cairo_status_t status, const std::filesystem::path& file) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw PictureError("cannot write the picture " + file.string() + ": " +
                           cairo_status_to_string(status));
    }
}
} // namespace

std::optional<PictureSize> pictureSizeOf(std::string_view sizeText) {
    const auto x = sizeText.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    // Splits at the first x only, so in "800x600x2" the height text is "600x2", which sideOf
    // refuses.
    const auto width = sideOf(sizeText.substr(0, x));
    const auto height = sideOf(sizeText.substr(x + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return PictureSize{*width, *height};
}

void writePictureFile(const std::filesystem::path& file, PictureFormat format, double width,
                      double height, const std::function<void(cairo_t*)>& paint) {
    // The picture is made in memory and then replaces the file in one step, so
    // that a picture that cannot be written leaves the old one whole.
    std::vector<std::uint8_t> bytes;
    // Captures nothing, as cairo takes a plain function pointer; the buffer arrives through the
    // closure argument. Cairo may call it many times, so each piece is appended.
    const cairo_write_func_t collect = [](void* closure, const unsigned char* data,
                                          unsigned int length) {
        auto* into = static_cast<std::vector<std::uint8_t>*>(closure);
        into->insert(into->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* surface = nullptr;
    switch (format) {
    case PictureFormat::png:
        // An image has whole pixels, so a fraction of the width or height is dropped here; the SVG
        // and PDF surfaces take it as it is.
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width),
                                             static_cast<int>(height));
        break;
    case PictureFormat::svg:
        surface = cairo_svg_surface_create_for_stream(collect, &bytes, width, height);
        break;
    case PictureFormat::pdf:
        surface = cairo_pdf_surface_create_for_stream(collect, &bytes, width, height);
        break;
    }
    cairo_t* cr = cairo_create(surface);
    paint(cr);
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_status(surface);
    // An image surface sends nothing to the buffer by itself, so the PNG is encoded here, once the
    // painting is done and only if it succeeded.
    if (status == CAIRO_STATUS_SUCCESS && format == PictureFormat::png) {
        status = cairo_surface_write_to_png_stream(surface, collect, &bytes);
    }
    // SVG and PDF output may be written as late as this, so the buffer is complete only after
    // finishing. The status is then read again to catch an error from that last writing, unless an
    // earlier one is already held.
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_surface_status(surface);
    }
    cairo_surface_destroy(surface);
    // Checked only after the surface is destroyed, as the throw would otherwise leak it. It also
    // comes before the replacement, so a failed picture never touches the old file.
    check(status, file);
    try {
        replaceFile(file, bytes, Durability::later);
    } catch (const RunFailure& failed) {
        throw PictureError("cannot write the picture " + file.string() + ": " + failed.what());
    }
}

void writePicture(const CommonBlock& common, const std::filesystem::path& dataRoot,
                  EngineWindow window, const std::filesystem::path& file, PictureFormat format,
                  PictureSize size, bool wholeImport) {
    // Capturing by reference is sound because the callback runs before writePictureFile returns.
    writePictureFile(file, format, size.width, size.height, [&](cairo_t* cr) {
        paintDrawing(cr, common, dataRoot, window, size, wholeImport);
    });
}

} // namespace quelmar
