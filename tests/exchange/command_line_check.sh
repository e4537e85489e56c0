#!/usr/bin/env bash
# The exchange commands of quelmar end to end, as a user runs them one after
# another on a data root of their own: import a DXF file without questions
# (the parts it wrote and the scale, status 0; on two cores the same drawing
# files, and --threads out of 1 to 256 a usage error), export the session's drawing
# as DXF, plot it as PDF at true size and on A4; and import a file that is not
# DXF (status 1 with the import's messages).
#
# Usage: command_line_check.sh QUELMAR FIXTURE.DXF [CORPUS.DXF]
# A corpus file that is not there (no shared corpus beside the clone) is
# passed over with one line that says so.
set -uo pipefail
quelmar=$1 fixture=$2 corpus=${3:-}
. "$(dirname "$0")/check_helpers.sh"

run import "$fixture" --root "$work/root" --scale 1
[ "$status" -eq 0 ] || fail "import of the fixture: status $status: $err"
grep -qx "$(basename "$fixture") at the scale 1" <<<"$out" || fail "no scale line in: $out"
grep -qx "drawing 2: PART 1" <<<"$out" || fail "no drawing line in: $out"
grep -qx "Converted: [0-9]* LINE.*\." <<<"$out" || fail "no summary of the converted entities in: $out"
grep -qx "Passed over: .*\." <<<"$out" || fail "no summary of the entities passed over in: $out"

# On one core and on two, each into a data root of its own: the same job folder.
for threads in 1 2; do
    run import "$fixture" --root "$work/cores$threads" --scale 1 --threads "$threads"
    [ "$status" -eq 0 ] || fail "import of the fixture on $threads cores: status $status: $err"
done
diff -r "$work/cores1/C/QUELMAR/USERS" "$work/cores2/C/QUELMAR/USERS" >/dev/null ||
    fail "the job folder of the import on two cores is not the one of one core"
for threads in 0 257 two; do
    run import "$fixture" --root "$work/cores2" --threads "$threads"
    [ "$status" -eq 2 ] || fail "--threads $threads: status $status, not a usage error"
done

run export --dxf "$work/out.dxf" --root "$work/root"
[ "$status" -eq 0 ] || fail "export: status $status: $err"
head -c 200 "$work/out.dxf" | tr -d '\r' | grep -qx "AC1009" || fail "the export is no R12 DXF file"

run render --pdf "$work/sheet.pdf" --root "$work/root"
[ "$status" -eq 0 ] || fail "render --pdf: status $status: $err"
# A new installation's sheet of 880 x 660 mm, in points.
grep -aq "MediaBox \[ 0 0 2494.488189 1870.866142 \]" "$work/sheet.pdf" ||
    fail "the plot's page is not the 880 x 660 mm sheet"
run render --pdf "$work/a4.pdf" --paper A4 --root "$work/root"
grep -aq "MediaBox \[ 0 0 595.275591 841.889764 \]" "$work/a4.pdf" || fail "the plot's page is not A4"
run render --pdf "$work/x.pdf" --paper A5 --root "$work/root"
[ "$status" -eq 2 ] || fail "--paper A5: status $status, not a usage error"

printf 'a letter, not a drawing\n' >"$work/LETTER.DXF"
run import "$work/LETTER.DXF" --root "$work/root"
[ "$status" -eq 1 ] || fail "import of a file that is not DXF: status $status"
# What the import told on the way comes first, then why it ended.
[ "$err" = "quelmar: The DXF file ended early, without its EOF line. Parts written: 0
quelmar: The import made no drawing, so the drawing that was there before it is back.
quelmar: Nothing found to convert. Press any key" ] || fail "message: $err"
[ "$out" = "Converted: none.
Passed over: none." ] || fail "it printed drawings, or no summary: $out"

if [ -n "$corpus" ] && [ ! -f "$corpus" ]; then
    echo "the corpus file $corpus is not there: its import is not checked"
elif [ -n "$corpus" ]; then
    run import "$corpus" --root "$work/root" --job CORPUS
    [ "$status" -eq 0 ] || fail "import of $corpus: status $status: $err"
    grep -q "^drawing [0-9]*: PART 1$" <<<"$out" || fail "no drawing line in: $out"
    [ -f "$work/root/C/QUELMAR/USERS/USER1/CORPUS/DIRECT.DAT" ] || fail "no directory in the job"
fi
[ "$failed" -eq 0 ] && echo "import, export and plots from the command line: as expected"
exit "$failed"
