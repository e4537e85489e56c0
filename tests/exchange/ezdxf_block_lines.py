#!/usr/bin/env python3
"""Prints the lines of a DXF file's model space as an outside reader,
python3-ezdxf, draws them: each LINE, and each INSERT opened by
virtual_entities() to any depth, one line a row as "x1 y1 x2 y2" in the
file's units.

Usage: ezdxf_block_lines.py FILE.dxf

Exit status 77 (skipped) when this Python has no ezdxf.
"""
import sys

try:
    import ezdxf
except ImportError:
    print("SKIP: the Debian package python3-ezdxf is not installed, so no outside reader "
          "draws the blocks (apt-get install python3-ezdxf)")
    sys.exit(77)


def lines(entities):
    for e in entities:
        if e.dxftype() == "LINE":
            yield e.dxf.start, e.dxf.end
        elif e.dxftype() == "INSERT":
            yield from lines(e.virtual_entities())


for start, end in lines(ezdxf.readfile(sys.argv[1]).modelspace()):
    print(f"{start.x:.6f} {start.y:.6f} {end.x:.6f} {end.y:.6f}")
