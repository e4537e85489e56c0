#pragma once
// The Open panel: the job's drawings as a grid of small pictures, each with
// its number, title, date and size; one is picked by pointer, by the arrows
// and Enter, or by its number typed as at the prompt line.

#include "library/session.h"
#include "library/symbol_shelf.h"
#include "platform/engines/pc_keys.h"
#include "platform/host/host_actions.h"
#include "platform/window/screen_layout.h"

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quelmar {

// A drawing of the job and its picture, painted once so that moving among
// the cards paints no drawing again.
struct OpenChoice {
    DrawingRecord record;
    // The whole sheet in the screen's colours; none when the drawing file
    // could not be read.
    std::shared_ptr<cairo_surface_t> picture;
};

// The drawings of the job's directory with their pictures, read from their
// drawing files as the session's sheet shows them.
std::vector<OpenChoice> openChoicesOf(const Session& s, SymbolShelf& symbols);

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
};

OpenPanelLayout layoutOpenPanel(const PixelRect& area, std::size_t drawings,
                                std::size_t highlighted);

void paintOpenPanel(cairo_t* cr, const PixelRect& area, const OpenPanel& panel,
                    const std::vector<OpenChoice>& drawings);

} // namespace quelmar
