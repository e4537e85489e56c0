#pragma once
// Where the parts of the window lie: the drawing on the left, the command menu
// on the right, and below the drawing the prompt line, the status line and
// the function-key bar. The message box and the yes/no question sit in the
// middle of the drawing. Painting and the pointer's hit tests both use these.

#include "state/snap_set.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quelmar {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct ScreenLayout {
    PixelRect drawing, menuPanel, promptLine, statusLine, functionBar;
    int menuTop = 0; // the first entry's top
    int menuEntryHeight = 0;
    int menuRows = 1; // entries a column; a menu too long for one column takes more
    int menuColumns = 1;
    double textSize = 0; // of the prompt, status and menu texts
    // The interface scale: 1 for a display of 96 dots an inch, 2 for twice
    // that; sizes, texts and panel lines follow it.
    double scale = 1;

    PixelRect menuEntry(std::size_t index) const;
    PixelRect functionSlot(int slot) const; // 0 for F1 .. 9 for F10
    std::optional<std::size_t> menuEntryAt(int x, int y, std::size_t entries) const;
    std::optional<int> functionSlotAt(int x, int y) const;
};

// A size in pixels at the interface scale, rounded to whole pixels.
int scaledPixels(double size, double scale);

// The scale a panel is drawn at: the interface scale, or less where the room
// is too small for the panel's `needAtOne` pixels at it; never below 1.
double fittingScale(double interfaceScale, double room, double needAtOne);

// The command menu's entries share its height, each at most a comfortable line;
// a menu whose entries would be too small to read in one column takes more
// columns, side by side.
ScreenLayout layoutScreen(int width, int height, std::size_t menuEntries, double scale = 1);

// The prompt line's text size for a text of `columns` characters: as large
// as the interface scale makes it where the line holds the text, else only
// as much smaller as the text needs, and never smaller than 80 columns need.
double promptTextSize(const ScreenLayout& layout, std::size_t columns);

// The message box or question: the text broken into lines, its box, and for a
// question the two buttons, or three with Cancel.
struct DialogLayout {
    std::vector<std::string> lines;
    PixelRect box, yes, no, cancel;
    double textSize = 0;
    int lineHeight = 0, padding = 0; // of the text's lines, and around them
    // The interface scale, or less where the drawing is too narrow for the
    // box at it; never below 1.
    double scale = 1;
};

DialogLayout layoutDialog(const PixelRect& area, const std::string& message, bool question,
                          bool withCancel = false, double scale = 1);

// The Snaps panel in the middle of the drawing: a row a snap in the letters'
// order, the running snap's switch below them, and the button that closes it.
// Each row is clicked anywhere along it.
struct SnapsPanelLayout {
    PixelRect box, title;
    std::array<PixelRect, snapLetters.size()> snaps;
    PixelRect onOff, close;
};

SnapsPanelLayout layoutSnapsPanel(const PixelRect& area, double scale = 1);

} // namespace quelmar
