#pragma once
// The Levels panel over the drawing: a row a level, 1 to 15, with its switch,
// its name and the count of entities on it, and the marks of the levels
// current for lines, arcs and texts, each clicked to make that level current.

#include "library/level_entity_counts.h"
#include "platform/window/screen_layout.h"

#include <cairo.h>

#include <array>
#include <string>

namespace quelmar {

struct LevelRowLayout {
    PixelRect row;
    PixelRect onOff; // the check box, the number, the name and the count
    PixelRect lines, arcs, texts;
};

struct LevelsPanelLayout {
    PixelRect box, title, header;
    std::array<LevelRowLayout, levelCount> levels;
    PixelRect close;
    double textSize = 0;
};

// Rows shrink to fit a short drawing area.
LevelsPanelLayout layoutLevelsPanel(const PixelRect& area, double scale);

// What the panel shows, by level (element 0 for level 1).
struct LevelsShown {
    std::array<bool, levelCount> on{};
    std::array<std::string, levelCount> names; // in the display's code page
    LevelEntityCounts counts{};
    int lineLevel = 0, arcLevel = 0, textLevel = 0;
};

void paintLevelsPanel(cairo_t* cr, const PixelRect& area, const LevelsShown& shown, double scale);

} // namespace quelmar
