#pragma once
// The Open panel: the job's drawings as a grid of small pictures, each with
// its number, title, date and size; one is picked by pointer, by the arrows
// and Enter, or by its number typed as at the prompt line.

#include "library/session.h"
#include "library/symbol_shelf.h"
#include "platform/engines/pc_keys.h"
#include "platform/host/host_actions.h"
#include "platform/window/pen_style.h"
#include "platform/window/screen_layout.h"

#include <cairo.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace quelmar {

// The face of a drawing's card, around its picture and text.
inline constexpr Rgb openCardBackground{0.13, 0.14, 0.17};

// The drawings of the job's directory and their pictures: each the whole
// sheet in the screen's colours, read from its drawing file and painted the
// first time its card is shown at a size, and kept for that size, so that a
// job of many drawings opens at once and moving among the cards paints no
// drawing again.
class DrawingPictures {
public:
    DrawingPictures(const Session& s, SymbolShelf& symbols);

    const std::vector<DrawingRecord>& drawings() const { return records; }
    // Null when the drawing file could not be read.
    cairo_surface_t* picture(std::size_t index, int width, int height);

private:
    const Session& session;
    SymbolShelf& symbols;
    std::vector<DrawingRecord> records;
    // A scratch table with the session's sheet, scale and levels, made when
    // the first picture is painted.
    std::optional<CommonBlock> scratch;
    // By the drawing's index and the picture's width and height; null for a
    // drawing file that could not be read.
    std::map<std::tuple<std::size_t, int, int>, std::shared_ptr<cairo_surface_t>> pictures;
};

class OpenPanel {
public:
    enum class State { choosing, open, cancelled };

    explicit OpenPanel(std::vector<int16> records);

    // The arrows: by one drawing, or by `columns` for a row.
    void move(int step);
    void highlight(std::size_t index);
    std::size_t highlighted() const { return at; }
    // Digits and Backspace make the number; other keys are passed over.
    void type(PcKey key);
    const std::string& typed() const { return number; }
    // Enter: the typed number when there is one, else the highlighted drawing.
    // A typed number that names no drawing of the list opens nothing and is
    // said so (refusedNumber) until the next key.
    void accept();
    void cancel() { current = State::cancelled; }
    State state() const { return current; }
    const std::string& refusedNumber() const { return refused; }
    // The record chosen, once the state is open.
    int16 chosen() const { return records[at]; }

private:
    std::vector<int16> records;
    std::size_t at = 0;
    std::string number;
    std::string refused;
    State current = State::choosing;
};

// The panel over the drawing: a heading, a page of cards (the picture above,
// two lines of text below) and the typed number's line.
struct OpenPanelLayout {
    PixelRect box, title, numberLine;
    int columns = 1, rows = 1;
    std::size_t first = 0;                  // the first card of the page shown
    std::vector<PixelRect> cards, pictures; // of the page shown, with the indices from first
    int lineHeight = 18;                    // of the card's two lines of text
    // The interface scale, or less where the drawing is too small for a card
    // at it; never below 1. The texts, lines and pictures follow it too.
    double scale = 1;
};

OpenPanelLayout layoutOpenPanel(const PixelRect& area, std::size_t drawings,
                                std::size_t highlighted, double interfaceScale = 1);

void paintOpenPanel(cairo_t* cr, const PixelRect& area, const OpenPanel& panel,
                    DrawingPictures& drawings, double interfaceScale = 1);

} // namespace quelmar
