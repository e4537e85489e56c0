# What the command-line checks share, sourced by each: a work folder removed at
# the end, fail() that notes a failure and goes on, and run() that runs quelmar
# ($quelmar) and keeps its status, output and messages in $status, $out, $err.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

run() {
    "$quelmar" "$@" >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}
