#!/usr/bin/env bash
# The desktop program ended by signals on a virtual X display, as at a logout
# or `kill`, and its first start over leftovers. The main window shows while
# the sweep of what ended programs left in Temp is held, and the sweep
# removes them afterwards. SIGHUP while a box waits for an answer, and SIGTERM
# while a picture is held in the middle of its drawing, each close the
# program as File > Exit does: it ends with 0, no box waits, the settings are
# written and its cache folder is removed. A second SIGTERM while the close
# waits for a drawing that does not stop ends the program at once, by the
# signal. A signal while the start's first box waits, before the main window
# shows, ends the program the same way: the box said on stderr on one
# escaped line, no window shown. Screenshots stay in a folder of the run's
# own below the output folder.
#   xvfb-signal-scenario.sh PATH/TO/zembrax OUTPUT_FOLDER
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -uo pipefail

program="${1:?the zembrax program}"
out="${2:?an output folder}"
# shellcheck source=tests/ui/xvfb-common.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-common.sh"
xvfb_scenario
xvfb_settings NUMRUNS=5

start_program() {
  hold_fifos
  ZX_UI_TEST_HOLD="7,8,$2" "$program" >"$out/$1.log" 2>&1 &
  first=$!
}
shown() {
  main_window
  splash_closed
}
# Sends the signal and checks the program ended as after Exit.
end_by() {
  local signal="$1" cache status
  cache=$(ls -d "$temp/TT$first-"* 2>/dev/null | head -1)
  [ -n "$cache" ] || fail "no cache folder of the program"
  # The settings read at the start (NUMRUNS=5) and written again at the end,
  # the run counted on the file's count.
  kill "-$signal" "$first"
  ended "the program to end at $signal"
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
picture "$out/1-window-before-the-sweep.png"
release_hold
swept() { [ "$(leftovers)" -eq 0 ]; }
wait_for "the sweep of the leftovers" swept

# SIGHUP while a box waits for an answer that nobody gives.
key ctrl+v
wait_window "the notice of an empty clipboard" DIALOG '^Zembrax$'
picture "$out/2-box-at-sighup.png"
end_by HUP

# SIGTERM while a picture is drawn.
xvfb_settings NUMRUNS=5
start_program drawing drawing
shown
key n
wait_held "the drawing"
picture "$out/3-drawing-at-sigterm.png"
end_by TERM

# SIGTERM while a drawing that does not stop is drawn: the close waits for
# it, and a second SIGTERM ends the program at once.
xvfb_settings NUMRUNS=5 LOGGING=1
start_program stuck "stuck drawing"
shown
key n
wait_held "the stuck drawing"
kill -TERM "$first"
closing() { grep -q 'Signal 15 (.*): the program closes' "$temp"/TeskLog\(*\).Txt; }
wait_for "the close to start at SIGTERM" closing
picture "$out/4-closing-at-the-first-sigterm.png"
kill -0 "$first" || fail "the program ended before its drawing"
kill -TERM "$first"
ended "the program to end at the second SIGTERM"
[ "$status" -eq $((128 + 15)) ] || fail "the program ended with $status at the second SIGTERM, not by the signal"

# SIGTERM and SIGHUP while the start's box waits: a shape file whose name
# holds a line feed is left out of the shape catalogue, and the box that says
# so shows before the main window.
shapes="$XDG_DATA_HOME/Halvek Software/Zembrax9/Shapes/GEOMETRIC"
mkdir -p "$shapes"
printf 'not a drawing\n' >"$shapes/odd"$'\n'"name.DXF"
for signal in TERM HUP; do
  xvfb_settings NUMRUNS=5
  "$program" >"$out/start-box-$signal.log" 2>&1 &
  first=$!
  wait_window "the box of the shape file left out at the start" DIALOG '^Zembrax$'
  has_window NORMAL '^Zembrax' && fail "the main window showed before the start's box"
  picture "$out/5-start-box-at-sig$signal.png"
  # The cache folder is made after the box, as the start goes on.
  pid=$first
  kill "-$signal" "$first"
  ended "the program to end at $signal while the start's box waits"
  [ "$status" -eq 0 ] || fail "the program ended with $status at $signal while the start's box waited"
  grep -q 'NUMRUNS=6' "$ini" 2>/dev/null || fail "no settings written at $signal while the start's box waited"
  [ -z "$(ls -d "$temp/TT$pid-"* 2>/dev/null)" ] || fail "the cache folder stays after $signal while the start's box waited"
  grep -qF "Zembrax: The shape file '$shapes/odd\x0Aname.DXF' is left out of the shape catalogue" \
    "$out/start-box-$signal.log" || fail "the start's box was not said on one escaped line at $signal"
done
echo "passed; screenshots in $out"
