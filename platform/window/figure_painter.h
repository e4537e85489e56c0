#pragma once
// Paints figures with Cairo, or the lines and arcs of the screen's drawing
// straight into its pixels. The window, the picture files and the benchmarks
// all draw through it, so what a picture shows is what the window showed.

#include "platform/window/figure.h"
#include "platform/window/pen_style.h"
#include "platform/window/pixel_lines.h"
#include "platform/window/view_transform.h"

#include <cairo.h>

#include <functional>
#include <span>
#include <vector>

namespace quelmar {

// A rectangle in surface pixels.
struct DeviceBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool meets(const DeviceBox& other) const {
        return x1 <= other.x2 && other.x1 <= x2 && y1 <= other.y2 && other.y1 <= y2;
    }
};

// An RGB24 or ARGB32 image surface that a painter's Cairo context draws on
// without a transformation, and the rectangles of it that may change.
struct PixelArea {
    cairo_surface_t* surface = nullptr;
    std::span<const cairo_rectangle_int_t> clip;
};

// The edges of lines and arcs: smooth for pictures; crisp on the screen, where
// a whole drawing is painted again within a frame and smoothing would cost
// several times as much. Texts are smooth in both.
enum class Edges { smooth, crisp };

// How pens and line types look: on the screen, or on paper.
struct FigureLook {
    Rgb (*pen)(int16) = penColour;
    std::span<const double> (*dashes)(int16) = dashPattern;
    double dashUnit = 1;  // surface units of a unit of the dash lengths
    double lineWidth = 1; // in surface units
    bool roundEnds = false;
};

class FigurePainter {
public:
    FigurePainter(const ViewTransform& transform, Edges edgeStyle,
                  const FigureLook& figureLook = {})
        : view(transform), edges(edgeStyle), look(figureLook) {}

    // In the figure's pen colour and line type.
    void paint(cairo_t* cr, const Figure& figure) const;
    // In the background colour, a little wider than a pen, so nothing of the
    // figure stays.
    void paintErase(cairo_t* cr, const Figure& figure) const;
    // Many figures, each stroked on its own (one stroke for many figures
    // costs far more: the rasterizer then works over the whole area they
    // span), grouped by pen and line type so that each is set once. With
    // `pixels`, lines and arcs are instead set straight into its pixels, with
    // crisp edges; texts are drawn through `cr` in either case.
    void paintAll(cairo_t* cr, std::span<const Figure* const> figures,
                  const PixelArea* pixels = nullptr) const;
    // A line or a box set into `out` in the colour and dashes that `out` has,
    // the same pixels that paintAll sets: for a painter of many figures of
    // one look, each clipped apart.
    void paintStraight(PixelLines& out, const Figure& figure) const;
    // The same for a line given by its ends in engine units.
    void paintSegment(PixelLines& out, int16 x1, int16 y1, int16 x2, int16 y2) const;
    // All of them, through Cairo: for the picture files.
    void paintFigures(cairo_t* cr, const std::vector<Figure>& figures) const;

    // The pixels the figure can touch, as small rectangles along its outline,
    // so that a long diagonal line does not mark the whole surface.
    void addCoverage(cairo_region_t* region, const Figure& figure) const;
    // The same rectangles, one at a time, for a caller that gathers them
    // otherwise than in a region.
    void forEachCoverageBox(const Figure& figure,
                            const std::function<void(const cairo_rectangle_int_t&)>& box) const;
    DeviceBox bounds(const Figure& figure) const;

private:
    template <class Trace> void tracePath(const Trace& trace, const Figure& figure) const;
    template <class Trace>
    void traceSegment(const Trace& trace, double x1, double y1, double x2, double y2) const;
    void paintText(cairo_t* cr, const Figure& figure) const;
    void prepare(cairo_t* cr) const;
    bool visible(const DeviceBox& box) const;

    ViewTransform view;
    Edges edges;
    FigureLook look;
};

// Pixel areas that are outside every figure's reach: what a surface shows
// there is the background.
inline constexpr double coverageMargin = 3;

} // namespace quelmar
