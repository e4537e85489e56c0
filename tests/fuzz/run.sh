#!/usr/bin/env bash
# Builds the DXF import's libFuzzer target with clang in build/fuzz (or the
# folder in QUELMAR_FUZZ_BUILD) and runs it for 60 seconds on one core, seeded
# with the project's own DXF fixtures and, where it lies beside the working
# copy, the shared DXF corpus. The seeds are copied into a temporary folder (the
# fuzzer adds its finds there), so nothing is written into the seed folders.
# Exit status 0 when no fault was found; a fault's input and log are kept in
# the build folder's findings/.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/ensure_packages.sh cmake ninja-build clang libclang-rt-14-dev libgtest-dev \
    nlohmann-json3-dev
shared="$(cd .. && pwd)/shared/dxf-corpus"

build="${QUELMAR_FUZZ_BUILD:-build/fuzz}"
# Warnings are errors in the g++ builds of test.sh; here clang's own warnings
# must not keep the fuzzer from running. The import needs no window.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DQUELMAR_FUZZ=ON -DQUELMAR_WERROR=OFF \
    -DQUELMAR_WINDOW=OFF >/dev/null
cmake --build "$build" --target quelmar_dxf_fuzz

# A folder in memory where there is one: every import saves its files.
base=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    base=/dev/shm
fi
work="$(mktemp -d "$base/quelmar-fuzz.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/seeds" "$work/tmp"
seedFolders=(tests/fixtures/dxf)
if [ -d "$shared" ]; then
    seedFolders+=("$shared")
else
    echo "no shared DXF corpus at $shared: seeding from tests/fixtures/dxf only"
fi
index=0
while IFS= read -r -d '' seed; do
    index=$((index + 1))
    cp "$seed" "$work/seeds/seed-$index.dxf"
done < <(find "${seedFolders[@]}" -type f -iname '*.dxf' -print0 | sort -z)

status=0
TMPDIR="$work/tmp" "$build/tests/fuzz/quelmar_dxf_fuzz" "$work/seeds" \
    -max_total_time=60 -timeout=20 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$work/" >"$work/fuzz.log" 2>&1 || status=$?
grep -E "^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::(number_of_executed_units|average_exec_per_sec)|ERROR|SUMMARY|dxf fuzz:" \
    "$work/fuzz.log" || true
if [ "$status" -ne 0 ]; then
    mkdir -p "$build/findings"
    cp "$work"/crash-* "$work"/timeout-* "$work"/leak-* "$work"/oom-* "$build/findings/" 2>/dev/null || true
    cp "$work/fuzz.log" "$build/findings/"
    echo "the fuzzer found a fault; its input and log are in $build/findings" >&2
fi
exit "$status"
