#pragma once
// The drawing area of the window engine. The permanent drawing lives in an
// offscreen surface; temporary figures, the cursor and the point mark are laid
// over it when the area is composed, so a rubber figure that follows the mouse
// costs only the pixels it passes over, never a redraw of the drawing.
//
// The three drawing modes behave as on an exclusive-or screen:
// - 1 adds a figure to the drawing for good;
// - 2 shows a figure until the same shape is drawn in mode 2 again; drawn over
//   a figure of the drawing it hides that figure instead, and a second time
//   shows it again (so drawing a line of the drawing in mode 2 takes it off
//   the screen, as the box command's F6 relies on);
// - 3 erases: the figure of that shape leaves the drawing, and what lay under
//   it is painted again; a shape that is not in the drawing is painted over in
//   the background colour.

#include "platform/window/figure.h"
#include "platform/window/figure_painter.h"
#include "platform/window/other_parts_layer.h"
#include "platform/window/view_transform.h"
#include "platform/window/whole_import.h"

#include <cairo.h>

#include <list>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace quelmar {

// A Cairo region, freed with its owner.
class Region {
public:
    Region() : region(cairo_region_create()) {}
    explicit Region(std::span<const cairo_rectangle_int_t> rectangles)
        : region(cairo_region_create_rectangles(rectangles.data(),
                                                static_cast<int>(rectangles.size()))) {}
    ~Region() { cairo_region_destroy(region); }
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
    Region(Region&& other) noexcept : region(other.region) { other.region = cairo_region_create(); }
    Region& operator=(Region&& other) noexcept {
        std::swap(region, other.region);
        return *this;
    }

    cairo_region_t* get() const { return region; }
    bool empty() const { return cairo_region_is_empty(region) != 0; }
    std::vector<cairo_rectangle_int_t> rectangles() const;

private:
    cairo_region_t* region;
};

// What changed on a surface since it was last composed, as the tiles of a
// grid that it touched. A rubber figure of a few hundred pieces touches a few
// hundred tiles, where its exact outline takes thousands of rectangles, and
// every stroke clipped to a region pays for each of its rectangles. A tile
// composed whole shows again, pixel for pixel, what it showed where nothing
// changed.
class ChangedTiles {
public:
    static constexpr int tileSide = 16;

    void resize(int width, int height);
    void add(const cairo_rectangle_int_t& r);
    void addAll();
    bool empty() const { return count == 0; }
    // The tiles touched, cut at the surface's edges.
    Region region() const;
    void clear();
    // How much of the rectangle lies in the tiles touched.
    enum class Reach { none, part, whole };
    Reach reach(const cairo_rectangle_int_t& r) const;

private:
    int width = 0, height = 0, columns = 0, rows = 0;
    std::vector<bool> touched;
    std::size_t count = 0;
};

struct EnginePoint {
    int16 x = 0, y = 0;
};

class Scene {
public:
    Scene(int width, int height, EngineWindow window);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const ViewTransform& view() const { return transform; }

    // A new visible window showing these figures as the drawing, painted in
    // one go. Temporary figures stay: they are in engine units too.
    void showWindow(EngineWindow window, const std::vector<Figure>& figures);
    // A new visible window showing what is shown now, the figures a command drew
    // beyond the entity table's drawing among them.
    void showWindow(EngineWindow window);
    // The figures shown until they are drawn again in mode 2 leave the screen.
    void clearTemporaries();
    // The drawing becomes these figures.
    void replaceDrawing(const std::vector<Figure>& figures);
    // The other parts of a whole import, painted under the drawing in their
    // quieter colour; none shows only the drawing. Shared, as they are read
    // once and may be a million figures.
    void setOtherParts(std::shared_ptr<const std::vector<OtherPart>> parts);
    // The record of the other part with a figure within a few pixels of the
    // surface point, the one painted last where several are.
    std::optional<int16> otherPartAt(int x, int y) const;
    // The sheet whose edge is drawn under the drawing, from the next painting on.
    void setSheet(std::optional<EngineWindow> edge) { sheet = edge; }
    // A new surface size; the drawing is painted again from what it holds.
    void resize(int width, int height);
    void draw(const Figure& figure, int16 mode);

    // The width of the drawing's lines in pixels, 1 or 2 (a wider one is 2),
    // painted afresh. Lines of one pixel are set straight into the pixels;
    // those of two are stroked, which costs several times as much. Wider
    // strokes would not match where a part is painted again.
    void setLineWidth(int pixels);
    void setCursor(std::optional<EnginePoint> at);
    std::optional<EnginePoint> cursorAt() const { return cursor; }
    void setMark(std::optional<EnginePoint> at, int16 style);

    // Paints into `target` (whose origin is the area's top left) what changed
    // since the last compose, and returns those rectangles.
    std::vector<cairo_rectangle_int_t> composeChanges(cairo_t* target);
    void markAllChanged();

    std::size_t temporaryCount() const { return temporaries.size(); }
    std::size_t drawingCount() const;

private:
    struct Entry {
        Figure figure;
        bool erase = false;
        bool hidden = false;
        // Erased in mode 3: left in place, so that the entries keep their
        // numbers in the index, and passed over.
        bool removed = false;
    };
    static constexpr std::size_t noEntry = static_cast<std::size_t>(-1);
    // A temporary figure and the rectangles it covers in the view, worked out
    // once: each piece of a rubber figure is drawn, composed and drawn again
    // to leave, and would otherwise work them out at each of the three.
    struct Temporary {
        Figure figure;
        std::vector<cairo_rectangle_int_t> coverage;
    };

    cairo_rectangle_int_t wholeSurface() const;
    // The drawing, or with `reach` the figures that meet it, over the other
    // parts. Those are painted within a pixel of exact when the surface is
    // painted whole, as a new view is, and exactly in a part of it, which
    // matches what is kept around.
    void paintDrawing(cairo_t* cr, std::span<const cairo_rectangle_int_t> clip,
                      const DeviceBox* reach);
    void paintEverything();
    void paintSheetEdge(cairo_t* cr) const;
    void repaintUnder(const Figure& figure);
    // The background, the sheet's edge, the other parts and the drawing,
    // painted again within the area.
    void repaintArea(const Region& area);
    // A pan of a large drawing, from the view before: false when the surface
    // must be painted again whole.
    bool scrollFrom(const ViewTransform& before);
    void addCursorCoverage();
    void addCoverage(const Figure& figure);
    void addCoverage(std::span<const cairo_rectangle_int_t> coverage);
    // The temporary's coverage worked out anew from its figure.
    void cover(Temporary& temporary) const;
    // The temporaries' coverage worked out again if the view has changed
    // since.
    void coverTemporariesInView();
    void paintOverlays(cairo_t* cr) const;
    // How much of the coverage lies in the tiles touched.
    ChangedTiles::Reach changedReach(std::span<const cairo_rectangle_int_t> coverage) const;
    FigurePainter painter() const {
        return FigurePainter(transform, Edges::crisp,
                             {.dashUnit = lineWidth, .lineWidth = lineWidth});
    }
    // The last entry of the figure's shape that is not an erase, or noEntry.
    std::size_t findInDrawing(const Figure& figure);
    void indexEntry(std::size_t entry);

    ViewTransform transform;
    double lineWidth = 1;
    cairo_surface_t* permanent = nullptr;
    OtherPartsLayer otherParts;
    std::vector<Entry> drawing;
    // A rubber figure of a few hundred pieces is drawn again and drawn anew at
    // each move of the pointer: each piece is looked up by its shape's hash,
    // not by a search through the drawing and the figures shown. The drawing's
    // index is made at the first look-up, so a redraw does not pay for it.
    std::unordered_map<std::size_t, std::vector<std::size_t>> drawingByShape;
    bool drawingIndexed = false;
    // In the order drawn, which is the order painted. No two have one shape:
    // a shape drawn again in mode 2 leaves instead.
    std::list<Temporary> temporaries;
    std::unordered_multimap<std::size_t, std::list<Temporary>::iterator> temporaryByShape;
    // The view of the temporaries' coverage; none after the line width changed.
    std::optional<ViewTransform> coveredView;
    // Temporaries that left and their index nodes, kept for the next ones
    // drawn: a rubber figure's pieces all leave and come anew at each move,
    // and would otherwise each cost allocations for a figure, its coverage
    // and its place in the index.
    std::list<Temporary> spareTemporaries;
    std::vector<decltype(temporaryByShape)::node_type> spareIndexNodes;
    std::optional<EngineWindow> sheet;
    std::optional<EnginePoint> cursor;
    std::optional<EnginePoint> mark;
    int16 markStyle = 1;
    ChangedTiles changed;
};

} // namespace quelmar
