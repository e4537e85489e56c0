#pragma once
// Plots: the sheet on white paper, at true size (a millimetre of the drawing
// is a millimetre of paper, the page the size of the sheet) or scaled down to
// fit a paper size with the scale written in its lower right corner. Pens
// print as dark colours or all black, line types as dash patterns in
// millimetres of paper, texts as text; what lies beyond the sheet is cut off.

#include "library/symbol_shelf.h"
#include "platform/window/figure.h"
#include "platform/window/picture_file.h"
#include "state/common_block.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar {

enum class Paper { sheet, a4, a3, a2, a1, a0 };

// "A4", "A3", "A2", "A1" or "A0"; nothing for any other name.
std::optional<Paper> paperOf(std::string_view name);
// The paper's name ("A4"); empty for the sheet's own page.
std::string_view paperName(Paper paper);

struct PlotOptions {
    Paper paper = Paper::sheet;
    bool landscape = false; // the paper's long side across
    bool mono = false;      // every pen black
    // d of the scale 1:d on paper; none: the largest of the series that fits.
    std::optional<double> scaleDenominator;
    bool operator==(const PlotOptions&) const = default;
};

// The scales of the series from 1:1 to 1:1000, as the d of 1:d.
std::vector<double> plotScaleSeries();
// "1:2.5".
std::string scaleTextOf(double denominator);

// Where the sheet lands on the page, in millimetres of paper from the page's
// lower left corner.
struct PlotLayout {
    double pageWidth = 0, pageHeight = 0;
    double scale = 1;      // millimetres of paper for a millimetre of the drawing
    std::string scaleText; // "1:2.5"; empty on the sheet's own page
    double sheetX = 0, sheetY = 0, sheetWidth = 0, sheetHeight = 0;
};

// On paper, the drawing takes the largest scale of the series 1, 1.5, 2, 2.5,
// 3, 4, 5 and 7.5 times a power of ten (as 1:d) that fits the sheet within a
// margin of 10 mm, centred, and never more than true size; or the scale the
// options name, centred too, the sheet then cut off where it runs past the
// paper.
PlotLayout plotLayout(const CommonBlock& c, const PlotOptions& options);

// Whether the sheet lies within the paper at the layout's scale.
bool sheetFitsPaper(const PlotLayout& layout);

// The drawing's figures as a plot draws them, in engine units of their own
// that are as fine as the drawing lets them be, and the sheet in those units.
struct PlotFigures {
    EngineWindow sheet;
    std::vector<Figure> figures;
};
PlotFigures plotFigures(const CommonBlock& c, SymbolShelf& symbols);

inline constexpr double plotLineWidth = 0.25; // millimetres of paper

// The page in millimetres of paper, Cairo's origin at its upper left corner:
// white paper (wherever the clip lets it be), the sheet's figures and the
// scale in the corner, with lines lineWidth millimetres wide.
void paintPlotPage(cairo_t* cr, const PlotFigures& drawing, const PlotLayout& layout,
                   const PlotOptions& options, double lineWidth = plotLineWidth);

// A PDF or SVG page in points; a PNG of four pixels to the millimetre of
// paper. Throws PictureError when the file cannot be written.
// The symbols of the drawing's references come from the symbol files under
// dataRoot.
void writePlot(const CommonBlock& c, const std::filesystem::path& dataRoot,
               const std::filesystem::path& file, PictureFormat format, const PlotOptions& options);

} // namespace quelmar
