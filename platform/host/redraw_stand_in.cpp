#include "frame/draw_entity.h"
#include "frame/frame.h"
#include "platform/host/stand_ins.h"
#include "state/drawing_rows.h"

namespace quelmar {

// A redraw draws for good, and holds the drawing to the engine range as the
// window does.
void runRedrawStandIn(Session& s) {
    CommonBlock& c = s.common;
    const int16 savedMode = c.drawMode;
    c.drawMode = drawMode::permanent;
    DrawOptions options;
    options.clipAtEngineEdge = true;
    forEachShownEntity(c, [&](int row, const Attributes&) { drawEntity(s, row, options); });
    c.drawMode = savedMode;
    leaveToHost(s);
}

} // namespace quelmar
