#pragma once
// What the window's panels paint with: their colours, fonts, boxes and texts.

#include "platform/window/pen_style.h"
#include "platform/window/screen_layout.h"

#include <cairo.h>

#include <string>

namespace quelmar {

inline constexpr Rgb panelText{0.86, 0.87, 0.89};
inline constexpr Rgb dimText{0.45, 0.47, 0.52};
inline constexpr Rgb accent{0.24, 0.40, 0.66};
inline constexpr Rgb runningMark{0.97, 0.90, 0.22};
inline constexpr Rgb panelBoxBackground{0.12, 0.13, 0.17};
inline constexpr const char* proportional = "DejaVu Sans";

void setColour(cairo_t* cr, const Rgb& c);
void fillRect(cairo_t* cr, const PixelRect& r, const Rgb& c);
void useFont(cairo_t* cr, const char* family, double size, bool bold = false);
// UTF-8 text with its base line placed so that it sits in the middle of `r`.
void showIn(cairo_t* cr, const PixelRect& r, double x, const std::string& utf8);
// A check box at the left of `row`, ticked or not, and its label beside it.
void checkBoxRow(cairo_t* cr, const PixelRect& row, bool ticked, const std::string& label);
// A panel's box over the drawing: its shadow, its background and its border.
void paintPanelBox(cairo_t* cr, const PixelRect& box, const Rgb& background = panelBoxBackground);

} // namespace quelmar
