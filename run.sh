#!/usr/bin/env bash
# The main job: builds the package and runs the demo session.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure_packages.sh cmake ninja-build g++ pkg-config libgtest-dev nlohmann-json3-dev \
    libsdl2-dev libcairo2-dev
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/quelmar demo "$@"
