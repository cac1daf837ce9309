#!/usr/bin/env bash
# Times what CI runs (scripts/test.sh without the package install) from a
# fresh build folder on two processors, without ccache:
#     ./scripts/ci-time.sh            # processors 0 and 1
#     ./scripts/ci-time.sh 2,3        # others
# Prints the configure, build and test times in seconds.
set -uo pipefail
cd "$(dirname "$0")/.."
cpus="${1:-0,1}"
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
rm -rf build/test && mkdir -p build
t0=$(date +%s)
taskset -c "$cpus" cmake --preset test > build/ci-configure.log 2>&1 || exit 1
t1=$(date +%s)
taskset -c "$cpus" cmake --build --preset test > build/ci-build.log 2>&1 || exit 1
t2=$(date +%s)
taskset -c "$cpus" ctest --preset test > build/ci-test.log 2>&1
rc=$?
t3=$(date +%s)
echo "configure $((t1 - t0)) s, build $((t2 - t1)) s, test $((t3 - t2)) s, total $((t3 - t0)) s (ctest exit $rc)"
exit $rc
