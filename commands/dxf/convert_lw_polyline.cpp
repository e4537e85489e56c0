#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "runtime/number_forms.h"

#include <vector>

namespace quelmar {

namespace {
constexpr int closedFlag = 1; // bit 1 of group 70
// Groups 10, 20 and 42: a vertex's point and bulge. Each group 10 starts a
// vertex at the point of the one before. False for any other code.
bool readVertexGroup(ImportRun& run, int code, std::vector<BulgedVertex>& vertices) {
    FilePoint& at = run.carried.lwVertex;
    if (code == 10) {
        at.x = realNumber(run.value);
        vertices.push_back({at, 0});
        return true;
    }
    if (code != 20 && code != 42) {
        return false;
    }
    if (code == 20) {
        at.y = realNumber(run.value);
    }
    if (!vertices.empty()) {
        BulgedVertex& last = vertices.back();
        last.point.y = at.y;
        last.bulge = code == 42 ? realNumber(run.value) : last.bulge;
    }
    return true;
}

// A turned-over plane runs the other way: each bulge bends the other way too.
void addSegment(ImportRun& run, const EntityStyle& style, const BulgedVertex& from,
                const BulgedVertex& to, bool turnedOver) {
    AddBulgedSegment(run, style, run.pointOf(from.point, turnedOver),
                     run.pointOf(to.point, turnedOver), turnedOver ? -from.bulge : from.bulge);
}
} // namespace

// One entity with its vertices among its groups: 10 and 20 give a vertex's
// point, 42 the bulge of the segment that starts there. Bit 1 of group 70
// closes the outline; a negative group 230, which follows the vertices, turns
// them over. A polyline of fewer than two vertices writes nothing.
void ConvertLwPolyline(ImportRun& run) {
    EntityStyle style;
    bool closed = false, turnedOver = false;
    std::vector<BulgedVertex>& vertices = run.lwVertices;
    vertices.clear();
    int code = 0;
    while (NextGroup(run, code)) {
        if (code == 70) {
            closed = (wholeNumber(run.value, 0, 32767, 0) & closedFlag) != 0;
        } else if (code == extrusionZCode) {
            turnedOver = turnsOver(run.value);
        } else if (!readVertexGroup(run, code, vertices)) {
            ApplyStyleGroup(code, run.value, style, run.layerLevels);
        }
    }
    if (vertices.size() < 2) {
        return;
    }
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        addSegment(run, style, vertices[i], vertices[i + 1], turnedOver);
    }
    if (closed) {
        addSegment(run, style, vertices.back(), vertices.front(), turnedOver);
    }
}

} // namespace quelmar
