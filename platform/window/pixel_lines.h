#pragma once
// One-pixel lines set straight into the pixels of an image surface, as crisp
// edges show them. Cairo's stroker costs several microseconds a figure however
// small it is, which a drawing of thousands of figures painted again within a
// frame cannot afford; setting the pixels costs only the pixels.
//
// Which pixels a segment sets depends on the segment and where along its path
// it starts, never on the clip: the arithmetic is exact, so an area painted
// again matches what was painted in one go.

#include "platform/window/pen_style.h"

#include <cairo.h>

#include <array>
#include <cstdint>
#include <span>

namespace quelmar {

class PixelLines {
public:
    // `surface` is an RGB24 or ARGB32 image surface; only pixels within `clip`
    // change. The surface is flushed now and marked dirty when done with.
    PixelLines(cairo_surface_t* surface, std::span<const cairo_rectangle_int_t> clip);
    // The pixels of an image surface that the caller has flushed and marks
    // dirty when done with: several threads paint apart areas of one surface
    // so, never calling on Cairo.
    struct Pixels {
        std::uint32_t* data;
        int stride, width, height;
    };
    static Pixels pixelsOf(cairo_surface_t* surface);
    PixelLines(const Pixels& pixels, std::span<const cairo_rectangle_int_t> clip);
    // Sets bytes of `cells` to 1 instead: one byte for each pixel of `area`,
    // row by row. A few thousand of them stay in the processor's nearest
    // cache, where a pixel of the surface is a store to memory far away.
    PixelLines(std::span<std::uint8_t> cells, const cairo_rectangle_int_t& area);
    ~PixelLines();
    PixelLines(const PixelLines&) = delete;
    PixelLines& operator=(const PixelLines&) = delete;

    void setColour(const Rgb& colour);
    // Up to four pairs of on and off lengths in pixels, as for cairo_set_dash;
    // solid when empty.
    void setDashes(std::span<const double> pattern);

    // A path starts its dash pattern afresh; each segment goes on from where
    // the last one ended. Pixel coordinates: a pixel's number is that of its
    // left or top edge.
    void startPath();
    void segment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);

    // The pixels of `area` whose byte in `cells` is not 0, or all of them
    // where `cells` is empty, in the colour; the clip is not looked at.
    // `cells` holds a byte for each pixel of `of`, which holds `area`, row by
    // row.
    void setArea(const cairo_rectangle_int_t& area, std::span<const std::uint8_t> cells,
                 const cairo_rectangle_int_t& of);

    // From now on, counts the pixels set that showed another colour before:
    // a painter that knows when an area is covered whole stops there.
    void countFreshPixels() { counting = true; }
    std::int64_t freshPixels() const { return freshCount; }

    // Lengths along a path in fixed point, so that stepping along a segment
    // lands exactly where a direct calculation does.
    using Length = std::int64_t;
    static constexpr Length lengthUnit = 65536;

private:
    template <class Pixel>
    void setPixels(Pixel* pixels, Pixel colour, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                   std::int64_t y1, std::int64_t firstStep, Length stepLength);

    cairo_surface_t* surface = nullptr;
    std::span<const cairo_rectangle_int_t> clip;
    std::uint32_t* data = nullptr;
    std::uint8_t* cellData = nullptr;
    cairo_rectangle_int_t cellArea{};
    // Where pixel (0, 0) is, as a count of pixels from the start of the data.
    std::ptrdiff_t origin = 0;
    int stride = 0, width = 0, height = 0;
    std::uint32_t pixel = 0;
    std::array<Length, 8> dashes{};
    std::size_t dashCount = 0; // none: solid
    Length dashPeriod = 0;
    Length phase = 0; // how far along the path the next segment starts
    bool pathStarted = false;
    bool counting = false;
    std::int64_t freshCount = 0;
};

} // namespace quelmar
