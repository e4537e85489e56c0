#!/usr/bin/env bash
# Fails when a file includes a header from a folder that its folder's library
# does not link (CMakeLists.txt): runtime; state on runtime; geometry and
# library on state; frame on both; each folder of commands/ on frame (the
# folders of commands/ are siblings); platform/engines on state; platform/host
# on the command folders and the engines; platform/window on the host; app on
# everything. A folder may include its own headers. Tests, benchmarks and tools
# may include anything.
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
    # The folders a folder may include from, below its own.
    function below(dir) {
        if (dir == "runtime") return ""
        if (dir == "state") return " runtime "
        if (dir == "geometry" || dir == "library") return " state runtime "
        if (dir == "frame") return " library geometry state runtime "
        if (dir ~ /^commands\/[^\/]+$/) return " frame library geometry state runtime "
        if (dir == "platform/engines") return " state runtime "
        if (dir == "platform/host") return " commands platform/engines frame library geometry state runtime "
        if (dir == "platform/window") return " platform/host commands platform/engines frame library geometry state runtime "
        if (dir == "app") return " platform/window platform/host commands platform/engines frame library geometry state runtime "
        return "none"
    }
    function known(dir) {
        return below(dir) != "none"
    }
    function mayInclude(from, to,    group) {
        group = to
        if (group ~ /^commands\//) group = "commands"
        return index(below(from), " " group " ") > 0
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
        if (!known(from)) {
            printf "%s:%s: %s is in no layer\n", file, line, from
            bad = 1
        } else if (!known(to)) {
            printf "%s:%s: includes %s, which is in no layer\n", file, line, header
            bad = 1
        } else if (!mayInclude(from, to)) {
            printf "%s:%s: includes %s from %s, which %s does not link\n", file, line, header, to, from
            bad = 1
        }
    }
    END { exit bad }
    '
