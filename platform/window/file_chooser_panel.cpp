/*
 * Works out the rectangles of the file chooser's box and paints it from back to front. The layout
 * depends only on the area and the scale, so it is computed afresh for each painting, and a hit
 * test given the same two values finds the same rectangles. Font and colour are state of the Cairo
 * context: widthOf() measures in the font set last, so each measurement has to follow the
 * useFont() of the text it is for.
 */
#include "platform/window/file_chooser_panel.h"

#include "platform/window/panel_paint.h"

#include <algorithm>

namespace quelmar {

namespace {
constexpr Rgb panelFill{0.12, 0.13, 0.17};
constexpr Rgb fieldFill{0.06, 0.07, 0.09};
constexpr Rgb folderText{0.97, 0.90, 0.22};
constexpr int padding = 14, lineHeight = 26;
// The box's width at the scale of 1 that leaves the names a column beside the
// sizes and dates; a narrower drawing takes a smaller scale, down to 1.
constexpr int narrowestBox = 470, areaMargin = 40;

void frameRect(cairo_t* cr, const PixelRect& r, const Rgb& c, double width) {
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1);
    cairo_stroke(cr);
}

double widthOf(cairo_t* cr, const std::string& utf8) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    // The advance rather than the inked width, so that trailing spaces count and the cursor stands
    // after them.
    return e.x_advance;
}
} // namespace

// Takes a row on view, not an index into the entries; the list's top() is the difference between
// them.
PixelRect FileChooserLayout::row(std::size_t shownRow) const {
    return {listing.x, listing.y + static_cast<int>(shownRow) * rowHeight, listing.w, rowHeight};
}

std::optional<std::size_t> FileChooserLayout::rowAt(int x, int y) const {
    // Tested before dividing, since a point just above the listing would otherwise round toward
    // zero and give row 0.
    if (!listing.contains(x, y)) {
        return std::nullopt;
    }
    const auto shownRow = static_cast<std::size_t>((y - listing.y) / rowHeight);
    // The layout does not know how many entries there are, so a row below the last one is returned
    // too and the caller must check it.
    return shownRow < rows ? std::optional<std::size_t>(shownRow) : std::nullopt;
}

FileChooserLayout layoutFileChooser(const PixelRect& area, double interfaceScale) {
    FileChooserLayout l;
    const double scale = fittingScale(interfaceScale, area.w, narrowestBox + areaMargin);
    l.scale = scale;
    const auto scaled = [scale](double size) { return scaledPixels(size, scale); };
    const int pad = scaled(padding), line = scaled(lineHeight), gap = scaled(8);
    // The member starts at its unscaled default and is scaled in place, so this has to happen once
    // and before any rectangle uses it.
    l.rowHeight = scaled(l.rowHeight);
    // At a scale of 1 an area 1000 wide gives a box of 780, and one 600 wide a box of 560.
    const int w = std::min(area.w - scaled(areaMargin), scaled(780)),
              h = area.h - scaled(areaMargin);
    l.box = {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
    const int inner = l.box.x + pad, innerWidth = w - 2 * pad;
    int y = l.box.y + pad;
    l.title = {inner, y, innerWidth, line};
    y += line;
    l.folder = {inner, y, innerWidth, l.rowHeight};
    y += l.rowHeight + scaled(6);
    l.header = {inner, y, innerWidth, l.rowHeight};
    y += l.rowHeight;
    // From here the places are counted up from the bottom edge: the buttons, then the name field.
    // The listing gets what is left between.
    const int buttonsTop = l.box.y + h - pad - line;
    const int nameTop = buttonsTop - gap - line;
    // For an area 600 high at scale 1, y is 110 and nameTop 506 from the area's top, which leaves
    // 388 pixels, or 17 rows of 22. The listing's height is then cut to whole rows. At least one
    // row is kept, however low the area.
    l.rows = static_cast<std::size_t>(std::max(1, (nameTop - gap - y) / l.rowHeight));
    l.listing = {inner, y, innerWidth, static_cast<int>(l.rows) * l.rowHeight};
    l.name = {inner, nameTop, innerWidth, line};
    const int buttonWidth = scaled(110);
    l.cancel = {inner + innerWidth - buttonWidth, buttonsTop, buttonWidth, line};
    l.take = {l.cancel.x - scaled(12) - buttonWidth, buttonsTop, buttonWidth, line};
    // Both are offsets from the box's left edge, not from the listing's. Sizes end 20 units before
    // the dates begin.
    l.sizeRight = w - pad - scaled(170);
    l.dateLeft = w - pad - scaled(150);
    return l;
}

void paintFileChooser(cairo_t* cr, const PixelRect& area, const FileChooserScreen& chooser,
                      double interfaceScale) {
    const FileChooserLayout l = layoutFileChooser(area, interfaceScale);
    const double scale = l.scale;
    const auto scaled = [scale](double size) { return scaledPixels(size, scale); };
    const int shadow = scaled(4);
    fillRect(cr, {l.box.x + shadow, l.box.y + shadow, l.box.w, l.box.h}, {0.02, 0.02, 0.03});
    fillRect(cr, l.box, panelFill);
    frameRect(cr, l.box, accent, 2 * scale);

    useFont(cr, proportional, 15 * scale, true);
    setColour(cr, panelText);
    showIn(cr, l.title, l.title.x, chooser.title);
    // Measured while the title's bold font is still set; the hint's smaller font follows.
    const double titleWidth = widthOf(cr, chooser.title);
    useFont(cr, proportional, 12 * scale);
    setColour(cr, dimText);
    // The keys' hint gives way to the title in a narrow panel: F1 lists them too.
    const std::string hint = "double click or Enter: open   Backspace: up   Esc: cancel";
    if (const double hintWidth = widthOf(cr, hint);
        titleWidth + 16 * scale + hintWidth <= l.title.w) {
        showIn(cr, l.title, l.title.x + l.title.w - hintWidth, hint);
    }

    useFont(cr, monospace, 13 * scale, true);
    setColour(cr, folderText);
    // dosFolder() returns a new string, and the reference keeps it alive to the end of this
    // function.
    const std::string& dos = chooser.list.dosFolder();
    showIn(cr, l.folder, l.folder.x, dos.empty() ? "(the drives)" : dos);
    // After a failed move the listing is still the old folder's, so its path stays and the reason
    // appears beside it.
    if (!chooser.list.problem().empty()) {
        setColour(cr, dimText);
        showIn(cr, l.folder, l.folder.x + 360 * scale, chooser.list.problem());
    }

    useFont(cr, proportional, 12 * scale, true);
    setColour(cr, dimText);
    const double rowInset = 4 * scale;
    showIn(cr, l.header, l.header.x + rowInset, "Name");
    showIn(cr, l.header, l.box.x + l.sizeRight - widthOf(cr, "Size"), "Size");
    showIn(cr, l.header, l.box.x + l.dateLeft, "Date");

    fillRect(cr, l.listing, fieldFill);
    useFont(cr, monospace, 13 * scale);
    const auto& entries = chooser.list.entries();
    const auto selected = chooser.list.selected();
    // Stops at the rows that fit or at the end of the entries, whichever comes first.
    for (std::size_t r = 0; r < l.rows && chooser.list.top() + r < entries.size(); ++r) {
        const std::size_t index = chooser.list.top() + r;
        const ChooserEntry& e = entries[index];
        const PixelRect row = l.row(r);
        // An empty selection equals no index, so nothing is highlighted then.
        if (selected == index) {
            fillRect(cr, row, chooser.listFocus ? accent : Rgb{0.22, 0.24, 0.30});
        }
        const bool isFile = e.kind == ChooserEntry::Kind::file;
        setColour(cr, isFile ? panelText : folderText);
        showIn(cr, row, row.x + rowInset, isFile ? e.name : e.name + "\\");
        if (isFile) {
            const std::string size = sizeText(e.size);
            setColour(cr, panelText);
            showIn(cr, row, l.box.x + l.sizeRight - widthOf(cr, size), size);
            showIn(cr, row, l.box.x + l.dateLeft, dateText(e.written));
        }
    }
    // Painted after the rows, whose highlight would otherwise cover its sides.
    frameRect(cr, l.listing, chooser.listFocus ? accent : dimText, scale);
    if (entries.size() > l.rows) {
        // Where the rows shown are in the whole listing.
        const double whole = static_cast<double>(entries.size()), height = l.listing.h;
        // With 100 entries, 17 rows in 374 pixels and top() at 50, the bar starts 187 pixels down
        // and is 63 high. A very long listing still gets a bar of 8 units.
        const int barTop =
            l.listing.y +
            static_cast<int>(height * static_cast<double>(chooser.list.top()) / whole);
        const int barHeight =
            std::max(scaled(8), static_cast<int>(height * static_cast<double>(l.rows) / whole));
        fillRect(cr, {l.listing.x + l.listing.w - scaled(6), barTop, scaled(5), barHeight},
                 dimText);
    }

    useFont(cr, proportional, 13 * scale);
    setColour(cr, panelText);
    showIn(cr, l.name, l.name.x, chooser.name.prompt);
    // The field begins where the prompt ends, so a longer prompt makes it narrower.
    const int fieldLeft = l.name.x + static_cast<int>(widthOf(cr, chooser.name.prompt)) + scaled(8);
    const PixelRect field{fieldLeft, l.name.y, l.name.x + l.name.w - fieldLeft, l.name.h};
    fillRect(cr, field, fieldFill);
    frameRect(cr, field, chooser.listFocus ? dimText : accent, scale);
    useFont(cr, monospace, 13 * scale);
    const std::string& line = chooser.name.line;
    const double textLeft = field.x + 6 * scale;
    const int fieldInset = scaled(4);
    // The selection runs from the start of the line. Its fill goes under the text, and the extra
    // pixel makes up for the fraction lost in rounding down.
    if (chooser.name.selected > 0) {
        const double selectedWidth = widthOf(cr, line.substr(0, chooser.name.selected));
        fillRect(cr,
                 {static_cast<int>(textLeft), field.y + fieldInset,
                  static_cast<int>(selectedWidth) + 1, field.h - 2 * fieldInset},
                 accent);
    }
    setColour(cr, panelText);
    showIn(cr, field, textLeft, line);
    // The cursor shows only while the name field takes the keys, as does the field's accent frame.
    if (!chooser.listFocus) {
        const double cursorX = textLeft + widthOf(cr, line.substr(0, chooser.name.cursor));
        cairo_set_line_width(cr, 1.5 * scale);
        cairo_move_to(cr, cursorX + 0.5, field.y + fieldInset);
        cairo_line_to(cr, cursorX + 0.5, field.y + field.h - fieldInset);
        cairo_stroke(cr);
    }

    useFont(cr, proportional, 13 * scale);
    for (const auto& [button, label] : {std::pair{l.take, chooser.takeLabel + " (Enter)"},
                                        std::pair{l.cancel, std::string("Cancel (Esc)")}}) {
        fillRect(cr, button, accent);
        setColour(cr, panelText);
        // The label is measured in the font set before the loop and centred by its width.
        showIn(cr, button, button.x + (button.w - widthOf(cr, label)) / 2, label);
    }
}

} // namespace quelmar
