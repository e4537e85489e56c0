/*
 * Lays out and paints a centred panel with one row for each level: a switch with number, name and
 * count, then a mark each for lines, arcs and texts. All sizes come from the area and the scale,
 * and in a low area the rows and their text shrink together. Levels are numbered from 1, while the
 * arrays that describe them start at 0.
 */
#include "platform/window/levels_panel.h"

#include "platform/window/panel_paint.h"
#include "platform/window/screen_text.h"

#include <algorithm>
#include <numbers>

namespace quelmar {

namespace {
// Rows: the title, the columns' heads, the levels and the button's.
constexpr int panelRows = levelCount + 3;

// A round mark in the middle of `cell`, filled for the current level.
void currentMark(cairo_t* cr, const PixelRect& cell, bool current, double scale) {
    const double radius = std::max(3.0, cell.h * 0.28);
    // Without a fresh path, cairo_arc would draw a line from any point left by earlier drawing to
    // the start of the circle.
    cairo_new_path(cr);
    cairo_arc(cr, cell.x + cell.w / 2.0, cell.y + cell.h / 2.0, radius, 0, 2 * std::numbers::pi);
    if (current) {
        setColour(cr, runningMark);
        // Keeps the circle's path, which the stroke below still needs.
        cairo_fill_preserve(cr);
    }
    setColour(cr, current ? runningMark : dimText);
    cairo_set_line_width(cr, 1.5 * scale);
    cairo_stroke(cr);
}

void centred(cairo_t* cr, const PixelRect& cell, const std::string& utf8) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    showIn(cr, cell, cell.x + (cell.w - e.x_advance) / 2, utf8);
}

// `right` is a position on the surface, not a distance from the cell; the cell serves only to
// place the text in height.
void rightAligned(cairo_t* cr, const PixelRect& cell, double right, const std::string& utf8) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    showIn(cr, cell, right - e.x_advance, utf8);
}
} // namespace

LevelsPanelLayout layoutLevelsPanel(const PixelRect& area, double scale) {
    const int padding = scaledPixels(14, scale), gap = scaledPixels(8, scale);
    const int width = std::min(scaledPixels(520, scale), std::max(1, area.w - 2 * gap));
    // In an area 300 high at scale 1, the rows share 256 pixels. They grow no higher than 24 units
    // and shrink no lower than 8 pixels.
    const int rowHeight = std::max(
        8, std::min(scaledPixels(24, scale), (area.h - 2 * padding - 2 * gap) / panelRows));
    const int height = 2 * padding + panelRows * rowHeight + gap;
    // The limit of an eighth keeps the three mark columns within three eighths of the box: at a
    // width of 384 each gets 48, not 60.
    const int column = std::min(scaledPixels(60, scale), width / 8);
    LevelsPanelLayout p;
    // A row of 24 keeps the full 13, while a row of 15 brings the text down to 9.
    p.textSize = std::min(13.0 * scale, rowHeight * 0.6);
    // When even the lowest rows do not fit, the box starts at the area's top, so the title stays
    // on view and the bottom runs over.
    p.box = {area.x + (area.w - width) / 2, area.y + std::max(0, (area.h - height) / 2), width,
             height};
    const int left = p.box.x + padding, inner = width - 2 * padding;
    const auto row = [&](int top) { return PixelRect{left, top, inner, rowHeight}; };
    int top = p.box.y + padding;
    p.title = row(top);
    top += rowHeight;
    p.header = row(top);
    top += rowHeight;
    // The mark columns are counted from the right. At the full 520 they take 180 of the inner 492,
    // and the switch gets the other 312.
    const int marks = left + inner - 3 * column;
    for (LevelRowLayout& level : p.levels) {
        level.row = row(top);
        level.onOff = {left, top, marks - left, rowHeight};
        level.lines = {marks, top, column, rowHeight};
        level.arcs = {marks + column, top, column, rowHeight};
        level.texts = {marks + 2 * column, top, column, rowHeight};
        top += rowHeight;
    }
    top += gap;
    const int button = scaledPixels(110, scale);
    p.close = {left + inner - button, top, button, rowHeight};
    return p;
}

void paintLevelsPanel(cairo_t* cr, const PixelRect& area, const LevelsShown& shown, double scale) {
    const LevelsPanelLayout p = layoutLevelsPanel(area, scale);
    paintPanelBox(cr, p.box, scale);
    useFont(cr, proportional, p.textSize * 1.08, true);
    setColour(cr, panelText);
    showIn(cr, p.title, p.title.x, "Levels");
    useFont(cr, proportional, p.textSize);
    setColour(cr, dimText);
    showIn(cr, p.title, p.title.x + 70 * scale,
           "click a level to switch it, a mark to make it current");
    // The heads take their columns from the first level's row, so they stay above the marks and
    // counts at any size.
    const LevelRowLayout& first = p.levels[0];
    const double countRight = first.onOff.x + first.onOff.w - 8 * scale;
    const double nameX = first.onOff.x + first.onOff.h + 40 * scale;
    showIn(cr, p.header, first.onOff.x, "On");
    showIn(cr, p.header, nameX, "Name");
    rightAligned(cr, p.header, countRight, "Entities");
    centred(cr, {first.lines.x, p.header.y, first.lines.w, p.header.h}, "Lines");
    centred(cr, {first.arcs.x, p.header.y, first.arcs.w, p.header.h}, "Arcs");
    centred(cr, {first.texts.x, p.header.y, first.texts.w, p.header.h}, "Texts");
    for (std::size_t i = 0; i < p.levels.size(); ++i) {
        const LevelRowLayout& l = p.levels[i];
        const int level = static_cast<int>(i) + 1;
        useFont(cr, proportional, p.textSize);
        checkBoxRow(cr, l.onOff, shown.on[i], std::to_string(level), scale);
        setColour(cr, shown.on[i] ? panelText : dimText);
        // A long name is cut short of the count.
        cairo_save(cr);
        // Names end 70 units before the count's right edge. In a very narrow panel that falls left
        // of nameX, and the width is held at zero.
        cairo_rectangle(cr, nameX, l.row.y, std::max(0.0, countRight - 70 * scale - nameX),
                        l.row.h);
        cairo_clip(cr);
        showIn(cr, l.row, nameX, utf8OfScreenText(shown.names[i]));
        // Lifts the clip, which would otherwise cut away the count and the marks of this row and
        // everything painted later.
        cairo_restore(cr);
        rightAligned(cr, l.row, countRight, std::to_string(shown.counts[i]));
        // Each kind has its own current level, so one row can carry all three filled marks or
        // none.
        currentMark(cr, l.lines, shown.lineLevel == level, scale);
        currentMark(cr, l.arcs, shown.arcLevel == level, scale);
        currentMark(cr, l.texts, shown.textLevel == level, scale);
    }
    fillRect(cr, p.close, accent);
    setColour(cr, panelText);
    useFont(cr, proportional, p.textSize);
    centred(cr, p.close, "Close (Esc)");
}

} // namespace quelmar
