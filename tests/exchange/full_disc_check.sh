#!/usr/bin/env bash
# Pictures, traces and dumps written from the command line onto a disc with no
# room left: render --png, --svg and --pdf, and script --dump, --trace, --png
# and the script's dump directive. Each ends with status 1 and a message that
# says what could not be written, and the file of the run before stays whole.
#
# The full disc is a limit on the size of the files that the process writes
# (ulimit -f, with the signal SIGXFSZ ignored): a write past it fails as a
# write onto a full disc fails, without privileges or a disc of its own.
#
# Usage: full_disc_check.sh QUELMAR FIXTURE.DXF
set -uo pipefail
quelmar=$1 fixture=$2
. "$(dirname "$0")/check_helpers.sh"

# Runs quelmar with no room past the first kilobyte of any file; its status
# and messages in $status and $err.
run_full() {
    (
        trap '' XFSZ
        ulimit -f 1
        exec "$quelmar" "$@"
    ) >"$work/out" 2>"$work/err"
    status=$?
    err=$(cat "$work/err")
}

# check TOLD FILE ARGS...: the old FILE kept, status 1, and a message that
# says "cannot write the TOLD FILE" and why.
check() {
    local told=$1 file=$2
    shift 2
    printf 'the file of the run before\n' >"$file"
    cp "$file" "$work/before"
    run_full "$@"
    [ "$status" -eq 1 ] || fail "$*: status $status, not 1: $err"
    grep -qF "cannot write the $told $file" <<<"$err" &&
        grep -qF "disc full writing $file" <<<"$err" ||
        fail "$*: the message does not say what failed: $err"
    cmp -s "$work/before" "$file" || fail "$*: the old file was not kept whole"
    if ls "$work"/*.tmp >/dev/null 2>&1; then
        fail "$*: a temporary file was left: $(ls "$work"/*.tmp)"
    fi
}

"$quelmar" import "$fixture" --root "$work/root" --scale 1 >/dev/null 2>&1 ||
    fail "the import that makes the saved session failed"
for format in png svg pdf; do
    check picture "$work/drawing.$format" render "--$format" "$work/drawing.$format" \
        --root "$work/root"
done

printf 'sheet 800 570 40\nrun RECTNG\nclick 100 50\nclick 340 210\nkey F10\n' >"$work/box.qsc"
cp "$work/box.qsc" "$work/directive.qsc"
printf 'dump "%s"\n' "$work/directive.json" >>"$work/directive.qsc"
# The first run makes the installation, which a full disc would stop.
"$quelmar" script "$work/box.qsc" --root "$work/scripts" >/dev/null 2>&1 ||
    fail "the script that makes the installation failed"
check "trace to" "$work/box.trace" script "$work/box.qsc" --root "$work/scripts" \
    --trace "$work/box.trace"
check "dump to" "$work/box.json" script "$work/box.qsc" --root "$work/scripts" \
    --dump "$work/box.json"
check "dump to" "$work/directive.json" script "$work/directive.qsc" --root "$work/scripts"
check picture "$work/box.png" script "$work/box.qsc" --root "$work/scripts" --png "$work/box.png"

[ "$failed" -eq 0 ] && echo "pictures, traces and dumps on a full disc: as expected"
exit "$failed"
