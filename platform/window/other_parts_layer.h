#pragma once
// The other parts of a whole import as the scene paints them, under the
// drawing: every figure in one quieter colour and solid, so that the order in
// which they are painted does not matter and an area that they cover whole
// shows the same whatever more of them pass over it. A million lines cover
// the screen many times over; their lines and boxes are kept in the cells of
// a grid over their extent, and each cell's part of the screen is painted
// from its own figures until it is covered whole, which gives the same pixels
// as painting every figure.

#include "platform/window/figure_painter.h"
#include "platform/window/pixel_lines.h"
#include "platform/window/view_transform.h"
#include "platform/window/whole_import.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace quelmar {

class OtherPartsLayer {
public:
    OtherPartsLayer() = default;
    explicit OtherPartsLayer(std::shared_ptr<const std::vector<OtherPart>> parts);

    bool empty() const { return straight.empty() && curved.empty(); }
    std::size_t figureCount() const { return straight.size() + curved.size(); }
    // Exactly the pixels of every figure painted, or a picture within a pixel
    // of them: where every pixel of an area lies within a pixel of one that a
    // figure sets, the area is covered whole. The lines that close the last
    // holes of an area are most of the work of covering it exactly.
    enum class Fidelity { exact, withinAPixel };
    // Paints within `clip` of the RGB24 surface, where no figure of the layer
    // shows yet; `cr` draws on the surface, clipped to `clip` where it is not
    // the whole surface.
    void paint(cairo_t* cr, cairo_surface_t* surface, const ViewTransform& view,
               std::span<const cairo_rectangle_int_t> clip,
               Fidelity fidelity = Fidelity::exact) const;
    // The record of a part with a figure within a few pixels of the surface
    // point; of the last part where several are.
    std::optional<int16> partAt(const ViewTransform& view, int x, int y) const;

    static FigurePainter painterOf(const ViewTransform& view);

private:
    void paintCell(const PixelLines::Pixels& surface, const FigurePainter& p,
                   const ViewTransform& view, std::span<const cairo_rectangle_int_t> areas,
                   std::size_t cell, Fidelity fidelity, std::vector<std::uint8_t>& scratch) const;
    // A rectangle within the extent that the cell's figures cover many times.
    void paintCore(const PixelLines::Pixels& surface, const FigurePainter& p,
                   const cairo_rectangle_int_t& core, std::size_t cell, Fidelity fidelity,
                   std::vector<std::uint8_t>& scratch) const;
    // The screen's pixel columns and rows of a cell: the cells share the
    // surface out between them, the outer ones reaching its edges.
    int cellLeft(const ViewTransform& view, int column) const;
    int cellTop(const ViewTransform& view, int row) const;
    bool cellsWideEnough(const ViewTransform& view, double margins = 1) const;

    std::shared_ptr<const std::vector<OtherPart>> parts;
    std::vector<const Figure*> straight; // lines and boxes
    // Their ends, side by side, as the cells' lists name them scattered
    // over the figures' memory.
    struct Ends {
        int16 x1, y1, x2, y2;
        bool box;
    };
    std::vector<Ends> ends;
    std::vector<std::uint16_t> partOfStraight;
    std::vector<const Figure*> curved; // circles, arcs and texts
    std::vector<std::uint16_t> partOfCurved;
    void paintStraight(PixelLines& out, const FigurePainter& p, std::uint32_t index) const;

    // The grid over the extent of the straight figures, in engine units.
    double gridX = 0, gridY = 0, cellWidth = 1, cellHeight = 1;
    double extentRight = 0, extentTop = 0;
    int columns = 0, rows = 0;
    // Each cell's straight figures that pass within an eighth of a cell of
    // it, as indices into straight.
    std::vector<std::vector<std::uint32_t>> ofCell;
    // Of those, the ones with an end within an eighth of a cell of the
    // extent's edge: the only ones that reach along it and beyond.
    std::vector<std::vector<std::uint32_t>> edgeOfCell;
};

} // namespace quelmar
