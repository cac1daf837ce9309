#!/usr/bin/env bash
# Times what CI runs (scripts/test.sh without the package install) from a
# fresh build folder (build/ci) on two processors, without ccache:
#     ./scripts/ci-time.sh            # processors 0 and 1
#     ./scripts/ci-time.sh 2,3        # others
# Prints the configure, build and test times in seconds, wall and processor.
set -uo pipefail
cd "$(dirname "$0")/.."
cpus="${1:-0,1}"
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
export CCACHE_DISABLE=1
rm -rf build/ci && mkdir -p build
step() {
  local name=$1
  shift
  /usr/bin/time -f "$name %e s wall, %U s user, %S s system" -a -o build/ci-time.log taskset -c "$cpus" "$@" \
    > "build/ci-$name.log" 2>&1
}
rm -f build/ci-time.log
step configure cmake --preset ci || exit 1
step build cmake --build --preset ci -j2 || exit 1
step test ctest --preset ci -j2
rc=$?
cat build/ci-time.log
echo "ctest exit $rc"
exit $rc
