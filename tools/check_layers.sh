#!/usr/bin/env bash
# Fails when a file includes a header from a folder above its own. The layers,
# from the bottom: runtime; state; geometry and library (siblings, neither
# includes the other); frame; the command folders under commands/ (siblings);
# platform/engines; platform/host; platform/window; app. A folder may include
# its own headers. Tests, benchmarks and tools may include anything.
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -co --exclude-standard -- '*.cpp' '*.h' |
    grep -Ev '^(tests|benchmarks|tools)/' |
    xargs grep -H -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
    awk '
    function folder(path) {
        sub(/\/[^\/]*$/, "", path)
        return path
    }
    function layer(dir) {
        if (dir == "runtime") return 0
        if (dir == "state") return 1
        if (dir == "geometry" || dir == "library") return 2
        if (dir == "frame") return 3
        if (dir ~ /^commands\/[^\/]+$/) return 4
        if (dir == "platform/engines") return 5
        if (dir == "platform/host") return 6
        if (dir == "platform/window") return 7
        if (dir == "app") return 8
        return -1
    }
    {
        # file:line:#include "header"
        split($0, parts, ":")
        file = parts[1]
        line = parts[2]
        header = $0
        sub(/^[^"]*"/, "", header)
        sub(/".*$/, "", header)
        from = folder(file)
        to = folder(header)
        if (from == to || header !~ /\//) next
        if (layer(from) < 0) {
            printf "%s:%s: %s is in no layer\n", file, line, from
            bad = 1
        } else if (layer(to) < 0) {
            printf "%s:%s: includes %s, which is in no layer\n", file, line, header
            bad = 1
        } else if (layer(to) == layer(from)) {
            printf "%s:%s: includes %s from the sibling folder %s\n", file, line, header, to
            bad = 1
        } else if (layer(to) > layer(from)) {
            printf "%s:%s: includes %s from %s, a folder above %s\n", file, line, header, to, from
            bad = 1
        }
    }
    END { exit bad }
    '
