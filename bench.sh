#!/usr/bin/env bash
# Builds the benchmarks in an optimised build and runs them on one core, or on
# the cores that BENCH_CORES names as taskset takes them (BENCH_CORES=0-3).
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure_packages.sh cmake ninja-build g++ pkg-config libgtest-dev nlohmann-json3-dev \
    libsdl2-dev libcairo2-dev libbenchmark-dev
cmake --preset bench >/dev/null
cmake --build --preset bench
exec taskset -c "${BENCH_CORES:-0}" build/bench/benchmarks/quelmar_benchmarks "$@"
