#!/usr/bin/env bash
# Checks that programs and libraries hold no AVX instruction, as a build
# configured with -DZX_SIMD=OFF must (only the plain twins of the drawing
# kernels compiled).
#
# usage: check-no-avx.sh BUILD_DIR | FILE...
# With a build folder: its compile commands must pass no -mavx, -march or
# -mtune flag, and the programs and libraries built there (zembrax,
# zembrax-cli, libzembrax-gui.so and the libzx_*.a libraries) are looked at;
# otherwise the files given. Every instruction of the VEX or EVEX encodings
# counts (their mnemonics begin with v), and any use of a ymm or zmm register.
# Prints the first offending lines of each file and exits 1; exits 0 when there
# are none.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: check-no-avx.sh BUILD_DIR | FILE..." >&2
  exit 2
fi
failed=0
files=("$@")
if [ $# -eq 1 ] && [ -d "$1" ]; then
  build=$1
  if [ ! -f "$build/compile_commands.json" ]; then
    echo "$build: no compile_commands.json (configure it first)" >&2
    exit 2
  fi
  if grep -Eo -- '-m(avx[0-9a-z]*|arch=[^ "]*|tune=[^ "]*)' "$build/compile_commands.json" | sort -u | grep .; then
    echo "$build/compile_commands.json: the flags above let the compiler choose vector instructions" >&2
    failed=1
  fi
  files=()
  for f in zembrax zembrax-cli libzembrax-gui.so; do
    if [ -f "$build/$f" ]; then files+=("$build/$f"); fi
  done
  while IFS= read -r f; do files+=("$f"); done < <(find "$build" -maxdepth 1 -name 'libzx_*.a' | sort)
  if [ ${#files[@]} -eq 0 ]; then
    echo "$build: nothing built to look at" >&2
    exit 2
  fi
fi

# The virtual-machine instructions are the only ones of the older encodings
# whose names begin with v.
not_vector='^v(err|erw|mcall|mlaunch|mresume|mxoff|mxon|mread|mwrite|mptrld|mptrst|mclear|mfunc)$'
for f in "${files[@]}"; do
  hits=$(objdump -d --no-show-raw-insn "$f" |
         awk -F'\t' -v skip="$not_vector" 'NF >= 2 && $1 ~ /^ *[0-9a-f]+:$/ {
             split($2, w, " ");
             if (((w[1] ~ /^v/ && w[1] !~ skip) || $2 ~ /%[yz]mm/) && ++n <= 5) print $1 "\t" $2 }')
  if [ -n "$hits" ]; then
    echo "$f: AVX instructions, the first of them:" >&2
    echo "$hits" >&2
    failed=1
  else
    echo "$f: no AVX instruction"
  fi
done
exit $failed
