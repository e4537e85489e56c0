#!/usr/bin/env python3
"""Checks with an outside DXF reader, python3-ezdxf, that texts, colours and
dimension arrows look the same in the package and in other programs.

Usage: ezdxf_look_check.py QUELMAR TEXTS_AND_COLOURS.dxf

The fixture holds a text of width factor 0.8, a text fitted between two
points and lines of the colours 1 to 8. A scripted session of QUELMAR imports
it at the scale 1 and exports it again; a second session imports the export.
For each text, the width of a character and the length of the text as
ezdxf reads them, from the fixture and from the export, agree within 1 % with
the imported rows (the width in the text's second row, the length of its base
line); the second import gives the rows of the first. Each line comes in as
the pen of its colour's look (1 red as pen 4, 2 yellow as 6, 3 green as 2, 4
cyan as 3, 5 blue as 1, 6 magenta as 5, 7 white as 7, 8 grey as 8) and goes
out with its colour number again. A dimension that MEASLN places in a third
session goes out with the strokes of its arrows at both ends. Texts that LETTRS places in
a fourth session (one turned, one centred on its point) go out where they
start in the rows and as long as their base lines.

Exit status 0 when every check passes, 1 otherwise, 77 (skipped) when this
Python has no ezdxf.
"""
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

try:
    import ezdxf
    from ezdxf.enums import TextEntityAlignment
    from ezdxf.tools.text_size import text_size
except ImportError:
    print("SKIP: the Debian package python3-ezdxf is not installed, so no outside reader "
          "checks the DXF export (apt-get install python3-ezdxf)")
    sys.exit(77)

IMPORT = r'''run DXF2QLM
type "T"
type "C:\\DXF"
type "1"
'''
EXPORT = 'export "C:\\\\DXF\\\\EXPORT.DXF"\n'
# A horizontal dimension from (100, 100) to (200, 100), its line at 120, in
# the settings of a new installation: the open arrow at both ends.
DIMENSION = '''sheet 800 570 40
run MEASLN 1
click 100 100
click 200 100
move 160 130
click 150 120
key F10
'''
# A text 5 mm high turned by 30 degrees from (100, 100), and one centred on
# (300, 200).
PLACED = '''sheet 800 570 40
set textHeight 5
set textAngle 30
run LETTRS 1
click 100 100
type "PLACED"
key F10
set textAngle 0
set textJustification 1
run LETTRS 1
click 300 200
type "CENTRED TEXT"
key F10
'''
PEN_OF_COLOUR = {1: 4, 2: 6, 3: 2, 4: 3, 5: 1, 6: 5, 7: 7, 8: 8}
LINE, TEXT = 1, 8
CLOSE = 0.01  # relative


class Session:
    def __init__(self, quelmar):
        self.quelmar = quelmar
        self.root = tempfile.mkdtemp(prefix="quelmar-look-")
        for folder in ("DXF", "QUELMAR/USERS/USER1/JOB1", "QUELMAR/SEGMENTS"):
            os.makedirs(os.path.join(self.root, "C", folder))

    def dxf(self, name):
        return os.path.join(self.root, "C", "DXF", name)

    def run(self, script):
        path = os.path.join(self.root, "session.qsc")
        with open(path, "w") as f:
            f.write(script)
        dump = os.path.join(self.root, "dump.json")
        done = subprocess.run([self.quelmar, "script", path, "--root", self.root, "--dump", dump],
                              capture_output=True, text=True)
        if done.returncode != 0:
            raise RuntimeError("the session failed (%d): %s" % (done.returncode,
                                                                 done.stderr.strip()))
        with open(dump) as f:
            return json.load(f)

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)


def entities(dump):
    """(first row, its entry, the table by row) for each entity of the drawing."""
    rows = {r["row"]: r for r in dump["rows"]}
    end = dump["common"]["entityCount"]
    row = 10
    while row < end:
        entry = rows.get(row)
        if entry is None:
            row += 1
            continue
        yield row, entry, rows
        row += max(1, entry["size"])


def text_rows(dump):
    """Each text's characters to its character width and base line length."""
    return {characters: (width, length) for characters, width, length, _ in text_row_list(dump)}


def text_row_list(dump):
    """(characters, character width, base line length, start) of each text in
    the rows' order."""
    texts = []
    for row, entry, rows in entities(dump):
        if entry["class"] != TEXT:
            continue
        n = entry["byte2"]
        characters = ""
        slot = 1
        while len(characters) < n:
            hex_text = rows[row + 2 + slot // 5]["hex"]
            column = slot % 5
            characters += bytes.fromhex(hex_text[8 * column:8 * column + 8]).decode("latin-1")
            slot += 1
        x1, y1, x2, y2 = entry["values"]
        texts.append((characters[:n], -rows[row + 1]["c1"], math.hypot(x2 - x1, y2 - y1),
                      (x1, y1)))
    return texts


def line_pens(dump):
    """The pens of the lines, by their height (the fixture's y minus the shift)."""
    pens = []
    for _, entry, _ in entities(dump):
        if entry["class"] == LINE:
            pens.append((entry["values"][1], entry["pen"]))
    return [pen for _, pen in sorted(pens)]


def reader_texts(doc):
    """Each text's string to the character width and length that ezdxf gives it."""
    texts = {}
    for text in doc.modelspace().query("TEXT"):
        string = text.dxf.text.rstrip(" ")
        align, p1, p2 = text.get_placement()
        if align in (TextEntityAlignment.FIT, TextEntityAlignment.ALIGNED) and p2 is not None:
            length = (p2 - p1).magnitude
        else:
            length = text_size(text).width
        texts[string] = (length / len(string), length)
    return texts


def agree(a, b):
    return abs(a - b) <= CLOSE * max(abs(a), abs(b))


def compare_texts(wanted, found, what):
    problems = []
    if set(wanted) != set(found):
        return ["%s: texts %s, not %s" % (what, sorted(found), sorted(wanted))]
    for string, (width, length) in wanted.items():
        got_width, got_length = found[string]
        if not agree(width, got_width) or not agree(length, got_length):
            problems.append("%s: %r has the character width %.4g and the length %.4g, not %.4g "
                            "and %.4g" % (what, string, got_width, got_length, width, length))
    return problems


def check_texts_and_colours(quelmar, fixture):
    problems = []
    first, second = Session(quelmar), Session(quelmar)
    try:
        shutil.copy(fixture, first.dxf("T.DXF"))
        imported = first.run(IMPORT + EXPORT)
        ours = text_rows(imported)
        problems += compare_texts(reader_texts(ezdxf.readfile(fixture)), ours,
                                  "the fixture as ezdxf reads it and as imported")
        exported = ezdxf.readfile(first.dxf("EXPORT.DXF"))
        problems += ["audit: %s" % (e,) for e in exported.audit().errors]
        problems += compare_texts(ours, reader_texts(exported),
                                  "the import and its export as ezdxf reads it")

        pens = line_pens(imported)
        if pens != [PEN_OF_COLOUR[c] for c in range(1, 9)]:
            problems.append("the lines of the colours 1 to 8 came in as the pens %s" % pens)
        colours = sorted((line.dxf.start.y, line.dxf.color)
                         for line in exported.modelspace().query("LINE"))
        if [c for _, c in colours] != list(range(1, 9)):
            problems.append("the export gives the lines the colours %s" % colours)

        shutil.copy(first.dxf("EXPORT.DXF"), second.dxf("T.DXF"))
        again = second.run(IMPORT)
        if line_pens(again) != pens:
            problems.append("the export came back with the pens %s" % line_pens(again))
        problems += compare_texts(ours, text_rows(again), "the import of the export")
    finally:
        first.close()
        second.close()
    return problems


def check_dimension_arrows(quelmar):
    session = Session(quelmar)
    try:
        session.run(DIMENSION + EXPORT)
        doc = ezdxf.readfile(session.dxf("EXPORT.DXF"))
        problems = ["audit: %s" % (e,) for e in doc.audit().errors]
        strokes = {(100, 120): 0, (200, 120): 0}
        for line in doc.modelspace().query("LINE"):
            ends = (line.dxf.start, line.dxf.end)
            for tip in strokes:
                if all(math.hypot(p.x - tip[0], p.y - tip[1]) < 6 for p in ends):
                    strokes[tip] += 1
        for tip, count in strokes.items():
            if count < 2:
                problems.append("the dimension's end %s has %d arrow strokes" % (tip, count))
        return problems
    finally:
        session.close()


def placed_starts(dump):
    """Each placed text's characters to its start point and base line length."""
    starts = {}
    for row, entry, rows in entities(dump):
        if entry["class"] == TEXT:
            x1, y1, x2, y2 = entry["values"]
            starts[row] = ((x1, y1), math.hypot(x2 - x1, y2 - y1))
    return starts


def check_placed_texts(quelmar):
    session = Session(quelmar)
    try:
        dump = session.run(PLACED + EXPORT)
        ours = text_rows(dump)
        doc = ezdxf.readfile(session.dxf("EXPORT.DXF"))
        problems = ["audit: %s" % (e,) for e in doc.audit().errors]
        found = {}
        for text in doc.modelspace().query("TEXT"):
            _, p1, p2 = text.get_placement()
            found[text.dxf.text.rstrip(" ")] = (p1, p2)
        if set(found) != set(ours):
            return problems + ["the export holds the texts %s, not %s"
                               % (sorted(found), sorted(ours))]
        rows = {r["row"]: r for r in dump["rows"]}
        for row, ((x, y), length) in placed_starts(dump).items():
            entry = rows[row]
            matching = [k for k in found
                        if math.hypot(found[k][0].x - x, found[k][0].y - y) < 0.01]
            if len(matching) != 1:
                problems.append("no exported text starts at (%.4g, %.4g)" % (x, y))
                continue
            p1, p2 = found[matching[0]]
            got = (p2 - p1).magnitude if p2 is not None else 0
            if not agree(got, length) or entry["byte2"] != len(matching[0]):
                problems.append("%r is %.4g long in the export, not %.4g"
                                % (matching[0], got, length))
        return problems
    finally:
        session.close()


def main(argv):
    quelmar, fixture = argv[1], argv[2]
    ezdxf.options.use_matplotlib = False  # ezdxf's own monospaced measure
    failed = False
    for name, problems in (("texts and colours", check_texts_and_colours(quelmar, fixture)),
                           ("dimension arrows", check_dimension_arrows(quelmar)),
                           ("placed texts", check_placed_texts(quelmar))):
        print("%s: %s" % (name, "as ezdxf reads them" if not problems else "; ".join(problems)))
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
