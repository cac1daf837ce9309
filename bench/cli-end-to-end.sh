#!/bin/sh
# Times zembrax-cli end to end, an old build against a new one side by side,
# for ten pictures at 2000 px, anti-aliasing 4, scheme 1, seed 7, written as
# PNG. farm-bench runs the two in turn and gives the ratio new/old pair by
# pair, so a machine whose speed drifts still compares them fairly.
#
#   bench/cli-end-to-end.sh OLD_CLI NEW_CLI [RUNS] [--pin CPUS]
#
# Each build runs with a settings and data folder of its own under a fresh
# temporary home, so neither sees the other's files.
#
# The old build is the tree before the rendering speed work (aa0dd2f, the
# merge before the first of it), built on its own in a separate folder:
#
#   mkdir -p build/old-src && git archive aa0dd2f | tar -x -C build/old-src
#   (cd build/old-src && cmake --preset release -DZX_BUILD_BENCH=OFF &&
#    cmake --build build/release --target zembrax-cli -j3)
#   bench/cli-end-to-end.sh build/old-src/build/release/zembrax-cli \
#     build/release/zembrax-cli 5
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 OLD_CLI NEW_CLI [RUNS] [--pin CPUS]" >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
runs=${3:-5}
shift 2
[ $# -gt 0 ] && shift
pin=""
if [ $# -ge 2 ] && [ "$1" = "--pin" ]; then pin="--pin $2"; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
cd "$work"

printf '%-34s %10s %10s %8s\n' "picture" "old s" "new s" "new/old"
for pair in "DumbBells|Ostrevant" "Parallel Lines|Seeds" "Stripes|Seeds" "Chequer Squares|Breakup" \
            "Grid Of Polygons|Breakup" "Grid of Ellipses|Ostrevant" "Regular Triangles|Standard" \
            "Single Line|Standard" "BrickWall|Standard" "Trellis|Ostrevant"; do
  layout=${pair%%|*}
  interp=${pair#*|}
  args="render --scheme 1 --seed 7 --size 2000 --aa 4 --quiet"
  # One run each first, so that both builds have made their data folder.
  "$old" $args --layout "$layout" --interp "$interp" -o old.png
  "$new" $args --layout "$layout" --interp "$interp" -o new.png
  # shellcheck disable=SC2086
  farm-bench -n "$runs" $pin --vs "$old $args --layout '$layout' --interp '$interp' -o old.png" -- \
    "$new" $args --layout "$layout" --interp "$interp" -o new.png >report.txt 2>&1 || true
  a=$(awk '/^A wall s/ {print $5}' report.txt)
  b=$(awk '/^B wall s/ {print $5}' report.txt)
  r=$(awk '/^A\/B wall/ {print $4}' report.txt)
  printf '%-34s %10s %10s %8s\n' "$layout / $interp" "$b" "$a" "$r"
  head -1 report.txt >first-line.txt
done
echo "farm-bench: $(cat first-line.txt)"
