#include "commands/dxf/import_scan.h"

#include "commands/dxf/group_reader.h"

#include <cmath>

namespace quelmar {

namespace {
// The value of the pair whose code line is `code`; false at the end of the
// file. A template, so that each code is compared as the constant it is.
template <std::size_t n> bool valueOf(ImportRun& run, const char (&code)[n], double& value) {
    if (!ReadPairsUntil(run, std::string_view(code, n - 1))) {
        return false;
    }
    value = realNumber(run.value);
    return true;
}

void scanLine(ImportRun& run, Extents& box) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (valueOf(run, "10", x1) && valueOf(run, "20", y1) && valueOf(run, "11", x2) &&
        valueOf(run, "21", y2)) {
        box.widen(x1, y1);
        box.widen(x2, y2);
    }
}

void scanCircle(ImportRun& run, Extents& box) {
    double cx = 0, cy = 0, r = 0;
    if (valueOf(run, "10", cx) && valueOf(run, "20", cy) && valueOf(run, "40", r)) {
        cx = ReadTurnedOver(run) ? -cx : cx;
        box.widen(cx - r, cy - r);
        box.widen(cx + r, cy + r);
    }
}

// Each vertex of an LWPOLYLINE, until the code line "0": the keyword after it
// is left for the scan to read. A negative group 230 after the vertices
// mirrors them all.
void scanVertices(ImportRun& run, Extents& box) {
    Extents vertices;
    bool turnedOver = false;
    double x = 0;
    while (NextScanPair(run)) {
        if (run.line == "10") {
            x = realNumber(run.value);
        } else if (run.line == "20") {
            vertices.widen(x, realNumber(run.value));
        } else if (run.line == "230") {
            turnedOver = turnsOver(run.value);
        }
    }
    if (turnedOver && !vertices.empty) {
        box.widen(-vertices.maxX, vertices.minY);
        box.widen(-vertices.minX, vertices.maxY);
    } else {
        box.widen(vertices);
    }
}

// An ELLIPSE lies within its major radius of its centre.
void scanEllipse(ImportRun& run, Extents& box) {
    double cx = 0, cy = 0, mx = 0, my = 0;
    if (valueOf(run, "10", cx) && valueOf(run, "20", cy) && valueOf(run, "11", mx) &&
        valueOf(run, "21", my)) {
        const double a = std::hypot(mx, my);
        box.widen(cx - a, cy - a);
        box.widen(cx + a, cy + a);
    }
}

// A SPLINE lies within its control points, a LEADER within its vertices; its fit points widen the
// box too, for the spline that has only them. A HATCH widens by the points of its boundary paths
// (groups 10 and 20 from group 91 up to the pattern's group 75), in its own plane, turned over by a
// negative group 230.
void scanCurvePoints(ImportRun& run, Extents& box, bool hatch) {
    Extents points;
    bool turnedOver = false, counting = !hatch;
    double x = 0;
    int xCode = 0;
    while (NextScanPair(run)) {
        const int code = codeOf(run.line);
        if (hatch && (code == 91 || code == 75)) {
            counting = code == 91;
        } else if (counting && (code == 10 || (code == 11 && !hatch))) {
            x = realNumber(run.value);
            xCode = code;
        } else if (counting && code == xCode + 10 && xCode != 0) {
            points.widen(x, realNumber(run.value));
            xCode = 0;
        } else if (code == extrusionZCode) {
            turnedOver = hatch && turnsOver(run.value);
        }
    }
    if (turnedOver && !points.empty) {
        box.widen(-points.maxX, points.minY);
        box.widen(-points.minX, points.maxY);
    } else {
        box.widen(points);
    }
}

// A MULTILEADER widens by the points of its context data (groups 10 and 20,
// 12 and 22, from its group 300 to its group 301): its leaders' vertices
// and landings, its content's and its text's places. They are the world's.
void scanMultileader(ImportRun& run, Extents& box) {
    bool counting = false;
    double x = 0;
    int xCode = 0;
    while (NextScanPair(run)) {
        const int code = codeOf(run.line);
        if (code == 300 || code == 301) {
            counting = code == 300;
        } else if (counting && (code == 10 || code == 12)) {
            x = realNumber(run.value);
            xCode = code;
        } else if (counting && code == xCode + 10 && xCode != 0) {
            box.widen(x, realNumber(run.value));
            xCode = 0;
        }
    }
}

// TEXT, MTEXT, ATTRIB, POINT and VERTEX: the pair after code 10 gives y, whatever its code. A
// TEXT's plane may be turned over; a VERTEX takes its polyline's plane, which
// is drawn as it stands.
void scanPoint(ImportRun& run, Extents& box, bool mayTurnOver) {
    double x = 0;
    if (valueOf(run, "10", x) && NextPair(run)) {
        const double y = realNumber(run.value);
        box.widen(mayTurnOver && ReadTurnedOver(run) ? -x : x, y);
    }
}

// A DIMENSION widens by the extents of its block, which are in world
// coordinates, moved by group 12.
void scanDimension(ImportRun& run, Extents& box) {
    std::string_view symbol;
    int k = 0;
    double x = 0, y = 0;
    while (run.file.next(run.line)) {
        if (run.line == "0") {
            run.keywordNext = true;
            break;
        }
        if (run.line != "2" && run.line != "12" && run.line != "22") {
            if (!run.file.skip()) {
                return;
            }
            continue;
        }
        if (!run.file.next(run.value)) {
            return;
        }
        if (run.line == "2") {
            k = FindBlock(run, run.value, symbol);
        } else if (run.line == "12") {
            x = realNumber(run.value);
        } else {
            y = realNumber(run.value);
        }
    }
    const Extents& block = k == 0 ? Extents{} : run.blockExtents(k);
    if (!block.empty) {
        box.widen(block.minX + x, block.minY + y);
        box.widen(block.maxX + x, block.maxY + y);
    }
}
} // namespace

bool ReadTurnedOver(ImportRun& run) {
    bool turnedOver = false;
    while (run.file.next(run.line)) {
        if (run.line == "0") {
            run.keywordNext = true;
            break;
        }
        if (run.line == "230") {
            if (!run.file.next(run.value)) {
                break;
            }
            turnedOver = turnsOver(run.value);
        } else if (!run.file.skip()) {
            break;
        }
    }
    return turnedOver;
}

// An entity cut off by the end of the file widens nothing.
void ScanEntity(ImportRun& run, DxfKeyword keyword, Extents& box) {
    switch (keyword) {
    case DxfKeyword::line:
        scanLine(run, box);
        break;
    case DxfKeyword::circle:
        scanCircle(run, box);
        break;
    case DxfKeyword::textEntity:
    case DxfKeyword::mtext:
    case DxfKeyword::attrib:
    case DxfKeyword::point:
        scanPoint(run, box, true);
        break;
    case DxfKeyword::vertex:
        scanPoint(run, box, false);
        break;
    case DxfKeyword::lwpolyline:
        scanVertices(run, box);
        break;
    case DxfKeyword::dimension:
        scanDimension(run, box);
        break;
    case DxfKeyword::ellipse:
        scanEllipse(run, box);
        break;
    case DxfKeyword::spline:
        scanCurvePoints(run, box, false);
        break;
    case DxfKeyword::hatch:
        scanCurvePoints(run, box, true);
        break;
    case DxfKeyword::leader:
        scanCurvePoints(run, box, false);
        break;
    case DxfKeyword::multileader:
        scanMultileader(run, box);
        break;
    default:
        break;
    }
}

} // namespace quelmar
