#pragma once
// Drawing an entity of the table as every command draws it: by its class,
// with the pen of its attribute word and the current drawMode (1 draws, 2
// draws temporarily, 3 erases).

#include "frame/symbol_reference_entities.h"
#include "library/session.h"
#include "state/entity_rows.h"
#include "state/point.h"

#include <functional>

namespace quelmar {

struct DrawOptions {
    // The pen that a pen of 0 is drawn with: the line command draws such a
    // line with its working pen.
    int penOfNoPen = 1;
    // A redraw of the whole drawing holds values beyond the engine range to
    // its edge, where the engine clips them; a command leaves such a figure out.
    bool clipAtEngineEdge = false;
    // The drawing pass that symbol references are drawn through, when many
    // entities are drawn in one go (a redraw): each symbol file is then looked
    // at once for them all. Without one, each entity drawn is a pass of its own.
    SymbolReferenceEntities* pass = nullptr;
};

// Lines; arcs and circles (a full circle when the start point equals the end
// point or the start angle the end angle); texts; dimension lines with their
// text; symbol references as their symbols (drawSymbolReference); symbols
// from the symbol table through TransformPoint and the working rows from
// scratchBase + 1. A line type or pen outside 1..8 is drawn as 1. A figure
// with an engine value beyond the range is left out and drawing goes on.
void drawEntity(Session& s, int row, const DrawOptions& options = {});

// A symbol reference, in the table or not (a rubber figure of one being
// placed), as the entities of its symbol file through TransformPoint at its
// point, angle and scales (SymbolReferenceEntities), with the drawMode in
// force; a symbol without a readable file as the box of the reference. The
// file is read once and kept in the session (Session::symbols) while it does
// not change.
void drawSymbolReference(Session& s, const SymbolReference& reference,
                         const DrawOptions& options = {});

// Erases the entity, marks the cursor point, waits half a second and draws it
// again with drawMode 1.
void blinkEntity(Session& s, int row);
// The same for what `draw` draws with the drawMode in force (an entity with
// figures of its own, such as a dimension with its arrows).
void blinkDrawing(Session& s, const std::function<void()>& draw);

// The engine's pen for what is drawn next: in `mode`, with the line type and
// the pen, each outside 1..8 taken as 1.
void setPen(Session& s, int16 mode, int lineType, int pen);
// The same with the current line type and pen (lineType, penType) and the
// drawMode in force.
void setCurrentPen(Session& s);

// A small temporary cross through the point, a hundredth of the window's width
// to each side; drawing it again removes it. The pen is then set back to
// lineType and pen with the drawMode in force.
void crossMark(Session& s, Point at, int16 lineType, int16 pen);

} // namespace quelmar
