#!/usr/bin/env bash
# Where the command line's writes may go. The export replaces only a regular
# file (or makes a new one), never a FIFO, a folder or a link at its name; a
# folder link planted inside the data root (at C, the symbol folder, a job
# folder, the folder an export writes into) takes no write outside the root;
# --job takes one folder's name; --root takes no empty one.
#
# Usage: data_root_paths_check.sh QUELMAR FIXTURE.DXF
set -uo pipefail
quelmar=$1 fixture=$2
. "$(dirname "$0")/check_helpers.sh"

# A data root with a saved session and its folders, from an import.
fresh_root() {
    rm -rf "$work/root" "$work/outside"
    mkdir -p "$work/outside"
    run import "$fixture" --root "$work/root" --scale 1
    [ "$status" -eq 0 ] || fail "import into a fresh root: status $status: $err"
}

# What the outside folder holds: nothing, after any run.
outside_stays_empty() {
    [ -z "$(ls -A "$work/outside")" ] || fail "$1 wrote outside the data root: $(ls -A "$work/outside")"
}

fresh_root
mkfifo "$work/fifo"
mkdir "$work/folder"
echo "kept" >"$work/kept.txt"
ln -s "$work/kept.txt" "$work/link"
for target in fifo folder link; do
    run export --dxf "$work/$target" --root "$work/root"
    [ "$status" -eq 1 ] || fail "export over the $target: status $status"
    grep -q "not a regular file" <<<"$err" || fail "export over the $target: message: $err"
done
[ -p "$work/fifo" ] || fail "the FIFO is no longer a FIFO"
[ -d "$work/folder" ] || fail "the folder is no longer a folder"
[ -L "$work/link" ] && [ "$(cat "$work/kept.txt")" = "kept" ] || fail "the link or its file changed"

installation=$work/root/C/QUELMAR
# Each folder, moved aside and replaced by a link to the outside folder.
for planted in C C/QUELMAR/SEGMENTS C/QUELMAR/USERS/USER1/JOB1 C/QUELMAR/DXF; do
    fresh_root
    mkdir -p "$work/root/$planted"
    mv "$work/root/$planted" "$work/aside"
    ln -s "$work/outside" "$work/root/$planted"
    run import "$fixture" --root "$work/root" --scale 1
    [ "$status" -eq 1 ] || fail "import with a link at $planted: status $status"
    grep -q "$planted is a symbolic link" <<<"$err" || fail "import with a link at $planted: $err"
    outside_stays_empty "the import with a link at $planted"
    run export --dxf "$work/root/C/QUELMAR/DXF/OUT.DXF" --root "$work/root"
    if [ "$planted" = C ] || [ "$planted" = C/QUELMAR/DXF ]; then
        [ "$status" -eq 1 ] || fail "export with a link at $planted: status $status"
        grep -q "is a symbolic link" <<<"$err" || fail "export with a link at $planted: $err"
    fi
    outside_stays_empty "the export with a link at $planted"
    rm -rf "$work/aside"
done

fresh_root
for kept in session.state C/QUELMAR/USERS/USER1/JOB1/DIRECT.DAT C/QUELMAR/USERS/USER1/JOB1/2.DRW \
    C/QUELMAR/SEGMENTS/\$1.SEG; do
    before=$(md5sum <"$work/root/$kept")
    run export --dxf "$work/root/$kept" --root "$work/root"
    [ "$status" -eq 1 ] || fail "export over $kept: status $status"
    grep -q "the package keeps that file" <<<"$err" || fail "export over $kept: message: $err"
    [ "$(md5sum <"$work/root/$kept")" = "$before" ] || fail "the export changed $kept"
done

for job in .. ../.. . '\' 'A/B' 'C:X' 'A\B' ''; do
    fresh_root
    before=$(find "$work/root" | sort)
    run import "$fixture" --root "$work/root" --scale 1 --job "$job"
    [ "$status" -eq 2 ] || fail "--job \"$job\": status $status"
    grep -q "^quelmar: --job takes the name of one folder" <<<"$err" || fail "--job \"$job\": $err"
    [ "$(find "$work/root" | sort)" = "$before" ] || fail "--job \"$job\" changed the data root"
done
for job in JOB2 'MY JOB' 'A.B'; do
    fresh_root
    run import "$fixture" --root "$work/root" --scale 1 --job "$job"
    [ "$status" -eq 0 ] || fail "--job \"$job\": status $status: $err"
    [ -f "$installation/USERS/USER1/$job/DIRECT.DAT" ] || fail "--job \"$job\": no directory"
done

# An empty --root, as from an unset shell variable, is refused before the
# default root is looked at.
mkdir -p "$work/home"
for command in "export --dxf $work/empty.dxf" "import $fixture" "demo"; do
    # shellcheck disable=SC2086
    HOME=$work/home XDG_DATA_HOME='' QUELMAR_ROOT='' "$quelmar" $command --root "" \
        >"$work/out" 2>"$work/err"
    status=$?
    err=$(cat "$work/err")
    [ "$status" -eq 2 ] || fail "$command --root \"\": status $status"
    grep -q "^quelmar: --root needs a folder, not an empty name" <<<"$err" ||
        fail "$command --root \"\": $err"
done
[ -z "$(ls -A "$work/home")" ] || fail "an empty --root wrote into the default root"

[ "$failed" -eq 0 ] && echo "the command line's writes stay where they belong: as expected"
exit "$failed"
