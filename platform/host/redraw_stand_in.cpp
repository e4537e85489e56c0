#include "frame/draw_entity.h"
#include "frame/frame.h"
#include "platform/host/stand_ins.h"
#include "state/drawing_rows.h"

namespace quelmar {

// A redraw draws for good, and holds the drawing to the engine range as the
// window does. It is one drawing pass: a symbol file is looked at once
// however many references the drawing holds to it.
void runRedrawStandIn(Session& s) {
    CommonBlock& c = s.common;
    const int16 savedMode = c.drawMode;
    c.drawMode = drawMode::permanent;
    DrawOptions options;
    options.clipAtEngineEdge = true;
    SymbolReferenceEntities pass(c, s.symbols);
    options.pass = &pass;
    forEachShownEntity(c, [&](int row, const Attributes&) { drawEntity(s, row, options); });
    c.drawMode = savedMode;
    leaveToHost(s);
}

} // namespace quelmar
