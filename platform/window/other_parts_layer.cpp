#include "platform/window/other_parts_layer.h"

#include "platform/window/painting_jobs.h"
#include "platform/window/pixel_lines.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
// A cell's figures reach this share of a cell beyond it; a line's pixels lie
// within pixelsOffTheLine of the line, so a cell narrower on the screen than
// that many pixels over the share does not hold every figure that sets its
// pixels.
constexpr double cellMargin = 0.125;
constexpr double pixelsOffTheLine = 3;
// A few figures to a cell, up to 16 by 16 cells: each figure is held by every
// cell it crosses, so that a million long lines in more cells would take more
// memory than the figures themselves.
constexpr int mostCellsAcross = 16;
constexpr double figuresPerCell = 64;

struct Segment {
    double x1, y1, x2, y2;
};

// The sides of a line or the four edges of a box, in engine units.
template <class Each> void forEachSegment(const Figure& f, const Each& each) {
    if (f.kind == FigureKind::line) {
        each(Segment{static_cast<double>(f.x1), static_cast<double>(f.y1),
                     static_cast<double>(f.x2), static_cast<double>(f.y2)});
        return;
    }
    const double x1 = f.x1, y1 = f.y1, x2 = f.x2, y2 = f.y2;
    each(Segment{x1, y1, x2, y1});
    each(Segment{x2, y1, x2, y2});
    each(Segment{x2, y2, x1, y2});
    each(Segment{x1, y2, x1, y1});
}

std::span<const double> solid(int16) {
    return {};
}

// A core within a pixel of covered is looked at once this many eighths of it
// are set, when the pixels far from any set are few, and again after each
// few more lines.
constexpr std::int64_t setBeforeLooking = 6;
constexpr std::size_t linesBetweenLooks = 8;
constexpr std::size_t cellsPerThread = 4;

// A pixel of a rectangle of bytes, counted from its top left.
struct CellPixel {
    std::uint16_t x, y;
};

// Whether the pixel or one of the eight around it is set, in `cells`, which
// hold a byte for each pixel of `of`, row by row.
bool nearASetPixel(std::span<const std::uint8_t> cells, const cairo_rectangle_int_t& of,
                   CellPixel at) {
    const int x = at.x, y = at.y;
    const int left = std::max(0, x - 1), right = std::min(of.width - 1, x + 1);
    for (int row = std::max(0, y - 1); row <= std::min(of.height - 1, y + 1); ++row) {
        const std::uint8_t* const line = cells.data() + static_cast<std::ptrdiff_t>(row) * of.width;
        if ((line[left] | line[x] | line[right]) != 0) {
            return true;
        }
    }
    return false;
}

// The pixels of `core` with none set within a pixel of them.
std::vector<CellPixel> farPixels(std::span<const std::uint8_t> cells,
                                 const cairo_rectangle_int_t& core,
                                 const cairo_rectangle_int_t& of) {
    std::vector<CellPixel> far;
    for (int y = core.y - of.y; y < core.y - of.y + core.height; ++y) {
        const std::uint8_t* const line = cells.data() + static_cast<std::ptrdiff_t>(y) * of.width;
        for (int x = core.x - of.x; x < core.x - of.x + core.width; ++x) {
            const CellPixel at{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
            if (line[x] == 0 && !nearASetPixel(cells, of, at)) {
                far.push_back(at);
            }
        }
    }
    return far;
}
} // namespace

FigurePainter OtherPartsLayer::painterOf(const ViewTransform& view) {
    return FigurePainter(view, Edges::crisp, FigureLook{.pen = otherPartPen, .dashes = solid});
}

OtherPartsLayer::OtherPartsLayer(std::shared_ptr<const std::vector<OtherPart>> shown)
    : parts(std::move(shown)) {
    if (!parts) {
        return;
    }
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    for (std::size_t part = 0; part < parts->size(); ++part) {
        for (const Figure& f : (*parts)[part].figures) {
            const bool isStraight = f.kind == FigureKind::line || f.kind == FigureKind::box;
            (isStraight ? straight : curved).push_back(&f);
            if (isStraight) {
                ends.push_back({f.x1, f.y1, f.x2, f.y2, f.kind == FigureKind::box});
            }
            (isStraight ? partOfStraight : partOfCurved)
                .push_back(static_cast<std::uint16_t>(part));
            if (!isStraight) {
                continue;
            }
            if (straight.size() == 1) {
                xMin = xMax = f.x1;
                yMin = yMax = f.y1;
            }
            xMin = std::min({xMin, static_cast<double>(f.x1), static_cast<double>(f.x2)});
            xMax = std::max({xMax, static_cast<double>(f.x1), static_cast<double>(f.x2)});
            yMin = std::min({yMin, static_cast<double>(f.y1), static_cast<double>(f.y2)});
            yMax = std::max({yMax, static_cast<double>(f.y1), static_cast<double>(f.y2)});
        }
    }
    if (straight.empty()) {
        return;
    }
    const auto across =
        std::lround(std::sqrt(static_cast<double>(straight.size()) / figuresPerCell));
    columns = rows = static_cast<int>(std::clamp<long>(across, 1, mostCellsAcross));
    gridX = xMin;
    gridY = yMin;
    extentRight = xMax;
    extentTop = yMax;
    cellWidth = std::max(1.0, (xMax - xMin) / columns);
    cellHeight = std::max(1.0, (yMax - yMin) / rows);
    const double marginX = cellWidth * cellMargin, marginY = cellHeight * cellMargin;
    const auto cellCount = static_cast<std::size_t>(columns * rows);
    const double rowsPerUnit = 1 / cellHeight, columnsPerUnit = 1 / cellWidth;
    const auto rowOf = [&](double y) {
        return std::clamp(static_cast<int>(std::floor((y - gridY) * rowsPerUnit)), 0, rows - 1);
    };
    const auto columnOf = [&](double x) {
        return std::clamp(static_cast<int>(std::floor((x - gridX) * columnsPerUnit)), 0,
                          columns - 1);
    };
    const auto nearEdge = [&](const Figure& f) {
        const auto nearX = [&](double x) { return x < xMin + marginX || x > xMax - marginX; };
        const auto nearY = [&](double y) { return y < yMin + marginY || y > yMax - marginY; };
        return nearX(f.x1) || nearX(f.x2) || nearY(f.y1) || nearY(f.y2);
    };
    ofCell.resize(cellCount);
    edgeOfCell.resize(cellCount);
    // Room for as many as a cell holds when lines cross the grid about halfway.
    const std::size_t likelyInCell =
        straight.size() * static_cast<std::size_t>(columns) / cellCount;
    for (std::vector<std::uint32_t>& cell : ofCell) {
        cell.reserve(likelyInCell);
    }
    // Each figure once in a cell, though two edges of a box may cross it.
    std::vector<std::uint32_t> lastFigure(cellCount, static_cast<std::uint32_t>(-1));
    for (std::uint32_t index = 0; index < straight.size(); ++index) {
        const bool edge = nearEdge(*straight[index]);
        forEachSegment(*straight[index], [&](const Segment& s) {
            const int firstRow = rowOf(std::min(s.y1, s.y2) - marginY);
            const int lastRow = rowOf(std::max(s.y1, s.y2) + marginY);
            const double xPerY = s.y1 != s.y2 ? (s.x2 - s.x1) / (s.y2 - s.y1) : 0;
            for (int row = firstRow; row <= lastRow; ++row) {
                // The part of the segment within the row and its margins.
                double from = s.x1, to = s.x2;
                if (s.y1 != s.y2) {
                    const double low = gridY + row * cellHeight - marginY;
                    const double high = low + cellHeight + 2 * marginY;
                    const double yFrom =
                        std::clamp(low, std::min(s.y1, s.y2), std::max(s.y1, s.y2));
                    const double yTo = std::clamp(high, std::min(s.y1, s.y2), std::max(s.y1, s.y2));
                    from = s.x1 + (yFrom - s.y1) * xPerY;
                    to = s.x1 + (yTo - s.y1) * xPerY;
                }
                const int firstColumn = columnOf(std::min(from, to) - marginX);
                const int lastColumn = columnOf(std::max(from, to) + marginX);
                for (int column = firstColumn; column <= lastColumn; ++column) {
                    const auto cell = static_cast<std::size_t>(row * columns + column);
                    if (lastFigure[cell] != index) {
                        lastFigure[cell] = index;
                        ofCell[cell].push_back(index);
                        if (edge) {
                            edgeOfCell[cell].push_back(index);
                        }
                    }
                }
            }
        });
    }
}

int OtherPartsLayer::cellLeft(const ViewTransform& view, int column) const {
    if (column <= 0) {
        return 0;
    }
    if (column >= columns) {
        return view.width;
    }
    const double x = std::floor(view.deviceX(gridX + column * cellWidth));
    return static_cast<int>(std::clamp(x, 0.0, static_cast<double>(view.width)));
}

// Rows count up the engine's y, which runs up the screen.
int OtherPartsLayer::cellTop(const ViewTransform& view, int row) const {
    if (row >= rows) {
        return 0;
    }
    if (row <= 0) {
        return view.height;
    }
    const double y = std::floor(view.deviceY(gridY + row * cellHeight));
    return static_cast<int>(std::clamp(y, 0.0, static_cast<double>(view.height)));
}

bool OtherPartsLayer::cellsWideEnough(const ViewTransform& view, double margins) const {
    const double margin = std::min(cellWidth, cellHeight) * cellMargin * view.scale();
    return margin >= margins * pixelsOffTheLine;
}

// Most of a cell's area is covered whole by the first few thousand of its
// figures: there the cell stops. Along the edge of the figures' extent, and
// beyond it, the area is never covered whole; the figures that can set pixels
// there reach the edge, and only they are painted there, each looked at by
// its extent first. The cell's rectangles of a clip are painted in one pass
// over its figures.
void OtherPartsLayer::paintCell(const PixelLines::Pixels& surface, const FigurePainter& p,
                                const ViewTransform& view,
                                std::span<const cairo_rectangle_int_t> areas, std::size_t cell,
                                Fidelity fidelity, std::vector<std::uint8_t>& scratch) const {
    const auto inward = [](double v, bool up) {
        return static_cast<int>(up ? std::ceil(v) : std::floor(v));
    };
    const int extentLeft = inward(view.deviceX(gridX) + pixelsOffTheLine, true);
    const int extentRightEdge = inward(view.deviceX(extentRight) - pixelsOffTheLine, false);
    const int extentTopEdge = inward(view.deviceY(extentTop) + pixelsOffTheLine, true);
    const int extentBottom = inward(view.deviceY(gridY) - pixelsOffTheLine, false);
    std::vector<cairo_rectangle_int_t> cores, rim;
    for (const cairo_rectangle_int_t& area : areas) {
        const int left = std::max(area.x, extentLeft);
        const int right = std::min(area.x + area.width, extentRightEdge);
        const int top = std::max(area.y, extentTopEdge);
        const int bottom = std::min(area.y + area.height, extentBottom);
        if (right <= left || bottom <= top) {
            rim.push_back(area);
            continue;
        }
        cores.push_back({left, top, right - left, bottom - top});
        const int areaRight = area.x + area.width, areaBottom = area.y + area.height;
        for (const cairo_rectangle_int_t& r :
             {cairo_rectangle_int_t{area.x, area.y, area.width, top - area.y},
              cairo_rectangle_int_t{area.x, bottom, area.width, areaBottom - bottom},
              cairo_rectangle_int_t{area.x, top, left - area.x, bottom - top},
              cairo_rectangle_int_t{right, top, areaRight - right, bottom - top}}) {
            if (r.width > 0 && r.height > 0) {
                rim.push_back(r);
            }
        }
    }
    const std::vector<std::uint32_t>& all = ofCell[cell];
    for (const cairo_rectangle_int_t& core : cores) {
        paintCore(surface, p, core, cell, fidelity, scratch);
    }
    if (rim.empty()) {
        return;
    }
    struct Reach {
        double xMin, yMin, xMax, yMax;
    };
    std::vector<Reach> reaches;
    for (const cairo_rectangle_int_t& r : rim) {
        reaches.push_back(
            {view.engineX(r.x - pixelsOffTheLine), view.engineY(r.y + r.height + pixelsOffTheLine),
             view.engineX(r.x + r.width + pixelsOffTheLine), view.engineY(r.y - pixelsOffTheLine)});
    }
    // A pixel of the rim lies within twice pixelsOffTheLine of the extent's
    // edge or beyond it, so a figure that sets it has an end that near.
    const std::vector<std::uint32_t>& near = cellsWideEnough(view, 2) ? edgeOfCell[cell] : all;
    PixelLines out(surface, rim);
    out.setColour(otherPartColour);
    for (const std::uint32_t index : near) {
        const Ends& f = ends[index];
        const double xLow = std::min(f.x1, f.x2), xHigh = std::max(f.x1, f.x2);
        const double yLow = std::min(f.y1, f.y2), yHigh = std::max(f.y1, f.y2);
        if (std::any_of(reaches.begin(), reaches.end(), [&](const Reach& r) {
                return xLow <= r.xMax && xHigh >= r.xMin && yLow <= r.yMax && yHigh >= r.yMin;
            })) {
            paintStraight(out, p, index);
        }
    }
}

// The core's pixels are set first as bytes of their own, which stay in the
// nearest cache, and then written to the surface: solid where the core is
// covered whole, or within a pixel of it. For the latter the bytes reach a
// pixel beyond the core, so that the pixels along its edge have set ones on
// every side to be near.
void OtherPartsLayer::paintCore(const PixelLines::Pixels& surface, const FigurePainter& p,
                                const cairo_rectangle_int_t& core, std::size_t cell,
                                Fidelity fidelity, std::vector<std::uint8_t>& scratch) const {
    const int apron = fidelity == Fidelity::exact ? 0 : 1;
    const int left = std::max(0, core.x - apron), top = std::max(0, core.y - apron);
    const int right = std::min(surface.width, core.x + core.width + apron);
    const int bottom = std::min(surface.height, core.y + core.height + apron);
    const cairo_rectangle_int_t of{left, top, right - left, bottom - top};
    scratch.assign(static_cast<std::size_t>(of.width) * static_cast<std::size_t>(of.height), 0);
    const std::vector<std::uint32_t>& all = ofCell[cell];
    std::size_t k = 0;
    bool covered = false;
    {
        PixelLines out(scratch, of);
        out.countFreshPixels();
        const auto whole = static_cast<std::int64_t>(of.width) * of.height;
        const auto paintUntil = [&](std::size_t end, std::int64_t fresh) {
            for (; k < end && out.freshPixels() < fresh; ++k) {
                paintStraight(out, p, all[k]);
            }
        };
        if (fidelity == Fidelity::exact) {
            paintUntil(all.size(), whole);
            covered = out.freshPixels() == whole;
        } else {
            paintUntil(all.size(), whole * setBeforeLooking / 8);
            std::vector<CellPixel> far = farPixels(scratch, core, of);
            while (!far.empty() && k < all.size()) {
                paintUntil(std::min(all.size(), k + linesBetweenLooks), whole);
                std::erase_if(far, [&](CellPixel at) { return nearASetPixel(scratch, of, at); });
            }
            covered = far.empty();
        }
    }
    PixelLines out(surface, {&core, 1});
    out.setColour(otherPartColour);
    out.setArea(core, covered ? std::span<const std::uint8_t>{} : scratch, of);
}

void OtherPartsLayer::paintStraight(PixelLines& out, const FigurePainter& p,
                                    std::uint32_t index) const {
    const Ends& e = ends[index];
    if (e.box) {
        p.paintStraight(out, *straight[index]);
    } else {
        p.paintSegment(out, e.x1, e.y1, e.x2, e.y2);
    }
}

// The cells paint apart areas of the surface, each painted whole by one of a
// few threads.
void OtherPartsLayer::paint(cairo_t* cr, cairo_surface_t* surface, const ViewTransform& view,
                            std::span<const cairo_rectangle_int_t> clip, Fidelity fidelity) const {
    const FigurePainter p = painterOf(view);
    if (!straight.empty() && !cellsWideEnough(view)) {
        PixelLines out(surface, clip);
        out.setColour(otherPartColour);
        for (const Figure* f : straight) {
            p.paintStraight(out, *f);
        }
    } else if (!straight.empty()) {
        struct Job {
            std::size_t cell;
            std::vector<cairo_rectangle_int_t> areas;
        };
        std::vector<Job> jobs;
        for (int row = 0; row < rows; ++row) {
            const int cellTopEdge = cellTop(view, row + 1), cellBottom = cellTop(view, row);
            for (int column = 0; column < columns && cellBottom > cellTopEdge; ++column) {
                const int cellLeftEdge = cellLeft(view, column);
                const int cellRight = cellLeft(view, column + 1);
                Job job{static_cast<std::size_t>(row * columns + column), {}};
                for (const cairo_rectangle_int_t& r : clip) {
                    const int top = std::max(r.y, cellTopEdge);
                    const int bottom = std::min(r.y + r.height, cellBottom);
                    const int left = std::max(r.x, cellLeftEdge);
                    const int right = std::min(r.x + r.width, cellRight);
                    if (right > left && bottom > top) {
                        job.areas.push_back({left, top, right - left, bottom - top});
                    }
                }
                if (!job.areas.empty()) {
                    jobs.push_back(std::move(job));
                }
            }
        }
        cairo_surface_flush(surface);
        const PixelLines::Pixels pixels = PixelLines::pixelsOf(surface);
        const std::size_t threads = paintingThreadsFor(jobs.size(), cellsPerThread);
        std::vector<std::vector<std::uint8_t>> scratch(threads);
        runPaintingJobs(jobs.size(), threads, [&](std::size_t j, std::size_t thread) {
            paintCell(pixels, p, view, jobs[j].areas, jobs[j].cell, fidelity, scratch[thread]);
        });
        cairo_surface_mark_dirty(surface);
    }
    if (!curved.empty()) {
        const PixelArea pixels{surface, clip};
        p.paintAll(cr, curved, &pixels);
    }
}

std::optional<int16> OtherPartsLayer::partAt(const ViewTransform& view, int x, int y) const {
    const FigurePainter p = painterOf(view);
    std::optional<std::uint16_t> found;
    const auto near = [&](const Figure& f) {
        bool hit = false;
        p.forEachCoverageBox(f, [&](const cairo_rectangle_int_t& r) {
            hit = hit || (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height);
        });
        return hit;
    };
    const auto consider = [&](const Figure& f, std::uint16_t part) {
        if ((!found || part > *found) && near(f)) {
            found = part;
        }
    };
    if (!straight.empty() && cellsWideEnough(view)) {
        const auto column =
            std::clamp(static_cast<int>(std::floor((view.engineX(x + 0.5) - gridX) / cellWidth)), 0,
                       columns - 1);
        const auto row =
            std::clamp(static_cast<int>(std::floor((view.engineY(y + 0.5) - gridY) / cellHeight)),
                       0, rows - 1);
        const auto cell = static_cast<std::size_t>(row * columns + column);
        for (const std::uint32_t index : ofCell[cell]) {
            consider(*straight[index], partOfStraight[index]);
        }
    } else {
        for (std::size_t i = 0; i < straight.size(); ++i) {
            consider(*straight[i], partOfStraight[i]);
        }
    }
    for (std::size_t i = 0; i < curved.size(); ++i) {
        consider(*curved[i], partOfCurved[i]);
    }
    if (!found) {
        return std::nullopt;
    }
    return (*parts)[*found].record;
}

} // namespace quelmar
