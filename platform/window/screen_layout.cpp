/*
 * Works out in whole pixels where the window's panels, menu entries, function keys, dialogs and
 * Snaps panel lie, without painting or keeping anything. layoutScreen turns a window size, an
 * entry count and a scale into a ScreenLayout; its methods then derive menu entries and key slots
 * from those fields on demand. The hit tests ask the same rectangle methods that painting uses, so
 * a click lands on what is shown. Dialogs and the Snaps panel are laid out apart from it, centred
 * in the area they are given.
 */
#include "platform/window/screen_layout.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
constexpr int menuWidth = 230;
constexpr int menuColumnWidth = 180; // of a menu of more than one column
constexpr int lineHeight = 22;
constexpr int stripPadding = 6;
constexpr int menuTitleHeight = 34;
constexpr int entryHeight = 24;
constexpr int smallestEntryHeight = 16;
constexpr int menuBottomGap = 6;
constexpr double largestTextSize = 15;
constexpr double monospaceAdvance = 0.602; // of the font size
constexpr int promptColumns = 80;
constexpr int dialogPadding = 16;
constexpr int buttonWidth = 90;
} // namespace

int scaledPixels(double size, double scale) {
    return static_cast<int>(std::lround(size * scale));
}

// An interface scale of 2 with 400 pixels of room for a panel needing 250 gives 1.6. With only 200
// of room the result is 1, and the panel is then wider than its room.
double fittingScale(double interfaceScale, double room, double needAtOne) {
    return std::max(1.0, std::min(interfaceScale, room / needAtOne));
}

ScreenLayout layoutScreen(int width, int height, std::size_t menuEntries, double scale) {
    ScreenLayout l;
    l.scale = scale;
    const auto scaled = [scale](double size) { return scaledPixels(size, scale); };
    const int titleHeight = scaled(menuTitleHeight), bottomGap = scaled(menuBottomGap);
    const int smallestEntry = scaled(smallestEntryHeight), line = scaled(lineHeight);
    const int padding = scaled(stripPadding);
    // At least one entry, so that the columns and rows below, which are divisors, cannot be 0 for
    // an empty menu.
    const int entries = std::max(1, static_cast<int>(menuEntries));
    const int menuHeight = height - titleHeight - bottomGap;
    const int fittingRows = std::max(1, menuHeight / smallestEntry);
    // Both divisions round up: 50 entries where 30 rows fit take 2 columns, and these are then
    // evened out to 25 rows each.
    const int columns = (entries + fittingRows - 1) / fittingRows;
    l.menuColumns = columns;
    l.menuRows = (entries + columns - 1) / columns;
    const int menu = columns == 1 ? std::min(scaled(menuWidth), width / 3)
                                  : std::min(columns * scaled(menuColumnWidth), width / 2);
    const int strip = 3 * line + padding;
    const int drawingWidth = std::max(1, width - menu);
    const int drawingHeight = std::max(1, height - strip);
    l.drawing = {0, 0, drawingWidth, drawingHeight};
    l.menuPanel = {drawingWidth, 0, width - drawingWidth, height};
    // At scale 1 a window 600 high has a strip of 72: the drawing ends at 528, the lines start at
    // 531 and end at 597, with half the padding above and half below.
    const int stripTop = drawingHeight + padding / 2;
    l.promptLine = {0, stripTop, drawingWidth, line};
    l.statusLine = {0, stripTop + line, drawingWidth, line};
    l.functionBar = {0, stripTop + 2 * line, drawingWidth, line};
    l.menuTop = titleHeight;
    // The rows were chosen to fit at the smallest height, so the lower bound matters only where
    // not even one such row fits.
    l.menuEntryHeight = std::clamp(menuHeight / l.menuRows, smallestEntry, scaled(entryHeight));
    l.textSize =
        std::min(largestTextSize * scale, drawingWidth / (promptColumns * monospaceAdvance));
    return l;
}

// Entries run down a column before the next begins: with 25 rows, index 30 is row 5 of the second
// column.
PixelRect ScreenLayout::menuEntry(std::size_t index) const {
    const int column = static_cast<int>(index) / menuRows, row = static_cast<int>(index) % menuRows;
    const int columnWidth = menuPanel.w / menuColumns;
    return {menuPanel.x + column * columnWidth + 6, menuTop + row * menuEntryHeight,
            columnWidth - 12, menuEntryHeight};
}

// Multiplying before dividing spreads the remainder and makes neighbours share an edge: a bar 1003
// wide has slot 3 from 300 to 401, a pixel wider than slot 0.
PixelRect ScreenLayout::functionSlot(int slot) const {
    const int left = functionBar.x + functionBar.w * slot / 10;
    const int right = functionBar.x + functionBar.w * (slot + 1) / 10;
    return {left, functionBar.y, right - left, functionBar.h};
}

// `entries` must be the count the layout was made for; the blank places after the last entry and
// the gaps between columns hit nothing.
std::optional<std::size_t> ScreenLayout::menuEntryAt(int x, int y, std::size_t entries) const {
    for (std::size_t i = 0; i < entries; ++i) {
        if (menuEntry(i).contains(x, y)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> ScreenLayout::functionSlotAt(int x, int y) const {
    for (int slot = 0; slot < 10; ++slot) {
        if (functionSlot(slot).contains(x, y)) {
            return slot;
        }
    }
    return std::nullopt;
}

double promptTextSize(const ScreenLayout& layout, std::size_t columns) {
    const double fitting =
        layout.promptLine.w /
        (static_cast<double>(std::max<std::size_t>(columns, 1)) * monospaceAdvance);
    return std::max(layout.textSize, std::min(largestTextSize * layout.scale, fitting));
}

DialogLayout layoutDialog(const PixelRect& area, const std::string& message, bool question,
                          bool withCancel, double scale) {
    // The three buttons are as wide as "Cancel (Esc)" needs.
    constexpr int buttonGap = 20, wideButton = buttonWidth + 40, areaMargin = 40;
    const int narrowestAtOne =
        withCancel ? 3 * wideButton + 2 * buttonGap + 2 * dialogPadding : 200;
    DialogLayout d;
    d.scale = fittingScale(scale, area.w, narrowestAtOne + areaMargin);
    const auto scaled = [&d](double size) { return scaledPixels(size, d.scale); };
    d.textSize = largestTextSize * d.scale;
    d.lineHeight = scaled(lineHeight);
    d.padding = scaled(dialogPadding);
    // The narrowest width wins over the margin, so in a very small area the box can be wider than
    // the area.
    const int width =
        std::max(scaled(narrowestAtOne), std::min(area.w - scaled(areaMargin), scaled(640)));
    const auto columns = static_cast<std::size_t>(
        std::max(10.0, (width - 2 * d.padding) / (d.textSize * monospaceAdvance)));
    // Words go to the next line when they would pass the box's edge; a word
    // longer than a line is cut.
    std::string line;
    std::size_t at = 0;
    while (at < message.size()) {
        const std::size_t blank = message.find(' ', at);
        const std::string word =
            message.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        // Two blanks in a row give an empty word, which keeps the blank inside a line but adds
        // nothing at its start.
        at = blank == std::string::npos ? message.size() : blank + 1;
        if (!line.empty() && line.size() + 1 + word.size() > columns) {
            d.lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        // What remains after the cuts stays in `line`, so the next word can follow it: 150
        // characters at 67 columns leave 16.
        while (line.size() > columns) {
            d.lines.push_back(line.substr(0, columns));
            line.erase(0, columns);
        }
    }
    // An empty message still gets one empty line, which gives the box its height.
    if (!line.empty() || d.lines.empty()) {
        d.lines.push_back(line);
    }
    const int textHeight = static_cast<int>(d.lines.size()) * d.lineHeight;
    // The added line and 12 hold the row under the text: a gap of 8 and buttons a line and 4 high.
    const int height = textHeight + 2 * d.padding + d.lineHeight + scaled(12);
    d.box = {area.x + (area.w - width) / 2, area.y + (area.h - height) / 2, width, height};
    const int buttonTop = d.box.y + d.padding + textHeight + scaled(8);
    const int buttonHeight = d.lineHeight + scaled(4);
    // Buttons not set here stay empty rectangles, which contain no point, so a click cannot hit
    // them.
    if (question && withCancel) {
        const int middle = d.box.x + width / 2, wide = scaled(wideButton), gap = scaled(buttonGap);
        d.yes = {middle - wide / 2 - gap - wide, buttonTop, wide, buttonHeight};
        d.no = {middle - wide / 2, buttonTop, wide, buttonHeight};
        d.cancel = {middle + wide / 2 + gap, buttonTop, wide, buttonHeight};
    } else if (question) {
        const int button = scaled(buttonWidth), gap = scaled(10);
        d.yes = {d.box.x + width / 2 - button - gap, buttonTop, button, buttonHeight};
        d.no = {d.box.x + width / 2 + gap, buttonTop, button, buttonHeight};
    }
    return d;
}

SnapsPanelLayout layoutSnapsPanel(const PixelRect& area, double scale) {
    const auto scaled = [scale](double size) { return scaledPixels(size, scale); };
    const int rowHeight = scaled(26), width = scaled(340), padding = scaled(16), gap = scaled(8);
    const int button = scaled(buttonWidth);
    const int rows = static_cast<int>(snapLetters.size()) + 3; // title, switch, button
    const int height = 2 * padding + rows * rowHeight + 2 * gap;
    SnapsPanelLayout p;
    // Where the area is lower than the panel, the top stays at the area's top and the title
    // remains in view.
    p.box = {area.x + (area.w - width) / 2, area.y + std::max(0, (area.h - height) / 2), width,
             height};
    const auto row = [&](int top) {
        return PixelRect{p.box.x + padding, top, width - 2 * padding, rowHeight};
    };
    int top = p.box.y + padding;
    p.title = row(top);
    top += rowHeight;
    for (PixelRect& snap : p.snaps) {
        snap = row(top);
        top += rowHeight;
    }
    top += gap;
    p.onOff = row(top);
    top += rowHeight + gap;
    p.close = {p.box.x + width - padding - button, top, button, rowHeight};
    return p;
}

} // namespace quelmar
