#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"

#include <cmath>

namespace quelmar {

namespace {
constexpr int bulgeCode = 42;

// A vertex's groups: 8, 62 and 6 change the style of this and later
// segments; the bulge, 0 unless group 42 gives one, is that of the segment
// that starts at this vertex.
double readVertex(ImportRun& run, EntityStyle& style) {
    Point& vertex = run.carried.vertex;
    double bulge = 0;
    int code = 0;
    while (NextGroup(run, code)) {
        if (code == 10) {
            vertex.x = run.pointX(run.value);
        } else if (code == 20) {
            vertex.y = run.pointY(run.value);
        } else if (code == bulgeCode) {
            bulge = realNumber(run.value);
        } else {
            ApplyStyleGroup(code, run.value, style, run.layerLevels);
        }
    }
    return bulge;
}

// Reads the keyword after a vertex: true for another VERTEX. A keyword that
// is neither VERTEX nor SEQEND (a polyline whose SEQEND is missing) is left
// for the caller, so the entity it starts is converted.
bool nextVertex(ImportRun& run) {
    DxfKeyword keyword = DxfKeyword::other;
    if (!NextKeyword(run, keyword)) {
        return false;
    }
    if (keyword == DxfKeyword::vertex) {
        return true;
    }
    if (keyword != DxfKeyword::seqend) {
        GiveBackKeyword(run);
    }
    return false;
}
} // namespace

// A vertex's bulge makes the segment from it to the next vertex an arc, as an
// LWPOLYLINE's does; widths and vertex flags are not read. A polyline with
// fewer than two vertices writes nothing. Outside blocks, one that passes the
// 6000 rows of a part is saved part by part, so no segment is lost to the row
// limit.
void ConvertPolyline(ImportRun& run) {
    bool closed = false;
    int code = 0;
    while (NextGroup(run, code)) {
        if (code == 70) {
            double flags = 0;
            // Flags that round to 0 leave the outline open; any other number closes it.
            closed = !readNumber(run.value, flags) || std::fabs(flags) > 0.5;
        }
    }
    if (!nextVertex(run)) {
        return;
    }
    EntityStyle style;
    double bulge = readVertex(run, style);
    const Point first = run.carried.vertex;
    Point p = first;
    int segments = 0;
    while (nextVertex(run)) {
        const double nextBulge = readVertex(run, style);
        const Point q = run.carried.vertex;
        AddBulgedSegment(run, style, p, q, bulge);
        p = q;
        bulge = nextBulge;
        ++segments;
    }
    if (closed && segments > 0) {
        AddBulgedSegment(run, style, p, first, bulge);
    }
}

} // namespace quelmar
