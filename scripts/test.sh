#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test:
# what CI runs. The ci preset is the test preset with line tables only for
# debug information (build/ci); developers use the test preset (build/test).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci -j"$(nproc)"
