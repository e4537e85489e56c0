#pragma once
// What the window's panels share in painting: their colours and fonts, filled
// boxes, texts set in the middle of a row, and the check box of a row.

#include "platform/window/pen_style.h"
#include "platform/window/screen_layout.h"

#include <cairo.h>

#include <string>

namespace quelmar {

inline constexpr Rgb panelText{0.86, 0.87, 0.89};
inline constexpr Rgb dimText{0.45, 0.47, 0.52};
inline constexpr Rgb accent{0.24, 0.40, 0.66};
inline constexpr Rgb runningMark{0.97, 0.90, 0.22};
inline constexpr Rgb overlayBackground{0.12, 0.13, 0.17};
inline constexpr const char* monospace = "DejaVu Sans Mono";
inline constexpr const char* proportional = "DejaVu Sans";

void setColour(cairo_t* cr, const Rgb& c);
void fillRect(cairo_t* cr, const PixelRect& r, const Rgb& c);
void useFont(cairo_t* cr, const char* family, double size, bool bold = false);
// UTF-8 text with its base line placed so that it sits in the middle of `r`.
void showIn(cairo_t* cr, const PixelRect& r, double x, const std::string& utf8);
// A panel's box over the drawing: its shadow, its face and its edge, whose
// width follows the interface scale.
void paintPanelBox(cairo_t* cr, const PixelRect& box, double scale = 1,
                   const Rgb& background = overlayBackground);
// A check box at the left of `row`, ticked or not, and its label beside it.
void checkBoxRow(cairo_t* cr, const PixelRect& row, bool ticked, const std::string& label,
                 double scale = 1);

} // namespace quelmar
