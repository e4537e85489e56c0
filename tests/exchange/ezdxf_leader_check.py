#!/usr/bin/env python3
"""Checks with an outside DXF reader, python3-ezdxf, that the import draws
leaders and multileaders where ezdxf does.

Usage: ezdxf_leader_check.py QUELMAR

ezdxf writes an R2000 file: a LEADER of three vertices on layer 2, its
arrowhead as ezdxf's defaults give it, and a MULTILEADER of one leader line
and a text of two lines on layer 3. A scripted session of QUELMAR imports it
at the scale 1, so a drawing point is the file's point less the shift that
the import leaves in viewMinX and viewMinY. The LEADER's lines are ezdxf's,
its arrowhead the two long sides of ezdxf's arrow; every line ezdxf draws
for the MULTILEADER lies on its lines, and the first line of its text
starts one character height below ezdxf's text place, the next 1.667
heights lower, each that height high. Each within 0.01 mm.

Exit status 0 when every check passes, 1 otherwise, 77 (skipped) when this
Python has no ezdxf.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# Skips with its own line when ezdxf is missing.
from ezdxf_curves_check import distance_to_chain  # noqa: E402
from ezdxf_look_check import IMPORT, LINE, TEXT, Session, entities, text_rows  # noqa: E402

import ezdxf  # noqa: E402
from ezdxf.math import Vec2  # noqa: E402
from ezdxf.render import mleader  # noqa: E402

CLOSE = 0.01  # millimetres
SPACING = 1.667  # base lines apart, in character heights


def fixture(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_leader([(10, 10), (40, 30), (60, 30)], dxfattribs={"layer": "2"})
    builder = msp.add_multileader_mtext("Standard")
    builder.set_content("FIRST\\PSECOND", char_height=2.5)
    builder.add_leader_line(mleader.ConnectionSide.left, [Vec2(100, 40)])
    builder.build(insert=Vec2(150, 60))
    msp.query("MULTILEADER")[0].dxf.layer = "3"
    doc.saveas(path)
    return doc


def xy(v):
    return (v.x, v.y)


def near(a, b):
    return math.dist(a, b) <= CLOSE


def has_line(lines, a, b):
    return any((near(a, p) and near(b, q)) or (near(a, q) and near(b, p)) for p, q in lines)


def check_leader(leader, lines, problems):
    drawn = list(leader.virtual_entities())
    wanted = [(xy(v.dxf.start), xy(v.dxf.end)) for v in drawn if v.dxftype() == "LINE"]
    solid = [v for v in drawn if v.dxftype() == "SOLID"][0]
    corners = [xy(solid.dxf.get(k)) for k in ("vtx0", "vtx1", "vtx2")]
    tip = min(corners, key=lambda p: math.dist(p, (10, 10)))
    wanted += [(tip, c) for c in corners if c != tip]
    if len(lines) != len(wanted):
        problems.append("the leader: %d lines, ezdxf %d" % (len(lines), len(wanted)))
    for a, b in wanted:
        if not has_line(lines, a, b):
            problems.append("the leader: ezdxf's line %s-%s is not drawn" % (a, b))


def check_multileader(multileader, lines, texts, problems):
    drawn = list(multileader.virtual_entities())
    for v in drawn:
        if v.dxftype() != "LINE":
            continue
        for p in (xy(v.dxf.start), xy(v.dxf.end)):
            if distance_to_chain(p, lines) > CLOSE:
                problems.append("the multileader: ezdxf's point %s is not drawn" % (p,))
    mtext = [v for v in drawn if v.dxftype() == "MTEXT"][0]
    h = mtext.dxf.char_height
    x, y = xy(mtext.dxf.insert)
    if mtext.dxf.attachment_point != 1:
        problems.append("the multileader: ezdxf's text is not at its top left")
    for i, characters in enumerate(mtext.plain_text().split("\n")):
        start = (x, y - h - i * SPACING * h)
        found = texts.get(characters)
        if found is None:
            problems.append("the multileader: the text %r is missing" % characters)
        elif not near(found[0], start) or abs(found[1] - h) > CLOSE:
            problems.append("the multileader: %r at %s, %s high; ezdxf's %s, %s high"
                            % (characters, found[0], found[1], start, h))


def check(quelmar):
    session = Session(quelmar)
    problems = []
    try:
        doc = fixture(session.dxf("T.DXF"))
        dump = session.run(IMPORT)
        sx, sy = dump["common"]["viewMinX"], dump["common"]["viewMinY"]
        by_level = {}
        starts = []
        for _, entry, _ in entities(dump):
            x1, y1, x2, y2 = entry["values"]
            if entry["class"] == LINE:
                by_level.setdefault(entry["level"], []).append(((x1 + sx, y1 + sy),
                                                                (x2 + sx, y2 + sy)))
            elif entry["class"] == TEXT:
                starts.append((x1 + sx, y1 + sy))
        # Texts are as wide as they are high here; their order is the rows'.
        texts = {characters: (start, width)
                 for (characters, (width, _)), start in zip(text_rows(dump).items(), starts)}
        msp = doc.modelspace()
        check_leader(msp.query("LEADER")[0], by_level.get(2, []), problems)
        check_multileader(msp.query("MULTILEADER")[0], by_level.get(3, []), texts, problems)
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
