#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it.
# Arguments are passed on: ./run.sh xboard, ./run.sh swing.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh >&2
# A first build leaves the tests out, so that the program needs no GoogleTest;
# a build folder that ./test.sh has set up keeps them, so that its tests are
# neither dropped nor left stale.
tests=()
[ -f build/release/CMakeCache.txt ] || tests=(-DCORVALT_TESTS=OFF)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release "${tests[@]}" >/dev/null
cmake --build build/release -j "$(nproc)" >/dev/null
exec build/release/corvalt-chess "$@"
