#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and draws a picture
# with the command line: a fixed seed, so every run draws the same picture.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
out="$(pwd)/build/zembrax-example.png"
./build/release/zembrax-cli render --layout "Grid of Ellipses" --interp "Ostrevant" \
  --scheme "Hsv selected colors" --seed 2024 --size 600 --aa 2 -o "$out"
echo "The picture is at $out"
