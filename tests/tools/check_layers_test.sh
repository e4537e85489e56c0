#!/usr/bin/env bash
# The include-layer check, run on a small tree of its own: each include is
# allowed or refused as the folders' libraries link.
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

# from-file  included-header  expected (ok or refused)
cases=(
    "platform/engines/a.cpp  commands/box/b.h      refused"
    "platform/engines/a.cpp  frame/b.h             refused"
    "platform/engines/a.cpp  state/b.h             ok"
    "commands/box/a.cpp      commands/line/b.h     refused"
    "commands/box/a.cpp      frame/b.h             ok"
    "geometry/a.cpp          library/b.h           refused"
    "library/a.cpp           frame/b.h             refused"
    "frame/a.cpp             geometry/b.h          ok"
    "platform/host/a.cpp     commands/dxf/b.h      ok"
    "platform/host/a.cpp     platform/window/b.h   refused"
    "state/a.cpp             runtime/b.h           ok"
    "runtime/a.cpp           state/b.h             refused"
)
failed=0
for c in "${cases[@]}"; do
    read -r from header expected <<<"$c"
    rm -rf "$tree"/*
    (cd "$tree" && git init -q . && mkdir -p tools "$(dirname "$from")" "$(dirname "$header")")
    cp "$check" "$tree/tools/check_layers.sh"
    printf '#include "%s"\n' "$header" >"$tree/$from"
    touch "$tree/$header"
    if (cd "$tree" && bash tools/check_layers.sh >/dev/null); then got=ok; else got=refused; fi
    if [[ "$got" != "$expected" ]]; then
        echo "FAIL: $from including $header: $got, expected $expected"
        failed=1
    fi
done
exit "$failed"
