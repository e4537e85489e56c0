#pragma once
// The Plot panel: the plot's choices (the paper or the sheet's own page,
// upright or across, the pens in colour or all black, the scale, the file)
// changed by pointer and keys, and a small picture of the chosen paper with
// the sheet's frame and the drawing on it at the chosen scale. The choices are
// the window's own state, so that the plot written is the one the panel shows.

#include "platform/engines/pc_keys.h"
#include "platform/window/pen_style.h"
#include "platform/window/plot_file.h"
#include "platform/window/prompt_line_editor.h"
#include "platform/window/screen_layout.h"

#include <cairo.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace quelmar {

// The face of a choice's value.
inline constexpr Rgb plotValueBackground{0.07, 0.08, 0.10};

struct PlotChoices {
    PlotOptions options; // the sheet's own page unless a paper is chosen
    std::string file;
};

class PlotPanel {
public:
    // In the order of the panel, top to bottom, as Tab goes through them.
    enum class Field { paper, orientation, pens, scale, file, plot, cancel };
    static constexpr std::size_t fieldCount = 7;
    enum class State { choosing, plot, cancelled };

    PlotPanel(const CommonBlock& c, const PlotChoices& start);

    // The choices as they stand, the file without trailing blanks.
    PlotChoices choices() const;
    PlotLayout layout() const { return plotLayout(common, options); }
    Field focused() const { return focus; }
    State state() const { return current; }
    // The sheet's own page is at true size and has no orientation.
    bool inUse(Field field) const;

    // Tab and Down (+1), Shift+Tab and Up (-1): the next field in use, round.
    void moveFocus(int step);
    void focusOn(Field field);
    // Left and Right, or a click on a choice's arrows: the choice before or
    // after, no further than the first and the last; the pens switch.
    void change(Field field, int step);
    // A key typed into the file's name.
    void editFile(PcKey key);
    // A name given from elsewhere (a file chooser), typed over as a whole.
    void setFile(const std::string& file);
    // Enter: plots, unless Cancel has the focus.
    void accept();
    void cancel() { current = State::cancelled; }

    // What the field shows: "A3", "Across", "1:2.5", "Largest that fits (1:3)".
    std::string valueText(Field field) const;
    const PromptLineEditor& fileEditor() const { return file; }

private:
    const CommonBlock& common;
    PlotOptions options;
    PromptLineEditor file;
    Field focus = Field::paper;
    State current = State::choosing;
};

// Where the panel's parts are: a row a field with its label and its value
// (with the arrows at the value's ends), the two buttons, and the picture
// of the paper to the right.
struct PlotPanelLayout {
    PixelRect box, title;
    std::array<PixelRect, 5> rows;   // paper .. file
    std::array<PixelRect, 5> values; // the value's part of each row
    PixelRect plot, cancel, preview;
    PixelRect message; // a line below the rows: whether the sheet fits
    // The interface scale, or less where the drawing is too small for the
    // panel at it; never below 1. The texts and lines follow it too.
    double scale = 1;
};

PlotPanelLayout layoutPlotPanel(const PixelRect& area, double interfaceScale = 1);

// The field under a point of the window, if any.
std::optional<PlotPanel::Field> plotPanelFieldAt(const PlotPanelLayout& p, int x, int y);

// The panel's picture of the chosen paper with the drawing on it, painted
// again only when the choices it shows change, so that typing the file's name
// paints no drawing.
class PlotPreview {
public:
    explicit PlotPreview(PlotFigures figures) : drawing(std::move(figures)) {}
    void paint(cairo_t* cr, const PixelRect& paper, const PlotLayout& page,
               const PlotOptions& options);

private:
    PlotFigures drawing;
    std::shared_ptr<cairo_surface_t> picture;
    PixelRect paintedIn;
    PlotOptions paintedWith;
};

// The panel over the drawing, the preview's picture on its right.
void paintPlotPanel(cairo_t* cr, const PixelRect& area, const PlotPanel& panel,
                    PlotPreview& preview, double interfaceScale = 1);

// Where the chosen paper lies in the panel's picture, in window pixels.
PixelRect plotPreviewPaper(const PlotPanelLayout& p, const PlotLayout& page);

} // namespace quelmar
