#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
# With the argument "test" also those that only the tests need: GoogleTest, a
# real chess GUI (XBoard), an engine to play against (Fairy-Max) and a virtual
# X server.
set -euo pipefail
# qt6-base-dev for the window (and Qt Test), fonts-dejavu-core for the glyphs
# the piece images are drawn from.
packages=(g++ make cmake qt6-base-dev fonts-dejavu-core)
[ "${1:-}" = test ] && packages+=(libgtest-dev xboard fairymax xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
