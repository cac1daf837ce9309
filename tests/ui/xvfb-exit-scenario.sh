#!/usr/bin/env bash
# The end of the desktop program on a virtual X display: New Sequence and the
# wizard, the picture cache files removed behind the program's back, then
# File > Exit. Whatever boxes the exit shows are answered; the program must
# then end, and the next start must be a program of its own with a window
# (a program left running with no window took every later start's command
# line and showed nothing). Screenshots stay in the output folder.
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
# True once the program has ended; a box it shows meanwhile is answered.
ended_answering_boxes() {
  running || return 0
  local box
  box=$(program_windows DIALOG '^Zembrax$' | head -1)
  if [ -n "$box" ]; then
    boxes=$((boxes + 1))
    [ "$boxes" -eq 1 ] && import -window root "$out/2-box-at-exit.png"
    xdotool windowactivate "$box" >/dev/null 2>&1 || xdotool windowfocus "$box" >/dev/null 2>&1
    xdotool key --window "$box" Return >/dev/null 2>&1
    xdotool key --clearmodifiers Return >/dev/null 2>&1
  fi
  return 1
}

start_program first
key n
wait_for "the first picture" title_has "Image 1/1"
key F7
wait_for "the wizard's picture" title_has "Image 2/2"
import -window root "$out/1-two-pictures.png"
# The cache files of the pictures go behind the program's back.
# They lie in the program's own cache folder below Temp.
wait_for "the cache files" bash -c "find \"$temp\" -name '*.TMP' | grep -q ."
find "$temp" -name '*.TMP' -delete

key alt+f
wait_for "the File menu" popup_shown
xdotool key --clearmodifiers x
boxes=0
# Answered for as long as wait_for would wait: the boxes are counted here.
for _ in $(seq 1 600); do
  ended_answering_boxes && break
  sleep 0.2
done
running && fail "the program runs on after Exit ($boxes boxes answered)"
wait "$first"
status=$?
first=""
[ "$status" -eq 0 ] || fail "the program ended with $status"
echo "the exit showed $boxes boxes"

# The next start is a program of its own, with its window.
start_program next
import -window root "$out/3-next-start.png"
key alt+f
wait_for "the File menu" popup_shown
xdotool key --clearmodifiers x
ended "the next program to end after Exit"
[ "$status" -eq 0 ] || fail "the next program ended with $status"
exit 0
