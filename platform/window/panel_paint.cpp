/*
 * Draws the shared pieces of a panel straight onto the caller's cairo context. The panel box and
 * the check box row are built from the small helpers for colour, filling and text, and they leave
 * their last colour and line width set on the context. The font is never chosen on the way, so
 * useFont must be called before anything that shows text.
 */
#include "platform/window/panel_paint.h"

#include <algorithm>

namespace quelmar {

void setColour(cairo_t* cr, const Rgb& c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void fillRect(cairo_t* cr, const PixelRect& r, const Rgb& c) {
    setColour(cr, c);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_fill(cr);
}

void useFont(cairo_t* cr, const char* family, double size, bool bold) {
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

void showIn(cairo_t* cr, const PixelRect& r, double x, const std::string& utf8) {
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // Centres the font's full height, not the ink of this text, so labels in equal rows line up.
    // With a row height of 20, ascent 12 and descent 4 the base line is 14 down, and the text
    // spans 2 to 18.
    const double baseline = r.y + (r.h + font.ascent - font.descent) / 2;
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, utf8.c_str());
}

void paintPanelBox(cairo_t* cr, const PixelRect& box, double scale, const Rgb& background) {
    // At least one pixel, as 4 * 0.2 would otherwise truncate to no shadow.
    const int shadow = std::max(1, static_cast<int>(4 * scale));
    fillRect(cr, {box.x + shadow, box.y + shadow, box.w, box.h}, {0.02, 0.02, 0.03});
    fillRect(cr, box, background);
    setColour(cr, accent);
    const double edge = 2 * scale;
    cairo_set_line_width(cr, edge);
    // A stroke straddles its path, so the path lies half the edge's width inside and the edge
    // stays within the box.
    cairo_rectangle(cr, box.x + edge / 2, box.y + edge / 2, box.w - edge, box.h - edge);
    cairo_stroke(cr);
}

void checkBoxRow(cairo_t* cr, const PixelRect& row, bool ticked, const std::string& label,
                 double scale) {
    const double inset = 5 * scale;
    const double side = row.h - 2 * inset;
    const double x = row.x + 2 * scale, y = row.y + inset;
    cairo_set_line_width(cr, 1.5 * scale);
    setColour(cr, panelText);
    cairo_rectangle(cr, x + 0.5, y + 0.5, side, side);
    cairo_stroke(cr);
    if (ticked) {
        setColour(cr, runningMark);
        cairo_set_line_width(cr, 2.5 * scale);
        cairo_move_to(cr, x + side * 0.2, y + side * 0.55);
        cairo_line_to(cr, x + side * 0.45, y + side * 0.8);
        cairo_line_to(cr, x + side * 0.85, y + side * 0.2);
        cairo_stroke(cr);
    }
    // The tick may have left its own colour set.
    setColour(cr, panelText);
    showIn(cr, row, x + side + 12 * scale, label);
}

} // namespace quelmar
