#pragma once
// What the window's panels share when they paint: their colours, fonts, and
// the filled rectangle and the text set in a row.

#include "platform/window/pen_style.h"
#include "platform/window/screen_layout.h"

#include <cairo.h>

#include <string>

namespace quelmar {

inline constexpr Rgb panelText{0.86, 0.87, 0.89};
inline constexpr Rgb dimText{0.45, 0.47, 0.52};
inline constexpr Rgb accent{0.24, 0.40, 0.66};
inline constexpr const char* monospace = "DejaVu Sans Mono";
inline constexpr const char* proportional = "DejaVu Sans";

inline void setColour(cairo_t* cr, const Rgb& c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

inline void fillRect(cairo_t* cr, const PixelRect& r, const Rgb& c) {
    setColour(cr, c);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_fill(cr);
}

inline void useFont(cairo_t* cr, const char* family, double size, bool bold = false) {
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// UTF-8 text with its base line placed so that it sits in the middle of `r`.
inline void showIn(cairo_t* cr, const PixelRect& r, double x, const std::string& utf8) {
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    const double baseline = r.y + (r.h + font.ascent - font.descent) / 2;
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, utf8.c_str());
}

} // namespace quelmar
