/*
 * Places the sheet on a page, makes the drawing's figures and paints both through Cairo.
 * plotLayout works in millimetres of paper and plotFigures in engine units chosen for the plot.
 * paintPlotPage joins the two on a context that the caller has already scaled to millimetres.
 * writePlot runs these steps for a file; as layout and figures are separate, the same figures can
 * also be painted under another layout. The layout measures up from the page's lower edge and
 * Cairo down from the upper one, so painting turns y round.
 */
#include "platform/window/plot_file.h"

#include "platform/window/entity_figures.h"
#include "platform/window/figure_painter.h"
#include "platform/window/pen_style.h"
#include "state/entity_extents.h"
#include "state/point.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace quelmar {

namespace {
struct PaperSize {
    std::string_view name;
    Paper paper;
    double shortSide, longSide; // millimetres
};

// Paper::sheet has no row: plotLayout must deal with it before it searches here, and paperName
// finds no name for it.
constexpr std::array<PaperSize, 5> papers{{
    {"A4", Paper::a4, 210, 297},
    {"A3", Paper::a3, 297, 420},
    {"A2", Paper::a2, 420, 594},
    {"A1", Paper::a1, 594, 841},
    {"A0", Paper::a0, 841, 1189},
}};

constexpr double margin = 10;           // millimetres of paper round the drawing
constexpr double scaleTextHeight = 3.5; // millimetres, the capitals of "1:2.5"
constexpr double scaleTextBaseline = 4; // above the paper's lower edge
constexpr double capitalHeight = 0.73;  // of the font's em
constexpr double pointsPerMillimetre = 72 / 25.4;
constexpr double pngPixelsPerMillimetre = 4;
// The painter works in hundredths of a millimetre of paper.
constexpr double unitsPerMillimetre = 100;
// The figures' engine units: as fine as the 16-bit range lets them be for
// everything the plot shows, and no coarser than an eighth of a millimetre.
constexpr double engineRange = 32000, coarsestUnits = 8;

// Must rise and stay below 10, as scaleDenominator takes the first step that is large enough and
// then moves on to the next power of ten.
constexpr std::array<double, 8> scaleSeries{1, 1.5, 2, 2.5, 3, 4, 5, 7.5};

// The first d of the series that is need or more.
double scaleDenominator(double need) {
    // Ends for any finite need, since power grows tenfold each round: 2.6 gives 3, and 8 passes
    // 7.5 and gives 10.
    for (double power = 1;; power *= 10) {
        for (const double step : scaleSeries) {
            // The tolerance keeps a need that rounding has put just above a step at that step, so
            // a sheet that fits exactly at 1:2 does not drop to 1:2.5.
            if (step * power >= need * (1 - 1e-12)) {
                return step * power;
            }
        }
    }
}

std::string numberText(double value) {
    char digits[32];
    // Writes the shortest digits that read back as the same value, whatever the locale: 2.5 gives
    // "2.5" and 10 gives "10".
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

// The engine units per millimetre in which the figures of the plot are made.
real32 plotUnits(const CommonBlock& c) {
    Extents e = shownExtents(c);
    e.widen(c.sheetMinX, c.sheetMinY);
    e.widen(c.sheetMaxX, c.sheetMaxY);
    // Distance from the origin counts, not the size of the extents, as coordinates themselves must
    // stay in range. The 1.0 keeps the division below from a zero.
    const double farthest =
        std::max({std::fabs(e.minX), std::fabs(e.maxX), std::fabs(e.minY), std::fabs(e.maxY), 1.0});
    // A farthest coordinate of 1189 gives floor(32000 / 1189) = 26 units a millimetre. Beyond 4000
    // the lower bound of 8 takes over and coordinates can pass engineRange.
    return static_cast<real32>(std::max(coarsestUnits, std::floor(engineRange / farthest)));
}

void paintSheet(cairo_t* cr, const PlotFigures& drawing, const PlotLayout& layout,
                const PlotOptions& options, double lineWidth) {
    const ViewTransform view{
        drawing.sheet, static_cast<int>(std::lround(layout.sheetWidth * unitsPerMillimetre)),
        static_cast<int>(std::lround(layout.sheetHeight * unitsPerMillimetre))};
    const FigureLook look{options.mono ? blackPenColour : paperPenColour, paperDashPattern,
                          unitsPerMillimetre, lineWidth * unitsPerMillimetre, true};
    // The restore at the end also drops the clip to the sheet, which would otherwise cut off the
    // scale text in the margin.
    cairo_save(cr);
    // Cairo's y runs down the page.
    cairo_translate(cr, layout.sheetX, layout.pageHeight - layout.sheetY - layout.sheetHeight);
    cairo_rectangle(cr, 0, 0, layout.sheetWidth, layout.sheetHeight);
    cairo_clip(cr);
    cairo_scale(cr, 1 / unitsPerMillimetre, 1 / unitsPerMillimetre);
    FigurePainter(view, Edges::smooth, look).paintFigures(cr, drawing.figures);
    cairo_restore(cr);
}

void paintScaleText(cairo_t* cr, const PlotLayout& layout) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, scaleTextHeight / capitalHeight);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_text_extents_t e;
    cairo_text_extents(cr, layout.scaleText.c_str(), &e);
    // Taking off the text's advance makes it end at the right margin, however long it is.
    cairo_move_to(cr, layout.pageWidth - margin - e.x_advance,
                  layout.pageHeight - scaleTextBaseline);
    cairo_show_text(cr, layout.scaleText.c_str());
}
} // namespace

std::vector<double> plotScaleSeries() {
    constexpr double largest = 1000;
    std::vector<double> series;
    for (double power = 1; power < largest; power *= 10) {
        for (const double step : scaleSeries) {
            series.push_back(step * power);
        }
    }
    // Added by itself, as another round of the loop would go on to 1500 and beyond.
    series.push_back(largest);
    return series;
}

std::string scaleTextOf(double denominator) {
    return "1:" + numberText(denominator);
}

std::optional<Paper> paperOf(std::string_view name) {
    for (const PaperSize& p : papers) {
        if (p.name == name) {
            return p.paper;
        }
    }
    return std::nullopt;
}

std::string_view paperName(Paper paper) {
    for (const PaperSize& p : papers) {
        if (p.paper == paper) {
            return p.name;
        }
    }
    return {};
}

PlotLayout plotLayout(const CommonBlock& c, const PlotOptions& options) {
    PlotLayout layout;
    const double width = std::fabs(static_cast<double>(c.sheetMaxX) - c.sheetMinX);
    const double height = std::fabs(static_cast<double>(c.sheetMaxY) - c.sheetMinY);
    // Scale stays 1, the offsets 0 and the scale text empty; the orientation and any scale named
    // in the options have no effect.
    if (options.paper == Paper::sheet) {
        layout.pageWidth = layout.sheetWidth = width;
        layout.pageHeight = layout.sheetHeight = height;
        return layout;
    }
    // The result is used unchecked, so each Paper other than sheet needs a row in papers.
    const auto size = std::find_if(papers.begin(), papers.end(),
                                   [&](const PaperSize& p) { return p.paper == options.paper; });
    layout.pageWidth = options.landscape ? size->longSide : size->shortSide;
    layout.pageHeight = options.landscape ? size->shortSide : size->longSide;
    // A sheet of 420 by 297 on A4 landscape needs max(420 / 277, 297 / 190) = 1.56, so it goes to
    // 1:2 and measures 210 by 148.5. The 1.0 stops a small sheet from being enlarged.
    const double need = std::max(
        {width / (layout.pageWidth - 2 * margin), height / (layout.pageHeight - 2 * margin), 1.0});
    const double denominator = options.scaleDenominator.value_or(scaleDenominator(need));
    layout.scale = 1 / denominator;
    layout.scaleText = scaleTextOf(denominator);
    layout.sheetWidth = width * layout.scale;
    layout.sheetHeight = height * layout.scale;
    // Negative when a scale named in the options makes the sheet larger than the paper;
    // sheetFitsPaper looks for that.
    layout.sheetX = (layout.pageWidth - layout.sheetWidth) / 2;
    layout.sheetY = (layout.pageHeight - layout.sheetHeight) / 2;
    return layout;
}

bool sheetFitsPaper(const PlotLayout& layout) {
    return layout.sheetX >= 0 && layout.sheetY >= 0 &&
           layout.sheetX + layout.sheetWidth <= layout.pageWidth &&
           layout.sheetY + layout.sheetHeight <= layout.pageHeight;
}

PlotFigures plotFigures(const CommonBlock& c, SymbolShelf& symbols) {
    // The plot's scale goes into a copy, so the caller's drawing keeps its own. The sheet's
    // corners are multiplied by the same scale to share the figures' units.
    CommonBlock plotted = c;
    plotted.engineScale = plotUnits(c);
    return {{clampedEngineUnits(c.sheetMinX * plotted.engineScale),
             clampedEngineUnits(c.sheetMinY * plotted.engineScale),
             clampedEngineUnits(c.sheetMaxX * plotted.engineScale),
             clampedEngineUnits(c.sheetMaxY * plotted.engineScale)},
            entityFigures(plotted, symbols)};
}

void paintPlotPage(cairo_t* cr, const PlotFigures& drawing, const PlotLayout& layout,
                   const PlotOptions& options, double lineWidth) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    paintSheet(cr, drawing, layout, options, lineWidth);
    if (!layout.scaleText.empty()) {
        paintScaleText(cr, layout);
    }
}

void writePlot(const CommonBlock& c, const std::filesystem::path& dataRoot,
               const std::filesystem::path& file, PictureFormat format,
               const PlotOptions& options) {
    const PlotLayout layout = plotLayout(c, options);
    SymbolShelf symbols(dataRoot);
    const PlotFigures drawing = plotFigures(c, symbols);
    const bool png = format == PictureFormat::png;
    const double perMillimetre = png ? pngPixelsPerMillimetre : pointsPerMillimetre;
    // A page of points keeps the paper's size exactly; pixels are whole.
    const auto side = [&](double millimetres) {
        // A4 upright becomes 840 by 1188 pixels, or about 595.28 by 841.89 points.
        return png ? std::round(millimetres * perMillimetre) : millimetres * perMillimetre;
    };
    writePictureFile(file, format, side(layout.pageWidth), side(layout.pageHeight),
                     [&](cairo_t* cr) {
                         cairo_scale(cr, perMillimetre, perMillimetre);
                         paintPlotPage(cr, drawing, layout, options);
                     });
}

} // namespace quelmar
