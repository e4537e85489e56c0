/*
 * Paints the window's panels, dialogs and overlays with Cairo from state that the caller passes
 * in, and keeps nothing between calls. Rectangles come from the layout functions, and colours,
 * fonts and text placing from shared helpers. Later painting covers earlier, so backgrounds come
 * first and marks and texts follow. Measured widths hold only for the font set on the context at
 * that moment, which is why fonts are set before measuring and set again before text of another
 * size or weight is shown.
 */
#include "platform/window/screen_painter.h"

#include "library/library.h"

#include "platform/window/panel_paint.h"
#include "platform/window/pen_style.h"
#include "platform/window/screen_text.h"
#include "state/snap_set.h"

#include <algorithm>
#include <utility>

namespace quelmar {

namespace {
constexpr Rgb noteBackground{0.55, 0.16, 0.12};
constexpr Rgb keyText{0.62, 0.78, 1.0};
constexpr Rgb noteText{1.0, 0.95, 0.85};
// The bar's text is cut into cells of this many characters, one for a key, so the tenth key's
// label starts at character 72.
constexpr int slotWidth = 8;

// A program's text, in the PC's code page.
void showScreenTextIn(cairo_t* cr, const PixelRect& r, double x, const std::string& characters) {
    showIn(cr, r, x, utf8OfScreenText(characters));
}

// The width of one letter stands for all of them, which holds only while a monospace font is set;
// call it after useFont.
double advanceOf(cairo_t* cr) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, "M", &e);
    return e.x_advance;
}

} // namespace

// Slot 2 takes characters 16 to 23. A bar that ends before the slot gives an empty label, and one
// that ends within it gives the shorter rest.
std::string functionLabel(const std::string& bar, int slot) {
    const auto start = static_cast<std::size_t>(slot * slotWidth);
    if (start >= bar.size()) {
        return {};
    }
    std::string label = withoutBlanksAround(bar.substr(start, slotWidth));
    // "1.OPT" shows as OPT: the key's number is on the button already.
    const auto point = label.find('.');
    // Only a point in the first or second place is taken as the end of a key's number; a label
    // such as "SET.UP" stays whole.
    if (point != std::string::npos && point <= 1) {
        label = withoutBlanksAround(label.substr(point + 1));
    }
    return label;
}

// A running edit takes the line over and the plain prompt is not looked at. Without either, the
// line is left in the panel's background.
void paintPromptLine(cairo_t* cr, const ScreenLayout& layout, const ScreenTexts& texts) {
    const PixelRect& r = layout.promptLine;
    fillRect(cr, r, panelBackground);
    if (texts.edit) {
        const PromptEdit& e = *texts.edit;
        // The prompt, a blank, the field and the caret past its end.
        useFont(cr, monospace, promptTextSize(layout, e.prompt.size() + e.line.size() + 2));
        const double advance = advanceOf(cr);
        fillRect(cr, r, textColour(1));
        setColour(cr, textColour(15));
        showScreenTextIn(cr, r, r.x + 4, e.prompt);
        // Places on the line are counted in whole characters: after a prompt of 12 the field
        // starts 13 advances past the margin of 4 pixels.
        const double fieldX = r.x + 4 + advance * static_cast<double>(e.prompt.size() + 1);
        const double fieldW =
            advance * static_cast<double>(std::max<std::size_t>(e.line.size(), 1));
        cairo_set_source_rgb(cr, 0, 0, 0);
        // One advance more than the text gives the caret a column when it stands past the last
        // character, so an empty field is two columns wide.
        cairo_rectangle(cr, fieldX, r.y + 2, fieldW + advance, r.h - 4);
        cairo_fill(cr);
        // A selected value shows dark on the field's text colour, as selections do.
        const std::size_t selected = std::min(e.selected, e.line.size());
        if (selected > 0) {
            setColour(cr, textColour(14));
            cairo_rectangle(cr, fieldX, r.y + 2, advance * static_cast<double>(selected), r.h - 4);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            showScreenTextIn(cr, r, fieldX, e.line.substr(0, selected));
        }
        // The rest of the line follows the selection: the whole line when nothing is selected, an
        // empty text when all is. The selection was cut to the line's length above because substr
        // throws for a start beyond the end.
        setColour(cr, textColour(14));
        showScreenTextIn(cr, r, fieldX + advance * static_cast<double>(selected),
                         e.line.substr(selected));
        // The caret stands at the left edge of the character it is before; a cursor equal to the
        // line's length falls in the extra column.
        const double caretX = fieldX + advance * static_cast<double>(e.cursor);
        cairo_rectangle(cr, caretX, r.y + 3, 2 * layout.scale, r.h - 6);
        cairo_fill(cr);
        return;
    }
    // Leaving here for a blank prompt also means that the search for the last character that is
    // not blank, below, finds one.
    if (texts.prompt.find_first_not_of(' ') == std::string::npos) {
        return;
    }
    // Blanks at the end are not counted, so a prompt padded with them is not made smaller for
    // their sake.
    useFont(cr, monospace, promptTextSize(layout, texts.prompt.find_last_not_of(' ') + 1));
    fillRect(cr, r, textColour(texts.promptBackground));
    setColour(cr, textColour(texts.promptColour));
    showScreenTextIn(cr, r, r.x + 4, texts.prompt);
}

// Progress takes the whole line. Otherwise a note, or else the coordinate fields, stands at the
// left, and the cursor's position and the running snap keep the right end.
void paintStatusLine(cairo_t* cr, const ScreenLayout& layout, const ScreenTexts& texts) {
    const PixelRect& r = layout.statusLine;
    const double gap = 16 * layout.scale;
    fillRect(cr, r, panelBackground);
    useFont(cr, monospace, layout.textSize);
    if (texts.progress) {
        const ProgressBarShape shape = progressBarShape(layout, texts.progress->done);
        fillRect(cr, shape.bar, progressTrough);
        fillRect(cr, {shape.bar.x, shape.bar.y, shape.filledWidth, shape.bar.h}, progressFill);
        // The text shrinks to the room beside the bar, as the fields do; the
        // glyphs' hinting keeps a smaller size from being narrower in
        // proportion, so it is measured again.
        const double textX = shape.bar.x + shape.bar.w + 10 * layout.scale,
                     room = r.x + r.w - textX - 4 * layout.scale;
        double size = layout.textSize;
        // Text 300 wide in 200 of room takes size 15 to 9.8, the last 2 percent being a margin,
        // and is then measured again. The size stops at half the layout's, which also covers a
        // room of zero or less.
        for (int tries = 0; tries < 4; ++tries) {
            useFont(cr, proportional, size);
            cairo_text_extents_t extents;
            cairo_text_extents(cr, texts.progress->text.c_str(), &extents);
            if (extents.x_advance <= room || size <= layout.textSize / 2) {
                break;
            }
            size = std::max(layout.textSize / 2, size * room / extents.x_advance * 0.98);
        }
        // Text at the smallest size may still be too long, so it is clipped to the line; the
        // restore takes the clip off again for later painting.
        cairo_save(cr);
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        cairo_clip(cr);
        setColour(cr, panelText);
        showIn(cr, r, textX, texts.progress->text);
        cairo_restore(cr);
        return;
    }
    // At the right end the cursor's position, then the running snap; where the
    // line is too short for all, the fields' text shrinks to leave them room.
    const auto widthOf = [cr](const std::string& utf8) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, utf8.c_str(), &extents);
        return extents.x_advance;
    };
    // A width of 0 means that the item is not shown; otherwise it includes one gap, split between
    // its two sides when painted.
    double snapWidth = 0, positionWidth = 0;
    if (!texts.runningSnap.empty()) {
        // Measured in the same smaller bold font it is painted in below, or the room kept for it
        // would not match.
        useFont(cr, proportional, layout.textSize * 0.9, true);
        snapWidth = widthOf(texts.runningSnap) + gap;
    }
    useFont(cr, monospace, layout.textSize);
    if (!texts.cursorPosition.empty()) {
        positionWidth = widthOf(texts.cursorPosition) + gap;
    }
    const double rightWidth = snapWidth + positionWidth;
    if (!texts.note.empty()) {
        fillRect(cr, {r.x, r.y, std::max(0, r.w - static_cast<int>(rightWidth)), r.h},
                 noteBackground);
        setColour(cr, noteText);
        showIn(cr, r, r.x + 4, texts.note);
    } else {
        // The fields come named and padded: "Xd=" and ten characters each.
        const std::string fields = texts.coordinates[0] + texts.coordinates[1] +
                                   texts.coordinates[2] + texts.coordinates[3] + texts.length +
                                   texts.angle;
        const double fieldsWidth = widthOf(utf8OfScreenText(fields)) + 8;
        // Fields 800 wide beside 200 on a line of 700 have 500 left, so their size is multiplied
        // by 0.625. It does not go below half, and what then runs over is covered by the fill
        // below.
        if (fieldsWidth + rightWidth > r.w) {
            useFont(cr, monospace,
                    layout.textSize * std::max(0.5, (r.w - rightWidth) / fieldsWidth));
        }
        setColour(cr, panelText);
        showScreenTextIn(cr, r, r.x + 4, fields);
    }
    if (rightWidth > 0) {
        // Over the end of a note too long to leave them room.
        fillRect(cr,
                 {r.x + r.w - static_cast<int>(rightWidth), r.y, static_cast<int>(rightWidth), r.h},
                 panelBackground);
    }
    if (positionWidth > 0) {
        useFont(cr, monospace, layout.textSize);
        setColour(cr, panelText);
        // The position comes first from the left, so it is placed by both widths together; the
        // snap after it is placed by its own alone.
        showIn(cr, r, r.x + r.w - rightWidth + gap / 2, texts.cursorPosition);
    }
    if (snapWidth > 0) {
        useFont(cr, proportional, layout.textSize * 0.9, true);
        setColour(cr, runningMark);
        showIn(cr, r, r.x + r.w - snapWidth + gap / 2, texts.runningSnap);
    }
}

// An empty text, given when the switch is off or no snap is in the set, makes the status line keep
// no room for it.
std::string runningSnapStatus(const DraftingSettings& settings) {
    if (settings.runningSnapOn == 0 || settings.runningSnaps == 0) {
        return {};
    }
    return "SNAP " + snapSetText(settings.runningSnaps);
}

void paintFunctionBar(cairo_t* cr, const ScreenLayout& layout, const ScreenTexts& texts) {
    fillRect(cr, layout.functionBar, panelBackground);
    if (texts.menuBar.empty()) {
        return;
    }
    useFont(cr, proportional, layout.textSize * 0.9);
    for (int slot = 0; slot < 10; ++slot) {
        const PixelRect s = layout.functionSlot(slot);
        const std::string label = functionLabel(texts.menuBar, slot);
        const PixelRect button{s.x + 2, s.y + 2, s.w - 4, s.h - 4};
        // A key without a label is filled in the panel's background and so shows no button, though
        // its name is still written.
        fillRect(cr, button, label.empty() ? panelBackground : Rgb{0.20, 0.22, 0.27});
        setColour(cr, dimText);
        showIn(cr, button, button.x + 4, "F" + std::to_string(slot + 1));
        setColour(cr, panelText);
        showScreenTextIn(cr, button, button.x + 4 + layout.textSize * 1.9, label);
    }
}

// `running` is the index of the entry whose command runs; when it holds none, no entry gets the
// mark at its left. `focused` changes only the title's words and colour.
void paintCommandMenu(cairo_t* cr, const ScreenLayout& layout, const CommandMenu& menu,
                      std::optional<std::size_t> running, bool focused) {
    const PixelRect& r = layout.menuPanel;
    fillRect(cr, r, panelBackground);
    const double scale = layout.scale;
    const int margin = scaledPixels(10, scale);
    useFont(cr, proportional, 14 * scale, true);
    setColour(cr, focused ? runningMark : panelText);
    showIn(cr,
           {r.x + margin, scaledPixels(4, scale), r.w - 2 * margin,
            layout.menuTop - scaledPixels(8, scale)},
           r.x + margin, focused ? "Commands (arrows, Enter)" : "Commands (F12)");
    // In a crowded menu the text follows the entry's height: entries of 16 pixels at scale 1 get
    // size 9.6 instead of 14.
    useFont(cr, proportional, std::min(14 * scale, layout.menuEntryHeight * 0.6));
    for (std::size_t i = 0; i < menu.size(); ++i) {
        const PixelRect e = layout.menuEntry(i);
        // The highlight fills the whole entry, so it has to come before the running mark, the
        // parting line and the texts.
        if (menu.highlighted() == i) {
            fillRect(cr, e, accent);
        }
        if (running == i) {
            const int inset = scaledPixels(3, scale);
            fillRect(cr, {e.x, e.y + inset, 2 * inset, e.h - 2 * inset}, runningMark);
        }
        const CommandEntry& entry = menu.entry(i);
        // A line parts the commands from the host's actions.
        if (i > 0 && entry.action != HostAction::none &&
            menu.entry(i - 1).action == HostAction::none) {
            setColour(cr, dimText);
            cairo_rectangle(cr, e.x, e.y, e.w, std::max(1, scaledPixels(1, scale)));
            cairo_fill(cr);
        }
        setColour(cr, menu.enabled(i) ? panelText : dimText);
        showIn(cr, e, e.x + 12, entry.label);
        // An entry without a key has an empty string here, not a null pointer, as the first
        // character is read. The key's text is measured so that it ends 8 pixels before the
        // entry's right edge.
        if (*entry.key != '\0') {
            cairo_text_extents_t extents;
            cairo_text_extents(cr, entry.key, &extents);
            setColour(cr, dimText);
            showIn(cr, e, e.x + e.w - 8 - extents.x_advance, entry.key);
        }
    }
}

// Rows and columns count from 1. Only written cells are painted, each on a dark, partly
// transparent box, so what lies under the window shows through elsewhere.
void paintTextWindow(cairo_t* cr, const PixelRect& area, const TextWindow& window) {
    const double cellW = static_cast<double>(area.w) / TextWindow::columns;
    const double cellH = static_cast<double>(area.h) / TextWindow::rows;
    // Held by both sides of the cell, so that a character fits its height and width: a cell of 10
    // by 20 gives 16 from the height and about 16.1 from the width.
    useFont(cr, monospace, std::min(cellH * 0.8, cellW / 0.62));
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    for (int row = 1; row <= TextWindow::rows; ++row) {
        for (int column = 1; column <= TextWindow::columns; ++column) {
            const TextCell& c = window.cell(row, column);
            if (!c.written) {
                continue;
            }
            const double x = area.x + (column - 1) * cellW, y = area.y + (row - 1) * cellH;
            cairo_set_source_rgba(cr, 0, 0, 0, 0.75);
            // Cell sizes are seldom whole pixels; the extra half pixel makes neighbouring boxes
            // overlap instead of leaving a thin line between them.
            cairo_rectangle(cr, x, y, cellW + 0.5, cellH + 0.5);
            cairo_fill(cr);
            const Rgb colour = textColour(c.colour);
            cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
            // Puts the baseline where the font's full height is centred: in a cell 20 high with
            // ascent 15 and descent 4 it lies 15.5 down, leaving half a pixel above and below.
            cairo_move_to(cr, x, y + (cellH + font.ascent - font.descent) / 2);
            cairo_show_text(cr, utf8OfScreenText(std::string(1, c.character)).c_str());
        }
    }
}

// The layout is worked out here at each painting, so a hit test on the buttons must call
// layoutDialog with the same area, text, kind and scale to get the same rectangles.
void paintDialog(cairo_t* cr, const PixelRect& area, const Dialog& dialog, double scale) {
    const bool withCancel = dialog.kind == DialogKind::questionWithCancel;
    const DialogLayout d =
        layoutDialog(area, dialog.text, dialog.kind != DialogKind::message, withCancel, scale);
    // From here on the layout's scale counts, not the one passed in, as it may have been lowered
    // to fit the box into the area.
    const int shadow = scaledPixels(4, d.scale);
    fillRect(cr, {d.box.x + shadow, d.box.y + shadow, d.box.w, d.box.h}, {0.02, 0.02, 0.03});
    fillRect(cr, d.box, {0.18, 0.20, 0.26});
    cairo_set_source_rgb(cr, accent.r, accent.g, accent.b);
    // A stroke lies half on each side of its path, so the path is moved in by half the width to
    // keep the edge within the box.
    const double edge = 2 * d.scale;
    cairo_set_line_width(cr, edge);
    cairo_rectangle(cr, d.box.x + edge / 2, d.box.y + edge / 2, d.box.w - edge, d.box.h - edge);
    cairo_stroke(cr);
    useFont(cr, monospace, d.textSize);
    setColour(cr, panelText);
    for (std::size_t i = 0; i < d.lines.size(); ++i) {
        showScreenTextIn(cr,
                         {d.box.x, d.box.y + d.padding + static_cast<int>(i) * d.lineHeight,
                          d.box.w, d.lineHeight},
                         d.box.x + d.padding, d.lines[i]);
    }
    useFont(cr, proportional, d.textSize * 0.9);
    if (dialog.kind != DialogKind::message) {
        std::vector<std::pair<PixelRect, const char*>> buttons = {{d.yes, "Yes (Y)"},
                                                                  {d.no, "No (N)"}};
        if (withCancel) {
            buttons.emplace_back(d.cancel, "Cancel (Esc)");
        }
        for (const auto& [button, label] : buttons) {
            fillRect(cr, button, accent);
            setColour(cr, panelText);
            showIn(cr, button, button.x + 14 * d.scale, label);
        }
        return;
    }
    setColour(cr, dimText);
    // The hint takes the row where a question has its buttons, the same 8 scaled pixels below the
    // text.
    const int hintTop = d.box.y + d.padding + static_cast<int>(d.lines.size()) * d.lineHeight +
                        scaledPixels(8, d.scale);
    showIn(cr, {d.box.x, hintTop, d.box.w, d.lineHeight}, d.box.x + d.padding,
           "Press a key or click to go on");
}

namespace {
// The widest key and the widest meaning of the table at the font size set.
std::pair<double, double> widestKeyAndMeaning(cairo_t* cr, std::span<const KeyHelp> keys) {
    // The two maxima may come from different rows, so together they are the room a column needs
    // for its keys and meanings to line up.
    double key = 0, meaning = 0;
    for (const KeyHelp& k : keys) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, k.keys, &e);
        key = std::max(key, e.x_advance);
        cairo_text_extents(cr, k.meaning, &e);
        meaning = std::max(meaning, e.x_advance);
    }
    return {key, meaning};
}
} // namespace

void paintKeysPanel(cairo_t* cr, const PixelRect& area, std::span<const KeyHelp> keys,
                    double scale) {
    const int padding = scaledPixels(16, scale);
    const double gap = 12 * scale, largest = 14 * scale;
    const PixelRect box{area.x + padding, area.y + padding, area.w - 2 * padding,
                        area.h - 2 * padding};
    fillRect(cr, box, overlayBackground);
    setColour(cr, accent);
    cairo_set_line_width(cr, 2 * scale);
    cairo_rectangle(cr, box.x + scale, box.y + scale, box.w - 2 * scale, box.h - 2 * scale);
    cairo_stroke(cr);
    // Rounded up, so that 31 rows split into 16 and 15. An empty table gives 0, but then the loop
    // that divides by it does not run.
    const std::size_t perColumn = (keys.size() + 1) / 2;
    // Two lines more than the rows leave space for the title, which takes one and a half.
    const double lineHeight =
        std::min(22 * scale, (box.h - 3.0 * padding) / static_cast<double>(perColumn + 2));
    const double columnWidth = (box.w - 2.0 * padding) / 2;
    // The largest text whose widest key and meaning fit a column side by side.
    useFont(cr, proportional, largest);
    const auto [keyWidth, meaningWidth] = widestKeyAndMeaning(cr, keys);
    // Widths are measured once at the largest size and taken to shrink in proportion: 400 pixels
    // of text in a column of 350 with gaps of 12 give 0.815, so size 14 becomes about 11.4.
    const double fit = (columnWidth - 2 * gap) / (keyWidth + meaningWidth);
    const double textSize = std::min({largest, lineHeight * 0.7, largest * fit});
    // The meanings start after the widest key as it is at the chosen size, hence the same
    // proportion.
    const double meaningOffset = keyWidth * textSize / largest + gap;
    const auto row = [&](double y) {
        return PixelRect{box.x, static_cast<int>(y), box.w, static_cast<int>(lineHeight)};
    };
    useFont(cr, proportional, textSize, true);
    setColour(cr, panelText);
    showIn(cr, row(box.y + padding), box.x + padding, "Keys");
    setColour(cr, dimText);
    useFont(cr, proportional, textSize);
    showIn(cr, row(box.y + padding), box.x + padding + columnWidth,
           "Press a key or click to go on");
    const double top = box.y + padding + 1.5 * lineHeight;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const double x = box.x + padding + static_cast<double>(i / perColumn) * columnWidth;
        const PixelRect line = row(top + static_cast<double>(i % perColumn) * lineHeight);
        // A row with an empty meaning is a heading: bold, in another colour, and with nothing
        // beside it.
        const bool heading = *keys[i].meaning == '\0';
        // Set anew for each row, as a heading's bold would otherwise carry over to the rows after
        // it.
        useFont(cr, proportional, textSize, heading);
        setColour(cr, heading ? runningMark : keyText);
        showIn(cr, line, x, keys[i].keys);
        if (!heading) {
            setColour(cr, panelText);
            showIn(cr, line, x + meaningOffset, keys[i].meaning);
        }
    }
}

void paintSnapsPanel(cairo_t* cr, const PixelRect& area, const DraftingSettings& settings,
                     double scale) {
    const SnapsPanelLayout p = layoutSnapsPanel(area, scale);
    paintPanelBox(cr, p.box, scale);
    useFont(cr, proportional, 14 * scale, true);
    setColour(cr, panelText);
    showIn(cr, p.title, p.title.x, "Snaps");
    useFont(cr, proportional, 13 * scale);
    setColour(cr, dimText);
    showIn(cr, p.title, p.title.x + 70 * scale, "click, or the snap's letter");
    for (std::size_t i = 0; i < snapLetters.size(); ++i) {
        // Bit i of the set belongs to the letter, the name and the row at index i, so the three
        // must keep one order; a set of 5 ticks the first and third rows.
        const bool inSet = (settings.runningSnaps & (1 << i)) != 0;
        checkBoxRow(cr, p.snaps[i], inSet,
                    std::string(1, snapLetters[i]) + "   " + std::string(snapNames[i]), scale);
    }
    // The switch is kept apart from the set, so snaps stay ticked while running snap is off.
    checkBoxRow(cr, p.onOff, settings.runningSnapOn != 0, "Q   running snap on", scale);
    fillRect(cr, p.close, accent);
    setColour(cr, panelText);
    showIn(cr, p.close, p.close.x + 14 * scale, "Close (Esc)");
}

} // namespace quelmar
