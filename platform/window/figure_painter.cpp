#include "platform/window/figure_painter.h"

#include "platform/window/painting_jobs.h"
#include "platform/window/pen_style.h"
#include "platform/window/pixel_lines.h"
#include "platform/window/screen_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace quelmar {

namespace {
constexpr double eraseWidth = 3.0;
// Set into the pixels, a drawing of thousands of lines is shared among
// threads; a rubber figure of a few hundred is painted by the calling one.
constexpr std::size_t strokesPerThread = 500;
constexpr double directionUnit = 32768.0;
// Pieces of an outline that one coverage rectangle spans, in pixels.
constexpr double coveragePiece = 48.0;
// Cairo keeps coordinates in 24.8 fixed point; figures are cut to the surface
// plus this margin long before they reach that range.
constexpr double clipMargin = 16.0;
constexpr double largestRadius = 4.0e6;
// How far a flattened arc may stray from the true one, in pixels: crisp
// edges cannot show less than half a pixel.
constexpr double smoothArcTolerance = 0.1, crispArcTolerance = 0.75;
// Arcs set pixel by pixel are flattened closer: each corner of the polygon
// still moves by up to half a pixel when it is put on a pixel.
constexpr double pixelArcTolerance = 0.25;
constexpr std::size_t styleCount = 9 * 9; // pens 0 to 8 by line types 0 to 8
// Font proportions: the capital height and the mean advance of an em.
constexpr double capitalHeight = 0.73;
constexpr double meanAdvance = 0.6;

const char* fontFamily(int16 font) {
    switch (font) {
    case 2:
        return "DejaVu Serif";
    case 3:
        return "DejaVu Sans Mono";
    default:
        return "DejaVu Sans";
    }
}

double radians(double dx, double dy) {
    return std::atan2(dy, dx);
}

// Pixel centres make one-pixel lines crisp.
double pixelCentre(double v) {
    return std::floor(v) + 0.5;
}

void setPenSource(cairo_t* cr, const FigureLook& look, int16 pen) {
    const Rgb c = look.pen(pen);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void setLineType(cairo_t* cr, const FigureLook& look, int16 lineType) {
    const std::span<const double> dashes = look.dashes(lineType);
    std::array<double, 8> lengths{};
    const std::size_t n = std::min(dashes.size(), lengths.size());
    for (std::size_t i = 0; i < n; ++i) {
        lengths[i] = dashes[i] * look.dashUnit;
    }
    cairo_set_dash(cr, lengths.data(), static_cast<int>(n), 0);
}

// Pens and line types outside 1..8 share the slot of 0: they look alike.
std::size_t styleIndex(const Figure& f) {
    const int pen = f.pen >= 1 && f.pen <= 8 ? f.pen : 0;
    const int type = f.lineType >= 1 && f.lineType <= 8 ? f.lineType : 0;
    return static_cast<std::size_t>(pen * 9 + type);
}

// Fonts other than 2 and 3 are font 1's: slots 1 to 3 of `fontSlots`.
constexpr std::size_t fontSlots = 4;
std::size_t fontSlot(int16 font) {
    return static_cast<std::size_t>(font == 2 || font == 3 ? font : 1);
}

void selectFont(cairo_t* cr, int16 font) {
    cairo_select_font_face(cr, fontFamily(font), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

// Cuts a segment to a rectangle (Liang-Barsky); false when nothing is left.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, const DeviceBox& box) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{x1 - box.x1, box.x2 - x1, y1 - box.y1, box.y2 - y1};
    for (std::size_t i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

struct ArcSweep {
    double start = 0, sweep = 0; // engine radians, counter-clockwise
};

ArcSweep arcSweep(const Figure& f) {
    if (f.kind == FigureKind::circle || (f.x1 == f.x2 && f.y1 == f.y2)) {
        return {0, 2 * std::numbers::pi};
    }
    const double a1 = radians(f.x1 - f.cx, f.y1 - f.cy);
    double sweep = radians(f.x2 - f.cx, f.y2 - f.cy) - a1;
    while (sweep <= 0) {
        sweep += 2 * std::numbers::pi;
    }
    return {a1, sweep};
}

// Segments and arcs of a path, in surface pixels, as a Cairo path; `stroke`
// ends a figure.
struct CairoTrace {
    cairo_t* cr;
    const FigureLook& look;
    void setStyle(int16 pen, int16 lineType) const {
        setPenSource(cr, look, pen);
        setLineType(cr, look, lineType);
    }
    void stroke() const { cairo_stroke(cr); }
    void segment(double x1, double y1, double x2, double y2) const {
        cairo_move_to(cr, pixelCentre(x1), pixelCentre(y1));
        cairo_line_to(cr, pixelCentre(x2), pixelCentre(y2));
    }
    void arc(double x, double y, double radius, const ArcSweep& a) const {
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, x, y, radius, -a.start, -(a.start + a.sweep));
    }
};

// The same set into pixels: a pixel takes the points within it, and an arc
// becomes the chords of a polygon, its dashes running on round it as Cairo's
// do; each segment starts its dashes afresh, as each sub-path of Cairo's does.
struct PixelTrace {
    PixelLines& out;
    const FigureLook& look;
    void setStyle(int16 pen, int16 lineType) const {
        out.setColour(look.pen(pen));
        out.setDashes(look.dashes(lineType));
    }
    static void stroke() {}
    static std::int64_t pixel(double v) { return static_cast<std::int64_t>(std::floor(v)); }
    void segment(double x1, double y1, double x2, double y2) const {
        out.startPath();
        out.segment(pixel(x1), pixel(y1), pixel(x2), pixel(y2));
    }
    // Each corner is the last one turned by the same small angle, which
    // costs less than a sine and a cosine; the last is worked out afresh, so
    // that a circle closes.
    void arc(double x, double y, double radius, const ArcSweep& a) const {
        const double widest = 2 * std::acos(std::max(-1.0, 1 - pixelArcTolerance / radius));
        const int pieces = std::max(1, static_cast<int>(std::ceil(a.sweep / widest)));
        const double turnCos = std::cos(a.sweep / pieces), turnSin = std::sin(a.sweep / pieces);
        double ux = std::cos(a.start), uy = std::sin(a.start);
        out.startPath();
        std::int64_t px = pixel(x + radius * ux), py = pixel(y - radius * uy);
        for (int i = 1; i <= pieces; ++i) {
            if (i < pieces) {
                const double turned = ux * turnCos - uy * turnSin;
                uy = uy * turnCos + ux * turnSin;
                ux = turned;
            } else {
                ux = std::cos(a.start + a.sweep);
                uy = std::sin(a.start + a.sweep);
            }
            const std::int64_t qx = pixel(x + radius * ux), qy = pixel(y - radius * uy);
            out.segment(px, py, qx, qy);
            px = qx;
            py = qy;
        }
    }
};

struct TextFrame {
    double x = 0, y = 0;   // device start
    double angle = 0;      // engine radians
    double sx = 0, sy = 0; // em size across and up, in pixels
    double tangent = 0;    // slant
};

TextFrame textFrame(const ViewTransform& view, const Figure& f) {
    const double scale = view.scale();
    const double height = f.style.height * scale;
    const double width = (f.style.width > 0 ? f.style.width : f.style.height) * scale;
    TextFrame t;
    t.x = view.deviceX(f.x1);
    t.y = view.deviceY(f.y1);
    t.angle = radians(f.style.cosine, f.style.sine);
    t.sy = height / capitalHeight;
    t.sx = width / meanAdvance;
    t.tangent = f.style.slant / directionUnit;
    return t;
}

// How far a text's glyphs reach along its base line, in ems of its font:
// measured, because capitals run wider than the mean advance.
struct TextReach {
    double from = 0, to = 0;
};

// Measured once for each font and characters: a rubber figure's texts are
// measured again at every move, the same texts each time.
TextReach textReach(int16 font, const text& characters) {
    constexpr double measuringSize = 100;
    // Enough for the texts of any drawing shown at once; past it all are
    // forgotten and measured afresh.
    constexpr std::size_t mostKept = 16384;
    static std::array<std::unordered_map<text, TextReach>, fontSlots> measured;
    std::unordered_map<text, TextReach>& ofFont = measured[fontSlot(font)];
    if (const auto known = ofFont.find(characters); known != ofFont.end()) {
        return known->second;
    }
    if (ofFont.size() >= mostKept) {
        ofFont.clear();
    }
    // A context only for measuring, kept for the life of the program.
    static cairo_t* const measuring = [] {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* cr = cairo_create(surface);
        cairo_surface_destroy(surface);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
        cairo_set_font_size(cr, measuringSize);
        return cr;
    }();
    selectFont(measuring, font);
    cairo_text_extents_t e;
    cairo_text_extents(measuring, utf8OfScreenText(characters).c_str(), &e);
    const TextReach reach{std::min(0.0, e.x_bearing) / measuringSize,
                          std::max(e.x_advance, e.x_bearing + e.width) / measuringSize};
    ofFont.emplace(characters, reach);
    return reach;
}
} // namespace

bool FigurePainter::visible(const DeviceBox& box) const {
    return box.meets({-clipMargin, -clipMargin, view.width + clipMargin, view.height + clipMargin});
}

template <class Trace>
void FigurePainter::traceSegment(const Trace& trace, double x1, double y1, double x2,
                                 double y2) const {
    const DeviceBox area{-clipMargin, -clipMargin, view.width + clipMargin,
                         view.height + clipMargin};
    if (!clipSegment(x1, y1, x2, y2, area)) {
        return;
    }
    trace.segment(x1, y1, x2, y2);
}

template <class Trace> void FigurePainter::tracePath(const Trace& trace, const Figure& f) const {
    switch (f.kind) {
    case FigureKind::line:
        traceSegment(trace, view.deviceX(f.x1), view.deviceY(f.y1), view.deviceX(f.x2),
                     view.deviceY(f.y2));
        break;
    case FigureKind::box: {
        const double x1 = view.deviceX(f.x1), y1 = view.deviceY(f.y1);
        const double x2 = view.deviceX(f.x2), y2 = view.deviceY(f.y2);
        traceSegment(trace, x1, y1, x2, y1);
        traceSegment(trace, x2, y1, x2, y2);
        traceSegment(trace, x2, y2, x1, y2);
        traceSegment(trace, x1, y2, x1, y1);
        break;
    }
    case FigureKind::circle:
    case FigureKind::arc: {
        const double radius = std::abs(f.r) * view.scale();
        if (radius > largestRadius || !visible(bounds(f))) {
            return;
        }
        trace.arc(view.deviceX(f.cx), view.deviceY(f.cy), radius, arcSweep(f));
        break;
    }
    case FigureKind::lettering:
        break;
    }
}

void FigurePainter::paintText(cairo_t* cr, const Figure& f) const {
    const TextFrame t = textFrame(view, f);
    constexpr double smallest = 0.5, largest = 20000;
    if (f.characters.empty() || t.sy * capitalHeight < smallest || t.sy * capitalHeight > largest ||
        !visible(bounds(f))) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, t.x, t.y);
    cairo_rotate(cr, -t.angle);
    cairo_matrix_t m;
    // The font's y runs down, so a slant to the right moves points above the
    // base line (negative y) to the right.
    cairo_matrix_init(&m, t.sx, 0, -t.tangent * t.sy, t.sy, 0, 0);
    cairo_set_font_matrix(cr, &m);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, utf8OfScreenText(f.characters).c_str());
    cairo_restore(cr);
}

void FigurePainter::prepare(cairo_t* cr) const {
    const bool smooth = edges == Edges::smooth;
    cairo_set_antialias(cr, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_tolerance(cr, smooth ? smoothArcTolerance : crispArcTolerance);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
    // Round ends show the dots of a pattern, which are dashes of length 0.
    cairo_set_line_cap(cr, look.roundEnds ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, look.lineWidth);
}

void FigurePainter::paint(cairo_t* cr, const Figure& f) const {
    prepare(cr);
    setPenSource(cr, look, f.pen);
    if (f.kind == FigureKind::lettering) {
        selectFont(cr, f.style.font);
        paintText(cr, f);
        return;
    }
    setLineType(cr, look, f.lineType);
    cairo_new_path(cr);
    tracePath(CairoTrace{cr, look}, f);
    cairo_stroke(cr);
}

void FigurePainter::paintErase(cairo_t* cr, const Figure& f) const {
    prepare(cr);
    cairo_set_source_rgb(cr, drawingBackground.r, drawingBackground.g, drawingBackground.b);
    if (f.kind == FigureKind::lettering) {
        selectFont(cr, f.style.font);
        paintText(cr, f);
        return;
    }
    cairo_set_line_width(cr, eraseWidth);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    tracePath(CairoTrace{cr, look}, f);
    cairo_stroke(cr);
}

void FigurePainter::paintAll(cairo_t* cr, std::span<const Figure* const> figures,
                             const PixelArea* pixels) const {
    prepare(cr);
    cairo_new_path(cr);
    // Lines and arcs by pen and line type, so that each style is set once;
    // texts by font, after them.
    using Strokes = std::array<std::vector<const Figure*>, styleCount>;
    Strokes strokes;
    std::array<std::vector<const Figure*>, fontSlots> texts;
    std::size_t strokeCount = 0;
    for (const Figure* f : figures) {
        if (f->kind == FigureKind::lettering) {
            texts[fontSlot(f->style.font)].push_back(f);
        } else {
            strokes[styleIndex(*f)].push_back(f);
            ++strokeCount;
        }
    }
    const auto strokeAll = [](const auto& trace, const Strokes& groups, const auto& path) {
        for (const std::vector<const Figure*>& group : groups) {
            if (group.empty()) {
                continue;
            }
            trace.setStyle(group.front()->pen, group.front()->lineType);
            for (const Figure* f : group) {
                path(trace, *f);
                trace.stroke();
            }
        }
    };
    const auto path = [this](const auto& trace, const Figure& f) { tracePath(trace, f); };
    const std::size_t threads =
        pixels == nullptr ? 1 : paintingThreadsFor(strokeCount, strokesPerThread);
    if (threads > 1) {
        // Bands of the surface's rows, each painted by one thread from the
        // figures that reach it, in the same order, so that each pixel ends
        // as painted in one go.
        cairo_surface_flush(pixels->surface);
        const PixelLines::Pixels target = PixelLines::pixelsOf(pixels->surface);
        const int bands = static_cast<int>(2 * threads);
        const int bandHeight = (target.height + bands - 1) / bands;
        std::vector<Strokes> ofBand(static_cast<std::size_t>(bands));
        for (std::size_t style = 0; style < styleCount; ++style) {
            for (const Figure* f : strokes[style]) {
                const DeviceBox box = bounds(*f);
                const auto bandOf = [&](double y) {
                    return static_cast<int>(std::clamp(std::floor(y / bandHeight), 0.0,
                                                       static_cast<double>(bands - 1)));
                };
                for (int band = bandOf(box.y1); band <= bandOf(box.y2); ++band) {
                    ofBand[static_cast<std::size_t>(band)][style].push_back(f);
                }
            }
        }
        runPaintingJobs(ofBand.size(), threads, [&](std::size_t band, std::size_t) {
            const int top = static_cast<int>(band) * bandHeight, bottom = top + bandHeight;
            std::vector<cairo_rectangle_int_t> clip;
            for (const cairo_rectangle_int_t& r : pixels->clip) {
                const int from = std::max(r.y, top), to = std::min(r.y + r.height, bottom);
                if (to > from) {
                    clip.push_back({r.x, from, r.width, to - from});
                }
            }
            if (!clip.empty()) {
                PixelLines out(target, clip);
                strokeAll(PixelTrace{out, look}, ofBand[band], path);
            }
        });
        cairo_surface_mark_dirty(pixels->surface);
    } else if (pixels != nullptr) {
        // Done with the pixels before Cairo draws the texts.
        PixelLines out(pixels->surface, pixels->clip);
        strokeAll(PixelTrace{out, look}, strokes, path);
    } else {
        strokeAll(CairoTrace{cr, look}, strokes, path);
    }
    for (std::size_t font = 1; font < texts.size(); ++font) {
        if (texts[font].empty()) {
            continue;
        }
        selectFont(cr, static_cast<int16>(font));
        int pen = -1;
        for (const Figure* f : texts[font]) {
            if (f->pen != pen) {
                pen = f->pen;
                setPenSource(cr, look, f->pen);
            }
            paintText(cr, *f);
        }
    }
}

void FigurePainter::paintStraight(PixelLines& out, const Figure& figure) const {
    if (figure.kind == FigureKind::line || figure.kind == FigureKind::box) {
        tracePath(PixelTrace{out, look}, figure);
    }
}

void FigurePainter::paintSegment(PixelLines& out, int16 x1, int16 y1, int16 x2, int16 y2) const {
    traceSegment(PixelTrace{out, look}, view.deviceX(x1), view.deviceY(y1), view.deviceX(x2),
                 view.deviceY(y2));
}

void FigurePainter::paintFigures(cairo_t* cr, const std::vector<Figure>& figures) const {
    std::vector<const Figure*> all;
    all.reserve(figures.size());
    for (const Figure& f : figures) {
        all.push_back(&f);
    }
    paintAll(cr, all);
}

DeviceBox FigurePainter::bounds(const Figure& f) const {
    auto box = [](double x1, double y1, double x2, double y2) {
        return DeviceBox{std::min(x1, x2) - coverageMargin, std::min(y1, y2) - coverageMargin,
                         std::max(x1, x2) + coverageMargin, std::max(y1, y2) + coverageMargin};
    };
    switch (f.kind) {
    case FigureKind::line:
    case FigureKind::box:
        return box(view.deviceX(f.x1), view.deviceY(f.y1), view.deviceX(f.x2), view.deviceY(f.y2));
    case FigureKind::circle:
    case FigureKind::arc: {
        const double radius = std::abs(f.r) * view.scale();
        const double x = view.deviceX(f.cx), y = view.deviceY(f.cy);
        return box(x - radius, y - radius, x + radius, y + radius);
    }
    case FigureKind::lettering: {
        const TextFrame t = textFrame(view, f);
        const double ascent = t.sy * 1.0, descent = t.sy * 0.3;
        const double lean = std::abs(t.tangent) * ascent;
        const double c = std::cos(t.angle), s = std::sin(t.angle);
        const TextReach reach = textReach(f.style.font, f.characters);
        // On the screen each glyph's advance is rounded to a whole pixel.
        const double rounding = 0.5 * static_cast<double>(f.characters.size());
        DeviceBox b{t.x, t.y, t.x, t.y};
        for (const double along :
             {reach.from * t.sx - lean - rounding, reach.to * t.sx + lean + rounding}) {
            for (const double up : {-descent, ascent}) {
                const double x = t.x + along * c - up * s;
                const double y = t.y - (along * s + up * c);
                b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
            }
        }
        return box(b.x1, b.y1, b.x2, b.y2);
    }
    }
    return {};
}

void FigurePainter::addCoverage(cairo_region_t* region, const Figure& f) const {
    forEachCoverageBox(
        f, [region](const cairo_rectangle_int_t& r) { cairo_region_union_rectangle(region, &r); });
}

void FigurePainter::forEachCoverageBox(
    const Figure& f, const std::function<void(const cairo_rectangle_int_t&)>& box) const {
    const DeviceBox surface{0, 0, static_cast<double>(view.width),
                            static_cast<double>(view.height)};
    auto addBox = [&](const DeviceBox& b) {
        if (!b.meets(surface)) {
            return;
        }
        const int x1 = static_cast<int>(std::floor(std::max(b.x1, 0.0)));
        const int y1 = static_cast<int>(std::floor(std::max(b.y1, 0.0)));
        const int x2 = static_cast<int>(std::ceil(std::min(b.x2, surface.x2)));
        const int y2 = static_cast<int>(std::ceil(std::min(b.y2, surface.y2)));
        if (x2 > x1 && y2 > y1) {
            box({x1, y1, x2 - x1, y2 - y1});
        }
    };
    auto addSegment = [&](double x1, double y1, double x2, double y2) {
        const DeviceBox reach{-coveragePiece, -coveragePiece, surface.x2 + coveragePiece,
                              surface.y2 + coveragePiece};
        if (!clipSegment(x1, y1, x2, y2, reach)) {
            return;
        }
        const double length = std::hypot(x2 - x1, y2 - y1);
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / coveragePiece)));
        for (int i = 0; i < pieces; ++i) {
            const double t0 = static_cast<double>(i) / pieces;
            const double t1 = static_cast<double>(i + 1) / pieces;
            const double ax = x1 + (x2 - x1) * t0, ay = y1 + (y2 - y1) * t0;
            const double bx = x1 + (x2 - x1) * t1, by = y1 + (y2 - y1) * t1;
            addBox({std::min(ax, bx) - coverageMargin, std::min(ay, by) - coverageMargin,
                    std::max(ax, bx) + coverageMargin, std::max(ay, by) + coverageMargin});
        }
    };
    switch (f.kind) {
    case FigureKind::line:
        addSegment(view.deviceX(f.x1), view.deviceY(f.y1), view.deviceX(f.x2), view.deviceY(f.y2));
        break;
    case FigureKind::box: {
        const double x1 = view.deviceX(f.x1), y1 = view.deviceY(f.y1);
        const double x2 = view.deviceX(f.x2), y2 = view.deviceY(f.y2);
        addSegment(x1, y1, x2, y1);
        addSegment(x2, y1, x2, y2);
        addSegment(x2, y2, x1, y2);
        addSegment(x1, y2, x1, y1);
        break;
    }
    case FigureKind::circle:
    case FigureKind::arc: {
        const DeviceBox whole = bounds(f);
        if (!whole.meets(surface)) {
            return;
        }
        const double radius = std::abs(f.r) * view.scale();
        const ArcSweep a = arcSweep(f);
        constexpr int fewest = 4, most = 720;
        const int pieces =
            std::clamp(static_cast<int>(std::ceil(a.sweep * radius / coveragePiece)), fewest, most);
        const double x = view.deviceX(f.cx), y = view.deviceY(f.cy);
        double px = x + radius * std::cos(a.start), py = y - radius * std::sin(a.start);
        for (int i = 1; i <= pieces; ++i) {
            const double angle = a.start + a.sweep * i / pieces;
            const double qx = x + radius * std::cos(angle), qy = y - radius * std::sin(angle);
            // A chord runs inside the arc by at most a piece's sagitta; the
            // margin of each box covers it.
            const double sag = radius * (1 - std::cos(a.sweep / pieces / 2));
            addBox(
                {std::min(px, qx) - coverageMargin - sag, std::min(py, qy) - coverageMargin - sag,
                 std::max(px, qx) + coverageMargin + sag, std::max(py, qy) + coverageMargin + sag});
            px = qx;
            py = qy;
        }
        break;
    }
    case FigureKind::lettering:
        addBox(bounds(f));
        break;
    }
}

} // namespace quelmar
