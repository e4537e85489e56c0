#!/usr/bin/env python3
"""Checks with an outside DXF reader, python3-ezdxf, that the import draws
splines, ellipses and hatch patterns where ezdxf does.

Usage: ezdxf_curves_check.py QUELMAR

ezdxf writes an R2000 file: a cubic SPLINE of control points, a weighted
(rational) quadratic SPLINE, an elliptic arc turned by 30 degrees and a
whole ELLIPSE, each on a layer of its own, and a HATCH of a rectangle with
the pattern ANSI31. A scripted session of QUELMAR imports it at the scale 1,
so a drawing point is the file's point less the shift that the import
leaves in viewMinX and viewMinY. For each curve, the ends and the middle of
every line of its level lie within 0.01 mm of ezdxf's flattening of the
curve (to a hundredth of that distance), and every point of ezdxf's
flattening(0.01) lies within 0.01 mm of those lines, so that the whole
curve is drawn. The hatch's lines inside its boundary are those of ezdxf's
hatching of the pattern, each within 0.01 mm.

Exit status 0 when every check passes, 1 otherwise, 77 (skipped) when this
Python has no ezdxf.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# Skips with its own line when ezdxf is missing.
from ezdxf_look_check import IMPORT, LINE, Session, entities  # noqa: E402

import ezdxf  # noqa: E402
from ezdxf.render.hatching import hatch_entity  # noqa: E402

CLOSE = 0.01  # millimetres
FINE = CLOSE / 100
RECTANGLE = [(200, 0), (260, 0), (260, 40), (200, 40)]


def fixture(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_spline(dxfattribs={"layer": "1"}).apply_construction_tool(
        ezdxf.math.BSpline([(0, 0), (20, 40), (40, -20), (60, 30), (80, 0), (100, 20)], order=4))
    msp.add_rational_spline([(0, 100), (40, 100), (40, 140)], [1, math.sqrt(0.5), 1],
                            degree=2, dxfattribs={"layer": "2"})
    msp.add_ellipse((150, 100), major_axis=(40 * math.cos(math.pi / 6), 40 * math.sin(math.pi / 6)),
                    ratio=0.35, start_param=0.3, end_param=4.0, dxfattribs={"layer": "3"})
    msp.add_ellipse((150, 200), major_axis=(0, 25), ratio=0.6, dxfattribs={"layer": "4"})
    hatch = msp.add_hatch(dxfattribs={"layer": "5"})
    hatch.set_pattern_fill("ANSI31", scale=1)
    hatch.paths.add_polyline_path(RECTANGLE, is_closed=True)
    doc.saveas(path)
    return doc


def distance_to_chain(p, chain):
    best = math.inf
    for (ax, ay), (bx, by) in chain:
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        f = 0 if length2 == 0 else max(0, min(1, ((p[0] - ax) * dx + (p[1] - ay) * dy) / length2))
        best = min(best, math.hypot(p[0] - ax - f * dx, p[1] - ay - f * dy))
    return best


def polyline(points):
    points = [(p[0], p[1]) for p in points]
    return list(zip(points, points[1:]))


def check_curve(what, curve, lines, problems):
    if not lines:
        problems.append("%s: no lines" % what)
        return
    fine = polyline(curve.flattening(FINE))
    for (a, b) in lines:
        for p in (a, b, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)):
            off = distance_to_chain(p, fine)
            if off > CLOSE + FINE:
                problems.append("%s: the line %s-%s strays %.4f from the curve at %s"
                                % (what, a, b, off, p))
                return
    for p in curve.flattening(CLOSE):
        if distance_to_chain(p, lines) > CLOSE + FINE:
            problems.append("%s: the curve's point %s is not drawn" % (what, p))
            return


def check(quelmar):
    session = Session(quelmar)
    problems = []
    try:
        doc = fixture(session.dxf("T.DXF"))
        dump = session.run(IMPORT)
        shift = (dump["common"]["viewMinX"], dump["common"]["viewMinY"])
        by_level = {}
        for _, entry, _ in entities(dump):
            if entry["class"] == LINE:
                x1, y1, x2, y2 = entry["values"]
                by_level.setdefault(entry["level"], []).append(
                    ((x1 + shift[0], y1 + shift[1]), (x2 + shift[0], y2 + shift[1])))
        msp = doc.modelspace()
        for entity in msp.query("SPLINE ELLIPSE"):
            level = int(entity.dxf.layer)
            check_curve("the %s of level %d" % (entity.dxftype(), level), entity,
                        by_level.get(level, []), problems)

        hatch = msp.query("HATCH")[0]
        wanted = [((a.x, a.y), (b.x, b.y)) for a, b in hatch_entity(hatch)]
        corners = RECTANGLE + RECTANGLE[:1]
        sides = set(zip(corners, corners[1:]))
        got = [line for line in by_level.get(5, [])
               if not any(math.dist(line[0], s[0]) <= CLOSE and math.dist(line[1], s[1]) <= CLOSE
                          for s in sides)]
        if len(by_level.get(5, [])) - len(got) != 4:
            problems.append("the hatch: %d boundary lines, not 4"
                            % (len(by_level.get(5, [])) - len(got)))
        if len(got) != len(wanted):
            problems.append("the hatch: %d pattern lines, ezdxf %d" % (len(got), len(wanted)))
        for a, b in wanted:
            if not any((math.dist(a, p) <= CLOSE and math.dist(b, q) <= CLOSE)
                       or (math.dist(a, q) <= CLOSE and math.dist(b, p) <= CLOSE)
                       for p, q in got):
                problems.append("the hatch: ezdxf's line %s-%s is not drawn" % (a, b))
                break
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
