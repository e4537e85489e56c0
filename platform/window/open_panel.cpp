/*
 * Shows the job's drawings as pages of picture cards and turns keys or a pointed card into the one
 * drawing to open. Painting lays the panel out afresh from the area, the scale and the highlighted
 * index, then asks for the pictures of that page's cards, so a drawing file is read when its card
 * first comes into view. The panel's choice and the pictures share nothing but the index into the
 * list, so both must hold the drawings in the same order.
 */
#include "platform/window/open_panel.h"

#include "library/drawing_files.h"
#include "platform/window/entity_figures.h"
#include "platform/window/figure_painter.h"
#include "platform/window/panel_paint.h"
#include "platform/window/screen_text.h"
#include "platform/window/view_steps.h"
#include "state/drawing_rows.h"

#include <algorithm>

namespace quelmar {

namespace {
// At the scale of 1.
constexpr int padding = 16, headingHeight = 30, lineHeight = 18, gap = 12;
constexpr int pictureWidth = 200, pictureHeight = 140;
// The picture stands 4 in from the card's left, right and top. Of the height's last 12, 4 lie
// above the picture, 4 between it and the text, and 4 below the text.
constexpr int cardWidth = pictureWidth + 8, cardHeight = pictureHeight + 2 * lineHeight + 12;
// The room of one card and what is around it: the box's edges, the heading
// and the number's line, as the layout counts them.
constexpr int widthOfOneCard = cardWidth + 3 * padding;
// 188 + 12 + 6 + 60 + 40 = 306. In an area that tall the layout has 306 - 98 = 208 for the rows,
// enough for the 200 of one card and its gap.
constexpr int heightOfOneCard = cardHeight + gap + gap / 2 + 2 * headingHeight + 5 * padding / 2;
// Lighter than the other panels: the whole drawing lies under it.
constexpr Rgb openBackground{0.20, 0.21, 0.25};
constexpr Rgb unreadable{0.55, 0.16, 0.12};

// The rows of a drawing file in a scratch block that has the session's sheet,
// engine scale and levels; false when the file cannot be read as a drawing.
bool loadRows(const Session& s, int16 record, CommonBlock& scratch) {
    // A read that fails midway leaves some rows of the scratch block replaced and its count
    // unchanged, so the block is fit to paint from only after true.
    try {
        const long mostRows = std::min<long>(scratch.entityCapacity, scratch.entities.rows());
        const RecordFile file(drawingFilePath(s, record), rowRecordLength,
                              RecordFile::Opening::existing, 0,
                              [mostRows](const RecordBytes&) { return mostRows; });
        const long rows = file.recordCount();
        if (rows < firstDrawingRow) {
            return false;
        }
        // Records count from 1, and those before firstDrawingRow are copied too.
        for (long row = 1; row <= rows; ++row) {
            scratch.entities.setRowBytes(static_cast<int>(row), recordRow(file.read(row)));
        }
        scratch.entityCount = static_cast<int16>(rows);
        return true;
    } catch (const RunFailure&) {
        return false;
    }
}
} // namespace

// Session and shelf are kept by reference and must outlive this object. The list is read once,
// which keeps the indices steady as keys for the pictures.
DrawingPictures::DrawingPictures(const Session& s, SymbolShelf& shelf)
    : session(s), symbols(shelf), records(listDrawings(s)) {}

// The surface returned stays owned by the map here; the caller must not destroy it. An index past
// the list throws before any entry is made.
cairo_surface_t* DrawingPictures::picture(std::size_t index, int width, int height) {
    const int16 number = records.at(index).number;
    // The entry goes in as null before the file is read, so a file that cannot be read is not
    // tried again at this size.
    const auto [at, firstAtThisSize] = pictures.try_emplace({index, width, height});
    std::shared_ptr<cairo_surface_t>& kept = at->second;
    if (!firstAtThisSize) {
        return kept.get();
    }
    // The copy is made once and reused: each later drawing overwrites the rows of the one before.
    if (!scratch) {
        scratch.emplace(session.common);
    }
    if (loadRows(session, number, *scratch)) {
        kept.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                   cairo_surface_destroy);
        cairo_t* cr = cairo_create(kept.get());
        fillRect(cr, {0, 0, width, height}, drawingBackground);
        FigurePainter(ViewTransform{wholeSheetWindow(session.common), width, height}, Edges::smooth)
            .paintFigures(cr, entityFigures(*scratch, symbols));
        cairo_destroy(cr);
    }
    return kept.get();
}

OpenPanel::OpenPanel(std::vector<int16> drawingRecords) : records(std::move(drawingRecords)) {}

// The sum is signed, so a step up from the first row goes below zero and is clamped: from index 1,
// a step of -4 gives 0. The typed number is dropped because accept would prefer it to the new
// highlight.
void OpenPanel::move(int step) {
    const auto last = static_cast<long>(records.size()) - 1;
    at = static_cast<std::size_t>(std::clamp(static_cast<long>(at) + step, 0L, last));
    number.clear();
    refused.clear();
}

void OpenPanel::highlight(std::size_t index) {
    if (index < records.size()) {
        at = index;
        number.clear();
        refused.clear();
    }
}

void OpenPanel::type(PcKey key) {
    refused.clear();
    constexpr std::size_t longest = 4; // as the prompt line's answer
    // A fifth digit is ignored. Four digits at most also keep the number well within an int when
    // accept converts it.
    if (key.code >= '0' && key.code <= '9' && number.size() < longest) {
        number += static_cast<char>(key.code);
    } else if (key.code == pcKeyByName("Backspace")->code && !number.empty()) {
        number.pop_back();
    }
}

// A refused number is cleared and the state stays choosing, so a second Enter opens the
// highlighted drawing. With an empty list nothing opens.
void OpenPanel::accept() {
    if (!number.empty()) {
        // Compared as a number, so "0012" finds drawing 12.
        const int wanted = std::stoi(number);
        const auto found = std::find(records.begin(), records.end(), wanted);
        if (found == records.end()) {
            refused = number;
            number.clear();
            return;
        }
        // The highlight moves to the drawing found, since chosen reads the record there.
        at = static_cast<std::size_t>(found - records.begin());
    }
    if (!records.empty()) {
        current = State::open;
    }
}

OpenPanelLayout layoutOpenPanel(const PixelRect& area, std::size_t drawings,
                                std::size_t highlighted, double interfaceScale) {
    OpenPanelLayout p;
    // The tighter of width and height sets one scale for both, which keeps the cards' proportions.
    p.scale = std::min(fittingScale(interfaceScale, area.w, widthOfOneCard),
                       fittingScale(interfaceScale, area.h, heightOfOneCard));
    const auto scaled = [&p](double size) { return scaledPixels(size, p.scale); };
    const int pad = scaled(padding), heading = scaled(headingHeight), between = scaled(gap);
    const int card = scaled(cardWidth), cardTall = scaled(cardHeight), inset = scaled(4);
    p.lineHeight = scaled(lineHeight);
    p.box = {area.x + pad / 2, area.y + pad / 2, area.w - pad, area.h - pad};
    p.title = {p.box.x + pad, p.box.y + pad / 2, p.box.w - 2 * pad, heading};
    p.numberLine = {p.box.x + pad, p.box.y + p.box.h - pad / 2 - heading, p.box.w - 2 * pad,
                    heading};
    const int top = p.title.y + p.title.h + between / 2;
    // n cards have n - 1 gaps between them, so one gap is added before dividing. At the scale of 1
    // an area 1000 wide gives (984 - 32 + 12) / 220 = 4 columns. At least one column and one row
    // keep the divisions below from dividing by zero.
    p.columns = std::max(1, (p.box.w - 2 * pad + between) / (card + between));
    p.rows = std::max(1, (p.numberLine.y - top) / (cardTall + between));
    const auto page = static_cast<std::size_t>(p.columns * p.rows);
    // Rounds down to the start of a page: with 12 cards to a page, index 29 gives 24.
    p.first = highlighted / page * page;
    for (std::size_t i = p.first; i < std::min(drawings, p.first + page); ++i) {
        const int slot = static_cast<int>(i - p.first);
        // Slots fill row by row: with 4 columns, slot 5 is the second card of the second row.
        const int x = p.box.x + pad + slot % p.columns * (card + between);
        const int y = top + slot / p.columns * (cardTall + between);
        p.cards.push_back({x, y, card, cardTall});
        p.pictures.push_back({x + inset, y + inset, scaled(pictureWidth), scaled(pictureHeight)});
    }
    return p;
}

namespace {
void paintPicture(cairo_t* cr, const PixelRect& r, cairo_surface_t* picture, double scale) {
    if (picture == nullptr) {
        fillRect(cr, r, unreadable);
        setColour(cr, panelText);
        showIn(cr, r, r.x + 8 * scale, "cannot be read");
        return;
    }
    // The picture was made at this rectangle's size, so it is placed at the corner without
    // scaling.
    cairo_set_source_surface(cr, picture, r.x, r.y);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_fill(cr);
}

// Drops bytes from the end until the line fits or is empty. It measures in the font set on cr, so
// the caller must set the font first.
std::string fitted(cairo_t* cr, std::string line, double width) {
    cairo_text_extents_t e;
    for (cairo_text_extents(cr, line.c_str(), &e); e.x_advance > width && !line.empty();
         cairo_text_extents(cr, line.c_str(), &e)) {
        line.pop_back();
    }
    return line;
}
} // namespace

void paintOpenPanel(cairo_t* cr, const PixelRect& area, const OpenPanel& panel,
                    DrawingPictures& pictures, double interfaceScale) {
    const std::vector<DrawingRecord>& drawings = pictures.drawings();
    const OpenPanelLayout p =
        layoutOpenPanel(area, drawings.size(), panel.highlighted(), interfaceScale);
    const double scale = p.scale;
    paintPanelBox(cr, p.box, scale, openBackground);
    useFont(cr, proportional, 14 * scale, true);
    setColour(cr, panelText);
    showIn(cr, p.title, p.title.x, "Open a drawing");
    useFont(cr, proportional, 12 * scale);
    setColour(cr, dimText);
    showIn(cr, p.title, p.title.x + 130 * scale,
           "click it, or arrows and Enter, or type its number; Esc opens nothing");
    for (std::size_t slot = 0; slot < p.cards.size(); ++slot) {
        const std::size_t index = p.first + slot;
        const PixelRect& card = p.cards[slot];
        fillRect(cr, card, openCardBackground);
        if (index == panel.highlighted()) {
            // A stroke lies half on each side of its path, so the path is drawn in by half the
            // width to keep the mark inside the card.
            const double edge = 2 * scale;
            setColour(cr, runningMark);
            cairo_set_line_width(cr, edge);
            cairo_rectangle(cr, card.x + edge / 2, card.y + edge / 2, card.w - edge, card.h - edge);
            cairo_stroke(cr);
        }
        const PixelRect& picture = p.pictures[slot];
        useFont(cr, proportional, 12 * scale);
        paintPicture(cr, picture, pictures.picture(index, picture.w, picture.h), scale);
        const DrawingRecord& d = drawings[index];
        const int inset = scaledPixels(6, scale);
        const PixelRect first{card.x + inset, picture.y + picture.h + scaledPixels(4, scale),
                              card.w - 2 * inset, p.lineHeight};
        const PixelRect second{first.x, first.y + p.lineHeight, first.w, p.lineHeight};
        useFont(cr, proportional, 12 * scale, true);
        setColour(cr, panelText);
        showIn(cr, first, first.x,
               fitted(cr, std::to_string(d.number) + "  " + utf8OfScreenText(d.title), first.w));
        useFont(cr, proportional, 11 * scale);
        setColour(cr, dimText);
        showIn(cr, second, second.x, fitted(cr, d.date + "   " + d.size + " bytes", second.w));
    }
    useFont(cr, proportional, 13 * scale);
    setColour(cr, panelText);
    const auto page = static_cast<std::size_t>(p.columns * p.rows);
    std::string line = "Number: " + panel.typed() + "_";
    if (!panel.refusedNumber().empty()) {
        line += "    No drawing " + panel.refusedNumber() + " in this job";
    }
    showIn(cr, p.numberLine, p.numberLine.x, line);
    setColour(cr, dimText);
    // The count of pages rounds up: 29 drawings at 12 to a page make (29 + 11) / 12 = 3, and a
    // first card of 24 is on page 3.
    showIn(cr, p.numberLine, p.numberLine.x + p.numberLine.w / 2.0,
           "Page " + std::to_string(p.first / page + 1) + " of " +
               std::to_string((drawings.size() + page - 1) / page) + " (PgUp, PgDn)");
}

} // namespace quelmar
