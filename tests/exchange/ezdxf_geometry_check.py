#!/usr/bin/env python3
"""Checks with an outside DXF reader, python3-ezdxf, that the import puts
bulged polyline segments, entities of the extrusion (0, 0, -1) and justified
texts where ezdxf does.

Usage: ezdxf_geometry_check.py QUELMAR

ezdxf writes an R12 file: a POLYLINE with bulges, a CIRCLE and an ARC with
the extrusion (0, 0, -1), and texts centred, right-aligned, centred and
turned by 30 degrees, and top-right. A scripted session of QUELMAR imports
it at the scale 1, so a drawing point is the file's point less the shift
that the import leaves in viewMinX and viewMinY. Each bulge's arc has the
centre and radius of ezdxf's bulge_to_arc; the circle's centre and the arc's
end points are ezdxf's own OCS-to-world mapping of them (counter-clockwise in
the drawing, the arc runs from ezdxf's end point to its start point); each
text's base line starts and ends where ezdxf lays out a monospaced line of
the same height and width factor at its alignment point, within 0.1 mm.

Exit status 0 when every check passes, 1 otherwise, 77 (skipped) when this
Python has no ezdxf.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# Skips with its own line when ezdxf is missing.
from ezdxf_look_check import IMPORT, LINE, TEXT, Session, entities  # noqa: E402

import ezdxf  # noqa: E402
from ezdxf.math import bulge_to_arc  # noqa: E402
from ezdxf.tools.fonts import MonospaceFont  # noqa: E402
from ezdxf.tools.text import TextLine, unified_alignment  # noqa: E402

ARC, CIRCLE = 4, 2
CLOSE = 0.1  # millimetres
DOWN = (0, 0, -1)
BULGED = [(0, 0, 0.5), (40, 0, -1), (40, 30, 0), (0, 30, 0.41421356)]
TEXTS = [  # string, alignment point, alignment, rotation
    ("CENTRED", (60, 50), "CENTER", 0),
    ("RIGHT", (150, 50), "RIGHT", 0),
    ("TURNED", (100, 90), "CENTER", 30),
    ("TOP", (150, 120), "TOP_RIGHT", 0),
]


def fixture(path):
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    msp.add_polyline2d(BULGED, format="xyb", close=True)
    msp.add_circle((20, 60), 8, dxfattribs={"extrusion": DOWN})
    msp.add_arc((-30, 40), 10, 20, 110, dxfattribs={"extrusion": DOWN})
    for string, at, align, rotation in TEXTS:
        text = msp.add_text(string, dxfattribs={"height": 5, "rotation": rotation})
        text.set_placement(at, align=ezdxf.enums.TextEntityAlignment[align])
    doc.saveas(path)
    return doc


def near(p, q):
    return math.hypot(p[0] - q[0], p[1] - q[1]) <= CLOSE


def check(quelmar):
    session = Session(quelmar)
    problems = []
    try:
        doc = fixture(session.dxf("T.DXF"))
        dump = session.run(IMPORT)
        shift = (dump["common"]["viewMinX"], dump["common"]["viewMinY"])

        def sheet(p):
            return (p[0] - shift[0], p[1] - shift[1])

        arcs, circles, texts = [], [], {}
        for row, entry, rows in entities(dump):
            if entry["class"] == ARC:
                arcs.append((entry["values"], rows[row + 1]["values"]))
            elif entry["class"] == CIRCLE:
                circles.append(rows[row + 1]["values"])
            elif entry["class"] == TEXT:
                texts[entry["byte2"]] = texts.get(entry["byte2"], []) + [entry["values"]]

        def found_arc(centre, radius, what):
            for first, second in arcs:
                if near(second[0:2], centre) and abs(
                        math.dist(first[0:2], second[0:2]) - radius) <= CLOSE:
                    return first
            problems.append("%s: no arc about (%.3f, %.3f) of radius %.3f among %s"
                            % (what, centre[0], centre[1], radius, arcs))
            return None

        points = BULGED + [BULGED[0]]
        for (x1, y1, bulge), (x2, y2, _) in zip(points, points[1:]):
            if bulge == 0:
                continue
            centre, _, _, radius = bulge_to_arc((x1, y1), (x2, y2), bulge)
            found_arc(sheet(centre), radius, "the bulge %g from (%g, %g)" % (bulge, x1, y1))

        circle = doc.modelspace().query("CIRCLE")[0]
        centre = sheet(circle.ocs().to_wcs(circle.dxf.center))
        if not any(near(c[0:2], centre) for c in circles):
            problems.append("the turned-over circle: centre %s, not %s" % (circles, centre))

        arc = doc.modelspace().query("ARC")[0]
        first = found_arc(sheet(arc.ocs().to_wcs(arc.dxf.center)), arc.dxf.radius,
                          "the turned-over arc")
        if first is not None and not (near(first[0:2], sheet(arc.end_point))
                                      and near(first[2:4], sheet(arc.start_point))):
            problems.append("the turned-over arc runs from %s, not from %s to %s"
                            % (first, arc.end_point, arc.start_point))

        for text in doc.modelspace().query("TEXT"):
            halign, valign = unified_alignment(text)
            line = TextLine(text.dxf.text, MonospaceFont(text.dxf.height, text.dxf.width))
            start, end = line.baseline_vertices(text.dxf.align_point, halign, valign,
                                                math.radians(text.dxf.rotation))
            wanted = sheet(start) + sheet(end)
            got = texts.get(len(text.dxf.text), [])
            if not any(near(g[0:2], wanted[0:2]) and near(g[2:4], wanted[2:4]) for g in got):
                problems.append("the text %r: base lines %s, not %s"
                                % (text.dxf.text, got, wanted))
    finally:
        session.close()
    return problems


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    problems = check(sys.argv[1])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
