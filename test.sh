#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in three builds:
# Release, AddressSanitizer with UndefinedBehaviorSanitizer, and ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh test
jobs=$(nproc)
build() {  # name, build type, sanitizer
  cmake -S . -B "build/$1" -DCMAKE_BUILD_TYPE="$2" -DCORVALT_SANITIZE="$3" -DCORVALT_TESTS=ON >/dev/null
  cmake --build "build/$1" -j "$jobs"
}
build release Release ""
build asan Debug address
build tsan RelWithDebInfo thread
for b in release asan tsan; do
  echo "== tests: $b build"
  # A build that finds no test has lost them, and fails.
  ctest --test-dir "build/$b" --output-on-failure --no-tests=error -j "$jobs"
done
