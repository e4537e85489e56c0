#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, and one with
# AddressSanitizer and UndefinedBehaviorSanitizer, after the formatting and
# include-layer checks and a minute of fuzzing the DXF import; then the
# import's tests, which read a file on several cores, under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure_packages.sh cmake ninja-build g++ pkg-config libgtest-dev nlohmann-json3-dev \
    libsdl2-dev libcairo2-dev clang-format clang libclang-rt-14-dev xvfb xauth python3-ezdxf
git ls-files -co --exclude-standard -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
# No file includes a header from a folder above its own.
tools/check_layers.sh
# Any byte sequence given as a DXF file must import or end in the conversion error.
tests/fuzz/run.sh
for preset in default sanitize; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j "$(nproc)"
done
cmake --preset threads >/dev/null
cmake --build --preset threads --target quelmar_unit_tests quelmar
ctest --preset threads -j "$(nproc)" -R "Dxf|Import|Batch"
