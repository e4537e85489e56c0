#!/usr/bin/env python3
"""Checks with an outside DXF reader, python3-ezdxf, that the import draws
leaders and multileaders where ezdxf does.

Usage: ezdxf_leader_check.py QUELMAR [CORPUS_FILE...]

ezdxf writes an R2000 file: a LEADER of three vertices on layer 2, its
arrowhead as ezdxf's defaults give it, and a MULTILEADER of one leader line
and a text of two lines on layer 3. A scripted session of QUELMAR imports it
at the scale 1, so a drawing point is the file's point less the shift that
the import leaves in viewMinX and viewMinY. The LEADER's lines are ezdxf's,
its arrowhead the two long sides of ezdxf's arrow; every line ezdxf draws
for the MULTILEADER lies on its lines, and the first line of its text
starts one character height below ezdxf's text place, the next 1.667
heights lower, each that height high. Each within 0.01 mm. Each corpus file named (one that is missing is
passed over with a line that says so) is imported whole the same way, and
every multileader in its model space is checked against ezdxf's drawing of
it so (the file must fit one drawing part, as the check reads the rows of
the last): its lines, and its texts' heights and base lines, not where they
start along them, which ezdxf takes from the widths of its own fonts.

Exit status 0 when every check passes, 1 otherwise, 77 (skipped) when this
Python has no ezdxf.
"""
import math
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# Skips with its own line when ezdxf is missing.
from ezdxf_curves_check import distance_to_chain  # noqa: E402
from ezdxf_look_check import IMPORT, LINE, Session, entities, text_row_list  # noqa: E402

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


def wanted_texts(drawn):
    """(characters, start, height) of each line of text ezdxf draws: an MTEXT
    laid out from its top left, or the TEXTs it lays out itself."""
    wanted = []
    for v in drawn:
        if v.dxftype() == "TEXT":
            wanted.append((v.dxf.text, xy(v.dxf.insert), v.dxf.height))
        elif v.dxftype() == "MTEXT":
            h = v.dxf.char_height
            x, y = xy(v.dxf.insert)
            if v.dxf.attachment_point != 1:
                raise RuntimeError("ezdxf's text is not at its top left")
            wanted += [(characters, (x, y - h - i * SPACING * h), h)
                       for i, characters in enumerate(v.plain_text().split("\n"))]
    return wanted


def check_multileader(multileader, lines, texts, problems, across=True):
    """Each point of ezdxf's leader lines on the lines, each of its texts
    there, that high, its base line at ezdxf's and, when `across`, from the
    same x: ezdxf places texts across by the widths of its own fonts."""
    drawn = list(multileader.virtual_entities())
    points = []
    for v in drawn:
        if v.dxftype() == "LINE":
            points += [xy(v.dxf.start), xy(v.dxf.end)]
        elif v.dxftype() == "POLYLINE":
            points += [xy(p) for p in v.points()]
    if not points:
        problems.append("the multileader: ezdxf draws no leader")
    for p in points:
        if distance_to_chain(p, lines) > CLOSE:
            problems.append("the multileader: ezdxf's point %s is not drawn" % (p,))
    wanted = wanted_texts(drawn)
    if not wanted:
        problems.append("the multileader: ezdxf draws no text")
    for characters, start, h in wanted:
        found = texts.get(characters, [])
        if not any(abs(at[1] - start[1]) <= CLOSE and abs(height - h) <= CLOSE
                   and (not across or abs(at[0] - start[0]) <= CLOSE) for at, height in found):
            problems.append("the multileader: %r is not at %s, %s high (drawn: %s)"
                            % (characters, start, h, found))


def imported(session):
    """The lines by level and the texts (characters to start and height) of
    the import of T.DXF, in the file's coordinates."""
    dump = session.run(IMPORT)
    sx, sy = dump["common"]["viewMinX"], dump["common"]["viewMinY"]
    by_level = {}
    for _, entry, _ in entities(dump):
        if entry["class"] == LINE:
            x1, y1, x2, y2 = entry["values"]
            by_level.setdefault(entry["level"], []).append(((x1 + sx, y1 + sy),
                                                            (x2 + sx, y2 + sy)))
    # Imported texts are as wide as they are high.
    texts = {}
    for characters, width, _, (x, y) in text_row_list(dump):
        texts.setdefault(characters, []).append(((x + sx, y + sy), width))
    return by_level, texts


def check_corpus_file(quelmar, path, problems):
    session = Session(quelmar)
    try:
        shutil.copyfile(path, session.dxf("T.DXF"))
        by_level, texts = imported(session)
        lines = [line for level in by_level.values() for line in level]
        multileaders = ezdxf.readfile(path).modelspace().query("MULTILEADER")
        if not multileaders:
            problems.append("%s: no multileader in its model space" % path)
        for multileader in multileaders:
            found = []
            check_multileader(multileader, lines, texts, found, across=False)
            problems += ["%s: %s" % (path, problem) for problem in found]
    finally:
        session.close()


def check(quelmar, corpus_files):
    problems = []
    for path in corpus_files:
        if os.path.exists(path):
            check_corpus_file(quelmar, path, problems)
        else:
            print("SKIP: %s is not there, so no corpus file is checked" % path)
    session = Session(quelmar)
    try:
        doc = fixture(session.dxf("T.DXF"))
        by_level, texts = imported(session)
        msp = doc.modelspace()
        check_leader(msp.query("LEADER")[0], by_level.get(2, []), problems)
        check_multileader(msp.query("MULTILEADER")[0], by_level.get(3, []), texts, problems)
    finally:
        session.close()
    return problems


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    problems = check(sys.argv[1], sys.argv[2:])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
