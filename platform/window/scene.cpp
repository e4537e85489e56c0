/*
 * Keeps the drawing painted on a surface of its own and composes the window from it, tile by tile
 * where something changed. The background, the sheet's edge, the other parts and the drawing's
 * figures go into that surface; temporary figures, the cursor and the mark are kept apart and laid
 * over it in composeChanges(). Changes are noted as tiles in one shared grid, which
 * composeChanges() reads and then clears, so a change that marks no tile does not reach the window
 * by itself. A change of view repaints the surface or, for a large drawing, moves its pixels.
 */
#include "platform/window/scene.h"

#include "platform/window/pen_style.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace quelmar {

namespace {
constexpr double cursorAlpha = 0.45;
constexpr int cursorReach = 2;
constexpr int markArm = 5;
// Wider than the mark itself: addCursorCoverage() truncates coordinates where paintOverlays()
// takes the floor, and the two differ by a pixel left of or above the window.
constexpr int markReach = markArm + 3;

cairo_surface_t* newSurface(int width, int height) {
    // At least 1 by 1, the same floor the transform's size gets, so that surface and transform
    // agree even for a window of no size.
    return cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, width), std::max(1, height));
}

// The rectangles make one path, and cairo_clip() intersects it with the clip already set. A clip
// can therefore only get narrower, and a caller that needs the wider one back must save the
// context first.
void clipTo(cairo_t* cr, const Region& region) {
    for (const cairo_rectangle_int_t& r : region.rectangles()) {
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    cairo_clip(cr);
}

void fillBackground(cairo_t* cr) {
    cairo_set_source_rgb(cr, drawingBackground.r, drawingBackground.g, drawingBackground.b);
    cairo_paint(cr);
}
} // namespace

std::vector<cairo_rectangle_int_t> Region::rectangles() const {
    std::vector<cairo_rectangle_int_t> out(
        static_cast<std::size_t>(cairo_region_num_rectangles(region)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        cairo_region_get_rectangle(region, static_cast<int>(i), &out[i]);
    }
    return out;
}

void ChangedTiles::resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    // Rounded up, so a partial tile at the edge counts. If tiles were 32 wide, a width of 100
    // would give (100 + 31) / 32 = 4 columns, the last covering 4 pixels.
    columns = (width + tileSide - 1) / tileSide;
    rows = (height + tileSide - 1) / tileSide;
    // All marks are lost here, so the caller has to mark the surface afterwards, as
    // paintEverything() does.
    touched.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), false);
    count = 0;
}

void ChangedTiles::add(const cairo_rectangle_int_t& r) {
    // Cut to the surface first, which keeps the tile numbers below within the grid. The right and
    // bottom edges are exclusive, hence the - 1 in the loops: with tiles of 32, a rectangle from 0
    // to 32 touches tile 0 alone.
    const int left = std::max(0, r.x), top = std::max(0, r.y);
    const int right = std::min(width, r.x + r.width), bottom = std::min(height, r.y + r.height);
    if (right <= left || bottom <= top) {
        return;
    }
    for (int row = top / tileSide; row <= (bottom - 1) / tileSide; ++row) {
        for (int column = left / tileSide; column <= (right - 1) / tileSide; ++column) {
            const auto tile = static_cast<std::size_t>(row * columns + column);
            // Counted once however often it is marked, so that count stays the number of touched
            // tiles.
            if (!touched[tile]) {
                touched[tile] = true;
                ++count;
            }
        }
    }
}

void ChangedTiles::addAll() {
    add({0, 0, width, height});
}

Region ChangedTiles::region() const {
    // A run of tiles along a row is one rectangle; the region joins the rows.
    std::vector<cairo_rectangle_int_t> runs;
    for (int row = 0; row < rows; ++row) {
        const int y = row * tileSide, h = std::min(tileSide, height - y);
        for (int column = 0; column < columns;) {
            if (!touched[static_cast<std::size_t>(row * columns + column)]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && touched[static_cast<std::size_t>(row * columns + column)]) {
                ++column;
            }
            const int x = first * tileSide;
            // Cut at the surface's edge: with tiles of 32 and a width of 100, a run of columns 2
            // and 3 starts at 64 and is min(128, 100) - 64 = 36 wide.
            runs.push_back({x, y, std::min(column * tileSide, width) - x, h});
        }
    }
    return Region(runs);
}

// Judges by whole tiles and only by what lies on the surface. A rectangle hanging over the edge is
// still `whole` if the tiles it meets are all touched, and one entirely off the surface is `none`.
ChangedTiles::Reach ChangedTiles::reach(const cairo_rectangle_int_t& r) const {
    const int left = std::max(0, r.x), top = std::max(0, r.y);
    const int right = std::min(width, r.x + r.width), bottom = std::min(height, r.y + r.height);
    if (right <= left || bottom <= top) {
        return Reach::none;
    }
    bool in = false, out = false;
    for (int row = top / tileSide; row <= (bottom - 1) / tileSide; ++row) {
        for (int column = left / tileSide; column <= (right - 1) / tileSide; ++column) {
            (touched[static_cast<std::size_t>(row * columns + column)] ? in : out) = true;
        }
    }
    return !in ? Reach::none : out ? Reach::part : Reach::whole;
}

void ChangedTiles::clear() {
    std::fill(touched.begin(), touched.end(), false);
    count = 0;
}

Scene::Scene(int width, int height, EngineWindow window)
    : transform{window, std::max(1, width), std::max(1, height)},
      permanent(newSurface(width, height)) {
    // The grid needs its size before paintEverything() marks it.
    changed.resize(transform.width, transform.height);
    paintEverything();
}

Scene::~Scene() {
    cairo_surface_destroy(permanent);
}

void Scene::showWindow(EngineWindow window, const std::vector<Figure>& figures) {
    transform = {window, transform.width, transform.height};
    replaceDrawing(figures);
}

void Scene::showWindow(EngineWindow window) {
    const ViewTransform before = transform;
    // Starts again without the offset of an earlier scroll. scrollFrom() measures from where the
    // picture stands to the true new place, so rounding errors do not add up over many scrolls.
    transform = {window, transform.width, transform.height};
    if (!scrollFrom(before)) {
        paintEverything();
    }
}

// A drawing of fewer figures is painted again whole within a frame, which
// keeps every pixel exact. A larger one (the whole of an import) keeps what
// the surface shows, moved by the nearest whole pixels, and paints only what
// comes into view. The view then keeps the window that far off its true
// place (under half a pixel), so that everything painted later, and a point
// under the pointer, agrees with what was kept.
bool Scene::scrollFrom(const ViewTransform& before) {
    constexpr std::size_t scrolledFrom = 20000;
    if (drawing.size() + otherParts.figureCount() < scrolledFrom ||
        before.scale() != transform.scale() || before.width != transform.width ||
        before.height != transform.height) {
        return false;
    }
    const int width = transform.width, height = transform.height;
    // If the origin stood at 100.3 and now belongs at 107.9, the shift of 7.6 becomes 8 pixels and
    // the offset below 100.3 + 8 - 107.9 = 0.4.
    const auto shiftX = static_cast<int>(std::lround(transform.deviceX(0) - before.deviceX(0)));
    const auto shiftY = static_cast<int>(std::lround(transform.deviceY(0) - before.deviceY(0)));
    // Nothing on the surface would stay in view. The offset is not yet set here, so the full
    // painting that follows uses the exact place.
    if (std::abs(shiftX) >= width || std::abs(shiftY) >= height) {
        return false;
    }
    transform.offsetX = before.deviceX(0) + shiftX - transform.deviceX(0);
    transform.offsetY = before.deviceY(0) + shiftY - transform.deviceY(0);
    // Cairo asks for a flush before its pixels are touched directly and for a mark_dirty
    // afterwards; without them it may work from stale contents.
    cairo_surface_flush(permanent);
    unsigned char* data = cairo_image_surface_get_data(permanent);
    const int stride = cairo_image_surface_get_stride(permanent);
    const int kept = width - std::abs(shiftX);
    const int from = std::max(0, -shiftX), to = std::max(0, shiftX);
    for (int i = 0; i < height - std::abs(shiftY); ++i) {
        // Moving down starts at the bottom so that no row is overwritten before it is read: with a
        // height of 100 and a shift of 3, row 99 takes row 96 and the last step gives row 3 row 0.
        // Moving up goes the other way. For a purely sideways shift source and target share a row,
        // which is why it has to be memmove().
        const int y = shiftY > 0 ? height - 1 - i : i;
        std::memmove(data + static_cast<std::ptrdiff_t>(y) * stride + 4 * to,
                     data + static_cast<std::ptrdiff_t>(y - shiftY) * stride + 4 * from,
                     static_cast<std::size_t>(4 * kept));
    }
    cairo_surface_mark_dirty(permanent);
    std::vector<cairo_rectangle_int_t> uncovered;
    if (shiftX != 0) {
        // The strip lies on the side the picture moved away from: at a width of 800, a shift of -8
        // uncovers 8 columns from 792.
        uncovered.push_back({shiftX > 0 ? 0 : width + shiftX, 0, std::abs(shiftX), height});
    }
    if (shiftY != 0) {
        uncovered.push_back({0, shiftY > 0 ? 0 : height + shiftY, width, std::abs(shiftY)});
    }
    if (!uncovered.empty()) {
        // A region, so that the corner the two strips share is painted once.
        repaintArea(Region(uncovered));
    }
    // The strips alone are not enough: the kept pixels have moved too, and the window still shows
    // them in their old place.
    markAllChanged();
    return true;
}

void Scene::clearTemporaries() {
    // The spares are given up even when no temporary figure is showing.
    spareTemporaries.clear();
    spareIndexNodes.clear();
    if (!temporaries.empty()) {
        temporaries.clear();
        // The index holds iterators into the list, so the two must be emptied together.
        temporaryByShape.clear();
        markAllChanged();
    }
}

void Scene::replaceDrawing(const std::vector<Figure>& figures) {
    drawing.clear();
    // The index holds positions in the drawing and would point at the wrong figures.
    // findInDrawing() builds it again when it is next needed. Temporary figures are left alone.
    drawingByShape.clear();
    drawingIndexed = false;
    drawing.reserve(figures.size());
    for (const Figure& f : figures) {
        drawing.push_back({f, false, false, false});
    }
    paintEverything();
}

void Scene::resize(int width, int height) {
    transform = {transform.window, std::max(1, width), std::max(1, height)};
    cairo_surface_destroy(permanent);
    permanent = newSurface(width, height);
    changed.resize(transform.width, transform.height);
    paintEverything();
}

cairo_rectangle_int_t Scene::wholeSurface() const {
    return {0, 0, transform.width, transform.height};
}

// Runs of figures are painted together; an erase in between keeps its place,
// so what it covered stays covered and what came after it stays on top. Lines
// and arcs are set straight into the surface's pixels, within `clip` (where
// `cr` is clipped too), so any part painted again looks as it did.
void Scene::paintDrawing(cairo_t* cr, std::span<const cairo_rectangle_int_t> clip,
                         const DeviceBox* reach) {
    // A null `reach` stands for a painting of the whole surface. A partial one has to join up with
    // pixels that stay, and asks for the other parts exactly.
    otherParts.paint(cr, permanent, transform, clip,
                     reach == nullptr ? OtherPartsLayer::Fidelity::withinAPixel
                                      : OtherPartsLayer::Fidelity::exact);
    const FigurePainter p = painter();
    const PixelArea pixels{permanent, clip};
    const PixelArea* thinLines = lineWidth > 1 ? nullptr : &pixels;
    std::vector<const Figure*> run;
    for (const Entry& e : drawing) {
        if (e.hidden || e.removed || (reach != nullptr && !p.bounds(e.figure).meets(*reach))) {
            continue;
        }
        if (e.erase) {
            p.paintAll(cr, run, thinLines);
            run.clear();
            p.paintErase(cr, e.figure);
        } else {
            run.push_back(&e.figure);
        }
    }
    p.paintAll(cr, run, thinLines);
}

void Scene::setLineWidth(int pixels) {
    const double width = std::clamp(pixels, 1, 2);
    if (width != lineWidth) {
        lineWidth = width;
        // The coverage of temporary figures depends on the line width but is remembered by view,
        // and the view has not changed; forgetting it forces the boxes to be worked out again.
        coveredView.reset();
        paintEverything();
    }
}

void Scene::setOtherParts(std::shared_ptr<const std::vector<OtherPart>> parts) {
    otherParts = OtherPartsLayer(std::move(parts));
    paintEverything();
}

std::optional<int16> Scene::otherPartAt(int x, int y) const {
    return otherParts.partAt(transform, x, y);
}

void Scene::paintSheetEdge(cairo_t* cr) const {
    if (!sheet) {
        return;
    }
    // The half puts a line one pixel wide on the middle of a pixel: 120.7 becomes 120.5, and the
    // stroke fills column 120 instead of blurring over two. The top comes from yMax because device
    // y grows downwards.
    const double left = std::floor(transform.deviceX(sheet->xMin)) + 0.5;
    const double right = std::floor(transform.deviceX(sheet->xMax)) + 0.5;
    const double top = std::floor(transform.deviceY(sheet->yMax)) + 0.5;
    const double bottom = std::floor(transform.deviceY(sheet->yMin)) + 0.5;
    cairo_save(cr);
    cairo_set_source_rgb(cr, sheetEdge.r, sheetEdge.g, sheetEdge.b);
    cairo_set_line_width(cr, 1);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Paints from the entries, so hidden and removed figures stay away. Temporary figures, cursor and
// mark do not belong on this surface.
void Scene::paintEverything() {
    cairo_t* cr = cairo_create(permanent);
    fillBackground(cr);
    paintSheetEdge(cr);
    const cairo_rectangle_int_t whole = wholeSurface();
    paintDrawing(cr, {&whole, 1}, nullptr);
    cairo_destroy(cr);
    markAllChanged();
}

// Takes a figure out of the picture or puts it back by painting everything in its area afresh. The
// entry's `hidden` or `removed` flag must be set before the call, since the painting goes by it.
void Scene::repaintUnder(const Figure& figure) {
    const FigurePainter p = painter();
    Region area;
    p.addCoverage(area.get(), figure);
    if (area.empty()) {
        return;
    }
    repaintArea(area);
    for (const cairo_rectangle_int_t& r : area.rectangles()) {
        changed.add(r);
    }
}

// Marks no tiles itself; the callers do that. The order of background, sheet edge and drawing must
// match paintEverything(), or a patch would differ from its surroundings.
void Scene::repaintArea(const Region& area) {
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(area.get(), &extents);
    // The box around the whole area is a coarse test for passing over figures; those that meet the
    // box but not the area are held back by the clip.
    const DeviceBox reach{static_cast<double>(extents.x), static_cast<double>(extents.y),
                          static_cast<double>(extents.x + extents.width),
                          static_cast<double>(extents.y + extents.height)};
    cairo_t* cr = cairo_create(permanent);
    // Must come before the background, which fills everything inside the clip and would otherwise
    // wipe the whole picture.
    clipTo(cr, area);
    fillBackground(cr);
    paintSheetEdge(cr);
    paintDrawing(cr, area.rectangles(), &reach);
    cairo_destroy(cr);
}

// Positions rather than pointers, because the drawing may move in memory as it grows. Entries are
// therefore flagged as removed and never taken out one by one.
void Scene::indexEntry(std::size_t entry) {
    drawingByShape[drawing[entry].figure.shapeHash()].push_back(entry);
}

std::size_t Scene::findInDrawing(const Figure& figure) {
    // Built at the first search. From then on draw() has to keep it up to date. Erase entries are
    // left out, so a search cannot find them.
    if (!drawingIndexed) {
        for (std::size_t i = 0; i < drawing.size(); ++i) {
            if (!drawing[i].erase && !drawing[i].removed) {
                indexEntry(i);
            }
        }
        drawingIndexed = true;
    }
    const auto bucket = drawingByShape.find(figure.shapeHash());
    if (bucket == drawingByShape.end()) {
        return noEntry;
    }
    const std::vector<std::size_t>& entries = bucket->second;
    // Searched from the back, so that of several equal figures the one drawn last is found.
    const auto found = std::find_if(entries.rbegin(), entries.rend(), [&](std::size_t i) {
        return drawing[i].figure.sameShape(figure);
    });
    return found == entries.rend() ? noEntry : *found;
}

// Temporary mode is a switch: a line that is not in the drawing appears at the first call, goes at
// the second and is back at the third. Erase mode removes a matching figure or paints over the
// place, and other modes add to the drawing for good.
void Scene::draw(const Figure& figure, int16 mode) {
    const FigurePainter p = painter();
    const std::size_t hash = figure.shapeHash();
    if (mode == drawMode::temporary) {
        // The boxes of a figure about to go must be those of the present view, or the wrong tiles
        // would be marked.
        coverTemporariesInView();
        const auto [first, last] = temporaryByShape.equal_range(hash);
        const auto shown = std::find_if(
            first, last, [&figure](const auto& t) { return t.second->figure.sameShape(figure); });
        if (shown != last) {
            addCoverage(shown->second->coverage);
            // The list element and the index node are set aside for the next temporary figure,
            // which saves allocating both each time one is moved about. The splice comes first
            // because extract() makes `shown` unusable, while splicing leaves iterators to the
            // element valid.
            spareTemporaries.splice(spareTemporaries.end(), temporaries, shown->second);
            spareIndexNodes.push_back(temporaryByShape.extract(shown));
            return;
        }
        if (const std::size_t underneath = findInDrawing(figure); underneath != noEntry) {
            // A hidden figure stays in the index, so that the same call finds it again and shows
            // it.
            drawing[underneath].hidden = !drawing[underneath].hidden;
            repaintUnder(figure);
            return;
        }
        if (spareTemporaries.empty()) {
            temporaries.emplace_back();
        } else {
            temporaries.splice(temporaries.end(), spareTemporaries, spareTemporaries.begin());
        }
        const auto added = std::prev(temporaries.end());
        added->figure = figure;
        cover(*added);
        if (spareIndexNodes.empty()) {
            temporaryByShape.emplace(hash, added);
        } else {
            auto node = std::move(spareIndexNodes.back());
            spareIndexNodes.pop_back();
            // The key can be changed while the node is outside the map, and must be set before the
            // insert, which files the node by it.
            node.key() = hash;
            node.mapped() = added;
            temporaryByShape.insert(std::move(node));
        }
        addCoverage(added->coverage);
        return;
    }
    if (mode == drawMode::erase) {
        if (const std::size_t underneath = findInDrawing(figure); underneath != noEntry) {
            drawing[underneath].removed = true;
            // Out of the index as well, so that erasing the same shape again reaches an earlier
            // copy instead of this one.
            std::vector<std::size_t>& entries = drawingByShape[hash];
            entries.erase(std::find(entries.begin(), entries.end(), underneath));
            repaintUnder(figure);
            return;
        }
        // With no figure to remove, the erase itself becomes an entry, so that later repaints
        // carry it out again at the same point in the order.
        drawing.push_back({figure, true, false, false});
        cairo_t* cr = cairo_create(permanent);
        p.paintErase(cr, figure);
        cairo_destroy(cr);
        addCoverage(figure);
        return;
    }
    drawing.push_back({figure, false, false, false});
    // If the index is not built yet, the first search will pick this entry up; adding it now as
    // well would list it twice.
    if (drawingIndexed) {
        indexEntry(drawing.size() - 1);
    }
    cairo_t* cr = cairo_create(permanent);
    const Figure* const added[] = {&figure};
    const cairo_rectangle_int_t whole = wholeSurface();
    const PixelArea pixels{permanent, {&whole, 1}};
    p.paintAll(cr, added, &pixels);
    cairo_destroy(cr);
    addCoverage(figure);
}

void Scene::addCursorCoverage() {
    if (cursor) {
        const int x = static_cast<int>(transform.deviceX(cursor->x));
        const int y = static_cast<int>(transform.deviceY(cursor->y));
        // Bands across the whole surface, as the cross hair spans it: at y = 50 the rows 48 to 52
        // are marked.
        changed.add({0, y - cursorReach, transform.width, 2 * cursorReach + 1});
        changed.add({x - cursorReach, 0, 2 * cursorReach + 1, transform.height});
    }
    if (mark) {
        const int x = static_cast<int>(transform.deviceX(mark->x));
        const int y = static_cast<int>(transform.deviceY(mark->y));
        changed.add({x - markReach, y - markReach, 2 * markReach + 1, 2 * markReach + 1});
    }
}

void Scene::setCursor(std::optional<EnginePoint> at) {
    if (at.has_value() == cursor.has_value() &&
        (!at || (at->x == cursor->x && at->y == cursor->y))) {
        return;
    }
    // Called on both sides of the change: first for the old place, so that it is cleaned, then for
    // the new one. Moving the first call below the assignment would leave the old cross hair in
    // the window.
    addCursorCoverage();
    cursor = at;
    addCursorCoverage();
}

void Scene::setMark(std::optional<EnginePoint> at, int16 style) {
    if (at.has_value() == mark.has_value() && style == markStyle &&
        (!at || (at->x == mark->x && at->y == mark->y))) {
        return;
    }
    addCursorCoverage();
    mark = at;
    markStyle = style;
    addCursorCoverage();
}

void Scene::paintOverlays(cairo_t* cr) const {
    // The context is shared with the figures painted before, so dash and width are set afresh.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, 1);
    if (cursor) {
        const double x = std::floor(transform.deviceX(cursor->x)) + 0.5;
        const double y = std::floor(transform.deviceY(cursor->y)) + 0.5;
        // Half transparent, so painting it twice over the same pixels makes it brighter.
        // composeChanges() avoids that by putting the permanent picture back first and clipping to
        // the same tiles.
        cairo_set_source_rgba(cr, 0.8, 0.8, 0.8, cursorAlpha);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, transform.width, y);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, transform.height);
        cairo_stroke(cr);
    }
    if (mark) {
        const double x = std::floor(transform.deviceX(mark->x)) + 0.5;
        const double y = std::floor(transform.deviceY(mark->y)) + 0.5;
        cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
        switch (markStyle) {
        case 2:
            cairo_move_to(cr, x - markArm, y - markArm);
            cairo_line_to(cr, x + markArm, y + markArm);
            cairo_move_to(cr, x + markArm, y - markArm);
            cairo_line_to(cr, x - markArm, y + markArm);
            break;
        case 3:
            cairo_rectangle(cr, x - markArm, y - markArm, 2 * markArm, 2 * markArm);
            break;
        default:
            cairo_move_to(cr, x - markArm, y);
            cairo_line_to(cr, x + markArm, y);
            cairo_move_to(cr, x, y - markArm);
            cairo_line_to(cr, x, y + markArm);
            break;
        }
        cairo_stroke(cr);
    }
}

void Scene::markAllChanged() {
    changed.addAll();
}

void Scene::addCoverage(const Figure& figure) {
    painter().forEachCoverageBox(figure,
                                 [this](const cairo_rectangle_int_t& r) { changed.add(r); });
}

void Scene::addCoverage(std::span<const cairo_rectangle_int_t> coverage) {
    for (const cairo_rectangle_int_t& r : coverage) {
        changed.add(r);
    }
}

void Scene::cover(Temporary& temporary) const {
    std::vector<cairo_rectangle_int_t>& out = temporary.coverage;
    // Emptied before filling, since a spare element still holds the boxes of its last figure.
    out.clear();
    painter().forEachCoverageBox(temporary.figure,
                                 [&out](const cairo_rectangle_int_t& r) { out.push_back(r); });
}

// Boxes are in device pixels and hold for one view only. draw() calls this before adding a figure,
// so all stored boxes belong to `coveredView` and can be reused until the view changes.
void Scene::coverTemporariesInView() {
    if (coveredView == transform) {
        return;
    }
    for (Temporary& t : temporaries) {
        cover(t);
    }
    coveredView = transform;
}

// Sums up a figure's boxes: one wholly in the tiles and one outside them make `part`. A box off
// the surface counts as outside, which also leads to `part`, the answer that keeps the tile clip.
// No boxes at all give `none`.
ChangedTiles::Reach Scene::changedReach(std::span<const cairo_rectangle_int_t> coverage) const {
    bool in = false, out = false;
    for (const cairo_rectangle_int_t& r : coverage) {
        const ChangedTiles::Reach reach = changed.reach(r);
        in = in || reach != ChangedTiles::Reach::none;
        out = out || reach != ChangedTiles::Reach::whole;
    }
    using enum ChangedTiles::Reach;
    return !in ? none : out ? part : whole;
}

// Every stroke clipped to the changed tiles pays for each of their
// rectangles, so a temporary figure whose coverage lies wholly in them is
// painted clipped only to the area, which leaves it the same pixels; one
// wholly outside them is passed over. Those partly in them, and the cursor
// and the mark, which are painted over themselves elsewhere, keep to the
// tiles.
std::vector<cairo_rectangle_int_t> Scene::composeChanges(cairo_t* target) {
    if (changed.empty()) {
        return {};
    }
    const Region area = changed.region();
    cairo_save(target);
    cairo_rectangle(target, 0, 0, transform.width, transform.height);
    cairo_clip(target);
    // Set before the inner save, so that it still holds when keepToTiles(false) restores the
    // context to this level.
    cairo_set_operator(target, CAIRO_OPERATOR_OVER);
    cairo_save(target);
    clipTo(target, area);
    bool clippedToTiles = true;
    // The tile clip is the innermost saved state: dropping it is a restore, taking it up again a
    // save and a clip. Nothing happens if the clip is already as asked, so figures of the same
    // kind in a row cost no switching.
    const auto keepToTiles = [&](bool toTiles) {
        if (toTiles == clippedToTiles) {
            return;
        }
        if (toTiles) {
            cairo_save(target);
            clipTo(target, area);
        } else {
            cairo_restore(target);
        }
        clippedToTiles = toTiles;
    };
    cairo_set_source_surface(target, permanent, 0, 0);
    // Replaces the pixels in the changed tiles, and with them whatever temporary figures, cursor
    // or mark were there before.
    cairo_set_operator(target, CAIRO_OPERATOR_SOURCE);
    cairo_paint(target);
    cairo_set_operator(target, CAIRO_OPERATOR_OVER);
    const FigurePainter p = painter();
    coverTemporariesInView();
    for (const Temporary& t : temporaries) {
        const ChangedTiles::Reach reach = changedReach(t.coverage);
        if (reach != ChangedTiles::Reach::none) {
            keepToTiles(reach == ChangedTiles::Reach::part);
            p.paint(target, t.figure);
        }
    }
    // Also needed for the balance: with the tile clip in force there are exactly two saved states
    // for the two restores below.
    keepToTiles(true);
    paintOverlays(target);
    cairo_restore(target);
    cairo_restore(target);
    // `area` was taken beforehand, so the rectangles returned are still those just painted.
    changed.clear();
    return area.rectangles();
}

// Removed figures and erases keep their entries, so the size of the list would count too many.
std::size_t Scene::drawingCount() const {
    return static_cast<std::size_t>(
        std::count_if(drawing.begin(), drawing.end(),
                      [](const Entry& e) { return !e.erase && !e.hidden && !e.removed; }));
}

} // namespace quelmar
