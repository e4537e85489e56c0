#!/usr/bin/env bash
# The main job: builds the package and opens the window session (without a
# display it runs the demo session and says where its dump, trace and picture went).
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure_packages.sh cmake ninja-build g++ pkg-config libgtest-dev nlohmann-json3-dev \
    libsdl2-dev libcairo2-dev
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/quelmar window "$@"
