#!/usr/bin/env bash
# The end of the desktop program on a virtual X display: New Sequence and the
# wizard, the picture cache files removed behind the program's back, then
# File > Exit. Whatever boxes the exit shows are answered; the program must
# then end, and the next start must be a program of its own with a window
# (a program left running with no window took every later start's command
# line and showed nothing). Screenshots stay in a folder of the run's own
# below the output folder.
#   xvfb-exit-scenario.sh PATH/TO/zembrax OUTPUT_FOLDER
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -uo pipefail

program="${1:?the zembrax program}"
out="${2:?an output folder}"
# shellcheck source=tests/ui/xvfb-common.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-common.sh"
xvfb_scenario
# Settings of an earlier run: no tip at start-up.
xvfb_ini TIPSON=0

start_program() {
  "$program" >"$out/$1.log" 2>&1 &
  first=$!
  main_window "$1 start"
  splash_closed
}
running() { kill -0 "$first" 2>/dev/null; }
# True once the program has ended; a box it shows meanwhile is answered
# (Return, once it has the focus) and waited for to close.
box_closed() { ! grep -qxF "$1" <<<"$(program_windows DIALOG '^Zembrax$')"; }
ended_answering_boxes() {
  running || return 0
  local box
  box=$(program_windows DIALOG '^Zembrax$' | head -1)
  [ -n "$box" ] || return 1
  boxes=$((boxes + 1))
  [ "$boxes" -eq 1 ] && picture "$out/2-box-at-exit.png"
  press "box $boxes at the exit" "$box" Return
  wait_for "box $boxes at the exit to close" box_closed "$box"
  return 1
}

start_program first
key n
wait_for "the first picture" title_has "Image 1/1"
key F7
wait_for "the wizard's picture" title_has "Image 2/2"
picture "$out/1-two-pictures.png"
# The cache files of the pictures go behind the program's back.
# They lie in the program's own cache folder below Temp.
wait_for "the cache files" bash -c "find \"$temp\" -name '*.TMP' | grep -q ."
find "$temp" -name '*.TMP' -delete

open_menu "the File menu" alt+f
xdotool key --clearmodifiers x
boxes=0
# Answered for as long as wait_for would wait: the boxes are counted here.
until=$(wait_until)
while ! ended_answering_boxes; do
  [ "$SECONDS" -lt "$until" ] || fail "the program runs on after Exit ($boxes boxes answered)"
  sleep 0.2
done
wait "$first"
status=$?
first=""
[ "$status" -eq 0 ] || fail "the program ended with $status"
echo "the exit showed $boxes boxes"

# The next start is a program of its own, with its window.
start_program next
picture "$out/3-next-start.png"
open_menu "the File menu" alt+f
xdotool key --clearmodifiers x
ended "the next program to end after Exit"
[ "$status" -eq 0 ] || fail "the next program ended with $status"
exit 0
