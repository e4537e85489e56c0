/*
 * Lets a user choose how a drawing is plotted and shows the page beforehand. PlotPanel holds the
 * options, the file name, the focus and whether the panel was accepted or cancelled; it makes no
 * plot itself. layoutPlotPanel turns an area into rectangles that serve both painting and
 * plotPanelFieldAt, so clicks must be tested against a layout from the same area and scale as the
 * painted one. Painting reads the panel without changing it. PlotPreview keeps its painted picture
 * from one call to the next and makes it anew when the paper's size in pixels or the options
 * change.
 */
#include "platform/window/plot_panel.h"

#include "library/library.h"
#include "platform/window/panel_paint.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
// The order in which change steps through the papers.
constexpr std::array<Paper, 6> paperChoices{Paper::sheet, Paper::a4, Paper::a3,
                                            Paper::a2,    Paper::a1, Paper::a0};
// Must follow the order of Field's values: paintPlotPanel uses one index for the label, the row
// and the field.
constexpr std::array<const char*, 5> fieldLabels{"Paper", "Orientation", "Pens", "Scale", "File"};
constexpr Rgb previewBackground{0.30, 0.31, 0.34};
constexpr Rgb sheetFrame{0.85, 0.15, 0.15};
constexpr const char* overflowNote = "At this scale the sheet runs past the paper's edge.";

PlotPanel::Field fieldAt(std::size_t index) {
    return static_cast<PlotPanel::Field>(index);
}

bool isKey(PcKey key, const char* name) {
    // The name must be one that pcKeyByName knows, as the result is used unchecked. Code and scan
    // must both match, so a key that shares just one of them does not count.
    const PcKey named = *pcKeyByName(name);
    return key.code == named.code && key.scan == named.scan;
}
} // namespace

PlotPanel::PlotPanel(const CommonBlock& c, const PlotChoices& start)
    : common(c), options(start.options), file(start.file) {}

PlotChoices PlotPanel::choices() const {
    // Trims a copy, so blanks at the end stay in the editor while the user is still typing.
    text name = file.line();
    TrimRight(name);
    return {options, name};
}

bool PlotPanel::inUse(Field field) const {
    // On the sheet's own page plotLayout ignores orientation and scale. Their values are kept, and
    // count again once a paper size is chosen.
    return options.paper != Paper::sheet || (field != Field::orientation && field != Field::scale);
}

void PlotPanel::moveFocus(int step) {
    constexpr int count = static_cast<int>(fieldCount);
    int index = static_cast<int>(focus);
    do {
        // Adding count keeps the index from going negative: with a count of 7, a step of -1 from 0
        // gives (-1 + 7) % 7 = 6. Fields out of use are passed over, and focus changes only after
        // one in use is found.
        index = ((index + step) % count + count) % count;
    } while (!inUse(fieldAt(static_cast<std::size_t>(index))));
    focus = fieldAt(static_cast<std::size_t>(index));
}

void PlotPanel::focusOn(Field field) {
    // Asking for a field out of use leaves the focus where it was.
    if (inUse(field)) {
        focus = field;
    }
}

void PlotPanel::change(Field field, int step) {
    if (!inUse(field)) {
        return;
    }
    // Stops at either end instead of going round. The sum is signed, so a step of -1 from index 0
    // is clamped to 0 rather than wrapping to a huge unsigned number.
    const auto moved = [step](std::size_t index, std::size_t count) {
        return static_cast<std::size_t>(
            std::clamp(static_cast<int>(index) + step, 0, static_cast<int>(count) - 1));
    };
    switch (field) {
    case Field::paper: {
        const auto at = static_cast<std::size_t>(
            std::find(paperChoices.begin(), paperChoices.end(), options.paper) -
            paperChoices.begin());
        options.paper = paperChoices[moved(at, paperChoices.size())];
        break;
    }
    case Field::orientation:
        // The direction decides, not the present value, so the same arrow pressed twice stays at
        // the same orientation.
        options.landscape = step > 0;
        break;
    case Field::pens:
        // With two values, a step either way flips it.
        options.mono = !options.mono;
        break;
    case Field::scale: {
        // Choice 0 is the largest scale that fits; the series follows it.
        const std::vector<double> series = plotScaleSeries();
        std::size_t at = 0;
        if (options.scaleDenominator) {
            // An exact comparison of doubles works for scales chosen here, because they come from
            // the same calculated series.
            at = 1 + static_cast<std::size_t>(
                         std::find(series.begin(), series.end(), *options.scaleDenominator) -
                         series.begin());
        }
        // The extra choice is the automatic scale: a step of 1 from it gives choice 1, series[0],
        // which is 1:1, and a step back from 1:1 clears the denominator again.
        const std::size_t chosen = moved(at, series.size() + 1);
        options.scaleDenominator =
            chosen == 0 ? std::nullopt : std::optional<double>(series[chosen - 1]);
        break;
    }
    case Field::file:
    case Field::plot:
    case Field::cancel:
        break;
    }
}

void PlotPanel::editFile(PcKey key) {
    // Enter and Esc end the panel and do not reach the editor; other keys are left to it.
    if (isKey(key, "Enter")) {
        accept();
    } else if (isKey(key, "Esc")) {
        cancel();
    } else {
        file.press(key);
    }
}

void PlotPanel::setFile(const std::string& name) {
    // Replaces the whole editor, so nothing of the old one's cursor or selection carries over to
    // the new name.
    file = PromptLineEditor(name);
}

void PlotPanel::accept() {
    // Accepting with the focus on the Cancel button cancels; on any other field it plots. Only the
    // state is set here, for the caller to act on.
    current = focus == Field::cancel ? State::cancelled : State::plot;
}

std::string PlotPanel::valueText(Field field) const {
    switch (field) {
    case Field::paper:
        return options.paper == Paper::sheet ? "The sheet at true size"
                                             : std::string(paperName(options.paper));
    case Field::orientation:
        return options.paper == Paper::sheet ? "As the sheet"
               : options.landscape           ? "Across (landscape)"
                                             : "Upright (portrait)";
    case Field::pens:
        return options.mono ? "All black" : "In colour";
    case Field::scale:
        if (options.paper == Paper::sheet) {
            return "1:1";
        }
        // Without a named scale, the layout is worked out to show which one the automatic choice
        // comes to, such as "Largest that fits (1:2)".
        return options.scaleDenominator ? scaleTextOf(*options.scaleDenominator)
                                        : "Largest that fits (" + layout().scaleText + ")";
    case Field::file:
        // The trimmed name, whereas paintValue shows the editor's line as typed.
        return choices().file;
    case Field::plot:
        return "Plot";
    case Field::cancel:
        return "Cancel";
    }
    return {};
}

PlotPanelLayout layoutPlotPanel(const PixelRect& area, double interfaceScale) {
    constexpr int widestAtOne = 780, tallestAtOne = 390, paddingAtOne = 16;
    PlotPanelLayout p;
    // The smaller of the two scales serves width and height alike; with padding, the box asks for
    // 812 by 422 at scale 1.
    p.scale = std::min(fittingScale(interfaceScale, area.w, widestAtOne + 2 * paddingAtOne),
                       fittingScale(interfaceScale, area.h, tallestAtOne + 2 * paddingAtOne));
    const auto scaled = [&p](double size) { return scaledPixels(size, p.scale); };
    const int padding = scaled(paddingAtOne), rowHeight = scaled(30), labelWidth = scaled(110),
              buttonWidth = scaled(110);
    // The area still limits the box where the scale alone does not make it fit.
    const int width = std::min(area.w - 2 * padding, scaled(widestAtOne));
    const int height = std::min(area.h - 2 * padding, scaled(tallestAtOne));
    // Leaves room for the preview in a narrow box: at scale 1 a width of 780 gives min(420, 430) =
    // 420, and 600 gives min(420, 340) = 340.
    const int column = std::min(scaled(420), width / 2 + scaled(40));
    p.box = {area.x + (area.w - width) / 2, area.y + std::max(0, (area.h - height) / 2), width,
             height};
    const int left = p.box.x + padding, inset = scaled(2);
    int top = p.box.y + padding;
    p.title = {left, top, column, rowHeight};
    top += rowHeight + scaled(8);
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        p.rows[i] = {left, top, column, rowHeight};
        p.values[i] = {left + labelWidth, top + inset, column - labelWidth, rowHeight - 2 * inset};
        top += rowHeight + scaled(6);
    }
    p.message = {left, top, column, rowHeight};
    // Measured from the box's lower edge, so the buttons stay at the bottom whatever the rows
    // above take up.
    const int buttonTop = p.box.y + height - padding - rowHeight;
    p.plot = {left + labelWidth, buttonTop, buttonWidth, rowHeight};
    p.cancel = {left + labelWidth + buttonWidth + scaled(16), buttonTop, buttonWidth, rowHeight};
    // The preview takes what the column leaves: at scale 1 and full size, 780 - 16 - 452 = 328 -
    // 16 = 312 pixels wide and 358 high.
    const int previewLeft = left + column + padding;
    p.preview = {previewLeft, p.box.y + padding, p.box.x + width - padding - previewLeft,
                 height - 2 * padding};
    return p;
}

std::optional<PlotPanel::Field> plotPanelFieldAt(const PlotPanelLayout& p, int x, int y) {
    // The whole row counts, label included, and its index is the field. Fields out of use are
    // returned too; focusOn and change turn those down.
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        if (p.rows[i].contains(x, y)) {
            return fieldAt(i);
        }
    }
    if (p.plot.contains(x, y)) {
        return PlotPanel::Field::plot;
    }
    if (p.cancel.contains(x, y)) {
        return PlotPanel::Field::cancel;
    }
    return std::nullopt;
}

PixelRect plotPreviewPaper(const PlotPanelLayout& p, const PlotLayout& page) {
    const int margin = scaledPixels(10, p.scale);
    // Pixels per millimetre, the smaller of the two so that the paper keeps its shape. In a
    // preview of 312 by 358 with a margin of 10, A4 upright gets min(292 / 210, 338 / 297) = 1.138
    // and is 238 pixels wide.
    const double room = std::min((p.preview.w - 2.0 * margin) / page.pageWidth,
                                 (p.preview.h - 2.0 * margin) / page.pageHeight);
    // At least one pixel, even where the margins use up the preview: PlotPreview makes a surface
    // of this size and derives its scale from the width.
    const int w = std::max(1, static_cast<int>(std::floor(page.pageWidth * room)));
    const int h = std::max(1, static_cast<int>(std::floor(page.pageHeight * room)));
    return {p.preview.x + (p.preview.w - w) / 2, p.preview.y + (p.preview.h - h) / 2, w, h};
}

namespace {
void paintValue(cairo_t* cr, const PixelRect& value, const PlotPanel& panel, PlotPanel::Field field,
                double scale) {
    const bool used = panel.inUse(field);
    const int inset = scaledPixels(4, scale);
    fillRect(cr, value, plotValueBackground);
    if (panel.focused() == field) {
        // Cairo centres a stroke on its path, so the rectangle is drawn half a line inwards to
        // keep the frame inside the value's box.
        const double edge = 1.5 * scale;
        setColour(cr, runningMark);
        cairo_set_line_width(cr, edge);
        cairo_rectangle(cr, value.x + edge / 2, value.y + edge / 2, value.w - edge, value.h - edge);
        cairo_stroke(cr);
    }
    setColour(cr, used ? panelText : dimText);
    if (field == PlotPanel::Field::file) {
        const PromptLineEditor& editor = panel.fileEditor();
        const double x = value.x + 8 * scale;
        cairo_text_extents_t before;
        // The advance of the text before the cursor gives the cursor's place. Unlike the ink's
        // width, it counts blanks at the end.
        cairo_text_extents(cr, editor.line().substr(0, editor.cursor()).c_str(), &before);
        if (editor.selectedLength() > 0 && panel.focused() == field) {
            cairo_text_extents_t selected;
            // A selection starts at the beginning of the line, so its length alone tells which
            // part to mark. The mark goes down before the text, which would otherwise be hidden.
            cairo_text_extents(cr, editor.line().substr(0, editor.selectedLength()).c_str(),
                               &selected);
            fillRect(cr,
                     {static_cast<int>(x), value.y + inset, static_cast<int>(selected.x_advance),
                      value.h - 2 * inset},
                     accent);
            setColour(cr, panelText);
        }
        showIn(cr, value, x, editor.line());
        if (panel.focused() == field) {
            cairo_rectangle(cr, x + before.x_advance, value.y + inset, 1.5 * scale,
                            value.h - 2 * inset);
            cairo_fill(cr);
        }
        return;
    }
    if (field == PlotPanel::Field::pens) {
        checkBoxRow(cr, {value.x + inset, value.y, value.w - inset, value.h},
                    panel.choices().options.mono, "All pens black", scale);
        return;
    }
    // The text starts far enough in to leave room for the "<" at 7; the arrows appear only where
    // change has an effect.
    showIn(cr, value, value.x + 24 * scale, panel.valueText(field));
    if (used) {
        setColour(cr, accent);
        showIn(cr, value, value.x + 7 * scale, "<");
        showIn(cr, value, value.x + value.w - 16 * scale, ">");
    }
}

void paintButton(cairo_t* cr, const PixelRect& r, const std::string& label, bool focused,
                 double scale) {
    fillRect(cr, r, accent);
    if (focused) {
        const double edge = 2 * scale;
        setColour(cr, runningMark);
        cairo_set_line_width(cr, edge);
        cairo_rectangle(cr, r.x + edge / 2, r.y + edge / 2, r.w - edge, r.h - edge);
        cairo_stroke(cr);
    }
    setColour(cr, panelText);
    cairo_text_extents_t e;
    cairo_text_extents(cr, label.c_str(), &e);
    // Half of the space the label leaves goes on its left, which centres it.
    showIn(cr, r, r.x + (r.w - e.x_advance) / 2, label);
}

void paintPreview(cairo_t* cr, const PlotPanelLayout& p, const PlotPanel& panel,
                  PlotPreview& preview) {
    fillRect(cr, p.preview, previewBackground);
    // Worked out from the present choices, so paper and frame follow a change at the next
    // painting.
    const PlotLayout page = panel.layout();
    const PixelRect paper = plotPreviewPaper(p, page);
    preview.paint(cr, paper, page, panel.choices().options);
    // The sheet's frame over it, where the plot puts it.
    const double perMillimetre = paper.w / page.pageWidth;
    const double edge = p.scale;
    setColour(cr, sheetFrame);
    cairo_set_line_width(cr, edge);
    // sheetY counts from the paper's lower edge and is turned round for Cairo. Where the sheet is
    // larger than the paper, sheetX or sheetY is negative and the frame runs outside the paper,
    // showing how far the sheet overshoots.
    cairo_rectangle(
        cr, paper.x + page.sheetX * perMillimetre + edge / 2,
        paper.y + (page.pageHeight - page.sheetY - page.sheetHeight) * perMillimetre + edge / 2,
        page.sheetWidth * perMillimetre - edge, page.sheetHeight * perMillimetre - edge);
    cairo_stroke(cr);
}
} // namespace

void PlotPreview::paint(cairo_t* cr, const PixelRect& paper, const PlotLayout& page,
                        const PlotOptions& options) {
    // The position is not compared, as a moved paper needs no new picture. Nor is the page, so the
    // caller must pass the one that belongs to these options.
    if (!picture || paintedIn.w != paper.w || paintedIn.h != paper.h || !(paintedWith == options)) {
        // The new surface replaces the old picture, and cairo_surface_destroy is handed over to
        // release it later.
        picture.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, paper.w, paper.h),
                      cairo_surface_destroy);
        cairo_t* own = cairo_create(picture.get());
        const double perMillimetre = paper.w / page.pageWidth;
        cairo_scale(own, perMillimetre, perMillimetre);
        // A pixel's width, so that the lines show at the picture's small scale.
        paintPlotPage(own, drawing, page, options, 1 / perMillimetre);
        // Releases just the context; the surface lives on in picture.
        cairo_destroy(own);
        paintedIn = paper;
        paintedWith = options;
    }
    // Puts the picture's corner at the paper's, so its pixels are copied one to one without
    // scaling.
    cairo_set_source_surface(cr, picture.get(), paper.x, paper.y);
    cairo_rectangle(cr, paper.x, paper.y, paper.w, paper.h);
    cairo_fill(cr);
}

void paintPlotPanel(cairo_t* cr, const PixelRect& area, const PlotPanel& panel,
                    PlotPreview& preview, double interfaceScale) {
    const PlotPanelLayout p = layoutPlotPanel(area, interfaceScale);
    const double scale = p.scale;
    paintPanelBox(cr, p.box, scale);
    useFont(cr, proportional, 14 * scale, true);
    setColour(cr, panelText);
    showIn(cr, p.title, p.title.x, "Plot");
    useFont(cr, proportional, 12 * scale);
    setColour(cr, dimText);
    showIn(cr, p.title, p.title.x + 50 * scale, "Tab, arrows or click; Enter plots, Esc cancels");
    // Set before the rows and buttons, as paintValue and paintButton measure their text in the
    // context's current font.
    useFont(cr, proportional, 13 * scale);
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        const auto field = static_cast<PlotPanel::Field>(i);
        setColour(cr, panel.inUse(field) ? panelText : dimText);
        showIn(cr, p.rows[i], p.rows[i].x, fieldLabels[i]);
        paintValue(cr, p.values[i], panel, field, scale);
    }
    // Can happen only with a scale the user named: the sheet's own page fits by definition, and
    // the automatic scale leaves a margin.
    if (!sheetFitsPaper(panel.layout())) {
        setColour(cr, runningMark);
        showIn(cr, p.message, p.message.x, overflowNote);
    }
    paintButton(cr, p.plot, "Plot", panel.focused() == PlotPanel::Field::plot, scale);
    paintButton(cr, p.cancel, "Cancel", panel.focused() == PlotPanel::Field::cancel, scale);
    paintPreview(cr, p, panel, preview);
}

} // namespace quelmar
