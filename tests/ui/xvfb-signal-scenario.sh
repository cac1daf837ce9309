#!/usr/bin/env bash
# The desktop program ended by signals on a virtual X display, as at a logout
# or `kill`, and its first start over leftovers. The main window shows while
# the sweep of what ended programs left in Temp is held, and the sweep
# removes them afterwards. SIGHUP while a box waits for an answer, and SIGTERM
# while a picture is held in the middle of its drawing, each close the
# program as File > Exit does: it ends with 0, no box waits, the settings are
# written and its cache folder is removed. Screenshots stay in the output
# folder.
#   xvfb-signal-scenario.sh PATH/TO/zembrax OUTPUT_FOLDER
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -uo pipefail

program="${1:?the zembrax program}"
out="${2:?an output folder}"
# shellcheck source=tests/ui/xvfb-common.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-common.sh"
xvfb_require Xvfb xdotool xdpyinfo import
xvfb_home

first=""
scenario_cleanup() {
  [ -n "$first" ] && kill "$first" 2>/dev/null
}
xvfb_start
xvfb_settings NUMRUNS=5

start_program() {
  hold_fifos
  ZX_UI_TEST_HOLD="7,8,$2" "$program" >"$out/$1.log" 2>&1 &
  first=$!
}
key() { press "the main window" "$window" "$@"; }
shown() {
  wait_window "the main window" NORMAL '^Zembrax'
  window=$found
  wait_for "the splash window to close" bash -c "! xdotool search --onlyvisible --name '^Starting Zembrax\$'"
}
# Sends the signal and checks the program ended as after Exit.
end_by() {
  local signal="$1" cache status
  cache=$(ls -d "$temp/TT$first-"* 2>/dev/null | head -1)
  [ -n "$cache" ] || fail "no cache folder of the program"
  # The settings read at the start; written again at the end.
  rm -f "$ini"
  kill "-$signal" "$first"
  wait_for "the program to end at $signal" bash -c "! kill -0 $first"
  wait "$first"
  status=$?
  first=""
  [ "$status" -eq 0 ] || fail "the program ended with $status at $signal"
  grep -q 'NUMRUNS=6' "$ini" 2>/dev/null || fail "no settings written at $signal"
  [ ! -e "$cache" ] || fail "the cache folder $cache stays after $signal"
}

# Leftovers of ended programs: the window does not wait for their sweep.
mkdir -p "$temp"
for i in $(seq 1 200); do
  leftover="$temp/$(printf 'TT4%06d-x%05d' "$i" "$i")"
  mkdir "$leftover" && : >"$leftover/.lock"
done
leftovers() { find "$temp" -maxdepth 1 -name 'TT4??????-x?????' | wc -l; }
start_program sweep sweep
wait_held "the sweep"
shown
[ "$(leftovers)" -eq 200 ] || fail "the leftovers were swept before the window showed"
import -window root "$out/1-window-before-the-sweep.png"
release_hold
swept() { [ "$(leftovers)" -eq 0 ]; }
wait_for "the sweep of the leftovers" swept

# SIGHUP while a box waits for an answer that nobody gives.
key ctrl+v
wait_window "the notice of an empty clipboard" DIALOG '^Zembrax$'
import -window root "$out/2-box-at-sighup.png"
end_by HUP

# SIGTERM while a picture is drawn.
xvfb_settings NUMRUNS=5
start_program drawing drawing
shown
key n
wait_held "the drawing"
import -window root "$out/3-drawing-at-sigterm.png"
end_by TERM
echo "passed; screenshots in $out"
