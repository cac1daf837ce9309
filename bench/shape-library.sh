#!/bin/sh
# What a person's own shape library costs a run: the instructions (counted by
# callgrind, so the figures repeat) of a 64 px render that draws no shape and
# of a wizard run of ten 64 px pictures, with the shipped Shapes folder alone
# and with 2,000 and 8,000 more shape files beside it.
#
#   bench/shape-library.sh CLI [EXTRA...]       (default EXTRA: 0 2000 8000)
#
# The extra files are copies of the shipped shapes under new names, in a
# folder of their own (MINE) of the data folder's Shapes. Each count runs in
# a fresh temporary home, so no run sees another's files. Needs valgrind.
set -eu
if [ $# -lt 1 ]; then
  echo "usage: $0 CLI [EXTRA...]" >&2
  exit 2
fi
cli=$(realpath "$1")
shift
[ $# -gt 0 ] || set -- 0 2000 8000

# The instructions a command runs, every thread of it counted.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    awk '/Collected :/ {print $4}'
}

printf '%8s %16s %16s\n' "extra" "render instr" "wizard instr"
for extra in "$@"; do
  work=$(mktemp -d)
  (
    export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
    mkdir -p "$HOME" "$work/out"
    cd "$work"
    # The first run fills the data folder; the settings make the wizard's
    # pictures 64 px.
    "$cli" render --scheme 1 --seed 7 --size 64 --quiet -o first.png
    ini="$XDG_CONFIG_HOME/Halvek Software/Zembrax9.ini"
    mkdir -p "$(dirname "$ini")"
    key='Software\Halvek%20Software\Zembrax9\'
    printf '[HKEY_CURRENT_USER]\n%sIMAGE_WIDE=64\n%sIMAGE_HIGH=64\n%sAALEVEL=1\n' "$key" "$key" "$key" >"$ini"
    shapes="$XDG_DATA_HOME/Halvek Software/Zembrax9/Shapes"
    mkdir -p "$shapes/MINE"
    set -- "$shapes"/*/*.DXF
    i=0
    while [ "$i" -lt "$extra" ]; do
      for model in "$@"; do
        [ "$i" -lt "$extra" ] || break
        cp "$model" "$shapes/MINE/SHAPE$i.DXF"
        i=$((i + 1))
      done
    done
    r=$(instructions "$cli" render --layout "Single Line" --interp Standard --scheme 1 --seed 7 --size 64 \
      --quiet -o "$work/out/render.png")
    w=$(instructions "$cli" wizard --seed 7 --count 10 --quiet -o "$work/out/wizard")
    printf '%8s %16s %16s\n' "$extra" "$r" "$w"
  )
  rm -rf "$work"
done
