#!/usr/bin/env bash
# Installs what is missing and builds the optimised programs. With a display
# it starts the desktop program; without one it draws a picture with the
# command line (a fixed seed, so every run draws the same picture) and says
# how to start the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Starting the desktop program: ./build/release/zembrax"
  exec ./build/release/zembrax
fi
out="$(pwd)/build/zembrax-example.png"
./build/release/zembrax-cli render --layout "Grid of Ellipses" --interp "Ostrevant" \
  --scheme "Hsv selected colors" --seed 2024 --size 600 --aa 2 -o "$out"
echo "The picture is at $out"
echo "There is no display here. On a desktop, start the window program with ./build/release/zembrax"
echo "(or install everything with: cmake --install build/release --prefix ~/.local)"
