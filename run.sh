#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it.
# Arguments are passed on: ./run.sh xboard, ./run.sh swing.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh >&2
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" >/dev/null
exec build/release/corvalt-chess "$@"
