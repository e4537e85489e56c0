#!/usr/bin/env python3
"""Reads exported DXF files with an outside DXF reader, python3-ezdxf.

Usage: ezdxf_check.py QUELMAR FIXTURE.dxf...

Each fixture is imported at the scale 1 by a scripted session of QUELMAR and
exported again; ezdxf must read the export (readfile), find no error in it
(audit), and count in its model space as many entities of each kind as the
drawing has: LINE for lines and dimension lines, CIRCLE for circles, ARC for
arcs, TEXT for texts and the texts of dimension lines, INSERT for symbol
references. The drawing's entities are counted from the session's dump, row
by row as the package steps through its table.

Exit status 0 when every export passes, 1 otherwise, 77 (skipped) when this
Python has no ezdxf.
"""
import collections
import json
import os
import shutil
import subprocess
import sys
import tempfile

try:
    import ezdxf
except ImportError:
    print("SKIP: the Debian package python3-ezdxf is not installed, so no outside reader "
          "checks the DXF export (apt-get install python3-ezdxf)")
    sys.exit(77)

SCRIPT = r'''run DXF2QLM
type "T"
type "C:\\DXF"
type "1"
export "C:\\DXF\\EXPORT.DXF"
'''

LINE, CIRCLE, ARC3, ARC, INSERT, TEXT, DIMENSION = 1, 2, 3, 4, 6, 8, 9


def drawing_counts(dump):
    """The DXF entities that the rows of the dump stand for."""
    rows = {r["row"]: r for r in dump["rows"]}
    end = dump["common"]["entityCount"]
    counts = collections.Counter()
    row = 10
    while row < end:
        entry = rows.get(row)
        if entry is None:  # a cleared row
            row += 1
            continue
        kind = entry["class"]
        if kind == LINE:
            counts["LINE"] += 1
        elif kind == CIRCLE:
            counts["CIRCLE"] += 1
        elif kind in (ARC3, ARC):
            counts["ARC"] += 1
        elif kind == INSERT:
            counts["INSERT"] += 1
        elif kind == TEXT:
            counts["TEXT"] += 1
        elif kind == DIMENSION:
            counts["LINE"] += 1
            counts["TEXT"] += 1 if entry["size"] > 1 else 0
        row += max(1, entry["size"])
    return counts


def check(quelmar, fixture):
    root = tempfile.mkdtemp(prefix="quelmar-ezdxf-")
    try:
        for folder in ("DXF", "QUELMAR/USERS/USER1/JOB1", "QUELMAR/SEGMENTS"):
            os.makedirs(os.path.join(root, "C", folder))
        shutil.copy(fixture, os.path.join(root, "C", "DXF", "T.DXF"))
        script = os.path.join(root, "export.qsc")
        with open(script, "w") as f:
            f.write(SCRIPT)
        dump = os.path.join(root, "dump.json")
        run = subprocess.run([quelmar, "script", script, "--root", root, "--dump", dump],
                             capture_output=True, text=True)
        if run.returncode != 0:
            return ["the session failed (%d): %s" % (run.returncode, run.stderr.strip())]
        exported = os.path.join(root, "C", "DXF", "EXPORT.DXF")
        doc = ezdxf.readfile(exported)
        auditor = doc.audit()
        problems = ["audit: %s" % (e,) for e in auditor.errors]
        found = collections.Counter(e.dxftype() for e in doc.modelspace())
        with open(dump) as f:
            wanted = drawing_counts(json.load(f))
        if found != wanted:
            problems.append("ezdxf counts %s, the drawing has %s" % (dict(found), dict(wanted)))
        if sum(wanted.values()) == 0:
            problems.append("the drawing is empty")
        for insert in doc.modelspace().query("INSERT"):
            if insert.dxf.name not in doc.blocks:
                problems.append("no block %s" % insert.dxf.name)
        return problems
    finally:
        shutil.rmtree(root, ignore_errors=True)


def main(argv):
    quelmar, fixtures = argv[1], argv[2:]
    failed = False
    for fixture in fixtures:
        problems = check(quelmar, fixture)
        name = os.path.basename(fixture)
        print("%s: %s" % (name, "read with no audit error, counts as the drawing's"
                          if not problems else "; ".join(problems)))
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
