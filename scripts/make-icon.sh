#!/usr/bin/env bash
# Draws the program's icon with the program's own engine: a fixed form,
# interpretation, colour scheme and seed, so every run draws the same icon.
#   scripts/make-icon.sh [path/to/zembrax-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli="${1:-build/release/zembrax-cli}"
"$cli" render --layout "Mandala" --interp "Ostrevant" --scheme 1 --seed 7 --size 256 --aa 2 -o desktop/zembrax.png
