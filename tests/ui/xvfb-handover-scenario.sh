#!/usr/bin/env bash
# Files handed to the desktop program on a virtual X display: a first start
# with two presets opens each in its own sequence; two starts at once, while
# the first picture is held in the middle of its drawing, hand their presets
# over and end, and every preset opens once the drawing ends, with no box,
# whatever bytes their names hold (a Latin-1 letter, a line feed, a tab, a
# trailing blank, bytes that are no UTF-8); a start whose relative name cannot
# be handed over (its folder is gone) says so and ends with 1; a start on a
# second display shows a window of its own there. Screenshots stay in a
# folder of the run's own below the output folder.
#   xvfb-handover-scenario.sh PATH/TO/zembrax OUTPUT_FOLDER
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -uo pipefail

program="${1:?the zembrax program}"
out="${2:?an output folder}"
cli="$(dirname "$program")/zembrax-cli"
# shellcheck source=tests/ui/xvfb-common.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-common.sh"
[ -x "$cli" ] || { echo "skipped: no $cli to make the presets"; exit 77; }
second=""
xvfb2=""
scenario_cleanup() {
  [ -n "$second" ] && kill "$second" 2>/dev/null
  [ -n "$xvfb2" ] && kill "$xvfb2" 2>/dev/null
}
xvfb_scenario presets
xvfb_settings

for name in a b c d; do
  XDG_CONFIG_HOME="$out/home/cli" "$cli" render --layout 35 --interp 26 --scheme 1 --seed "$((RANDOM + 1))" \
    --size 64 --quiet --save-preset "$out/presets/$name.tpr" -o "$out/presets/$name.png" >"$out/cli.log" 2>&1 ||
    fail "the preset $name.tpr could not be made: $(cat "$out/cli.log")"
done

# Names as a person's files may have them, none of them text that UTF-8 holds whole.
b_name=$'b\xe9 .tpr'
c_name=$'c\nline.tpr'
d_name=$'d\tcut\xc3(.tpr'
mv "$out/presets/b.tpr" "$out/presets/$b_name"
mv "$out/presets/c.tpr" "$out/presets/$c_name"
mv "$out/presets/d.tpr" "$out/presets/$d_name"

# The first start with two names, its first drawing held.
hold_fifos
ZX_UI_TEST_HOLD=7,8,drawing "$program" "$out/presets/a.tpr" "$out/presets/$b_name" >"$out/first.log" 2>&1 &
first=$!
wait_held "the first drawing"
main_window

# Two starts at once while it draws: each hands its preset over and ends.
(cd "$out/presets" && exec "$program" "$c_name") >"$out/c.log" 2>&1 &
start_c=$!
"$program" "$out/presets/$d_name" >"$out/d.log" 2>&1 &
start_d=$!
for start in $start_c $start_d; do
  process_ended "a start that hands over to end" "$start"
  [ "$status" -eq 0 ] || fail "a start that hands over ended with $status"
done
picture "$out/1-held-with-two-handed-over.png"
no_window DIALOG '^Zembrax$' || fail "a box over the drawing"
release_hold

# Four sequences, each drawn: the cache files of four documents.
documents_drawn() {
  find "$temp" -path "*/TT$first-*/TT-*.TMP" -printf '%f\n' 2>/dev/null | cut -d_ -f1 | sort -u | wc -l
}
four_drawn() { [ "$(documents_drawn)" -eq 4 ]; }
wait_for "four sequences drawn" four_drawn
picture "$out/2-four-sequences.png"
no_window DIALOG '^Zembrax$' || fail "a box after the drawings: $(cat "$out/first.log")"

# A relative name from a folder that has gone cannot be handed over: the
# start says so, showing the name escaped, and ends with 1.
mkdir "$out/gone"
(cd "$out/gone" && rmdir "$out/gone" && exec "$program" $'x\n.tpr') >"$out/gone.log" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "a start with a name it cannot hand over ended with $status: $(cat "$out/gone.log")"
grep -qF 'Zembrax cannot hand <x\x0A.tpr> to the running program' "$out/gone.log" ||
  fail "no line for the name not handed over: $(cat "$out/gone.log")"
no_window DIALOG '^Zembrax$' || fail "a box for the name not handed over"

# A start on a second display shows a window of its own there.
number_file2="$out/display-number-2"
: >"$number_file2"
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp -noreset -r 4>"$number_file2" >"$out/xvfb2.log" 2>&1 9>&- &
xvfb2=$!
wait_for "the second display's number" grep -qx '[0-9][0-9]*' "$number_file2"
display2=":$(head -1 "$number_file2")"
wait_for "the second display" xdpyinfo -display "$display2"
DISPLAY="$display2" "$program" >"$out/second-display.log" 2>&1 &
second=$!
on_second_display() {
  kill -0 "$second" 2>/dev/null || fail "the start on the second display ended: $(cat "$out/second-display.log")"
  [ -n "$(DISPLAY="$display2" xdotool search --onlyvisible --pid "$second" --name '^Zembrax' 2>/dev/null)" ]
}
wait_for "a main window on the second display" on_second_display
DISPLAY="$display2" picture "$out/3-second-display.png"
kill -0 "$first" 2>/dev/null || fail "the first program ended"

# Both end at SIGTERM, as at Exit.
for pid in $second $first; do
  kill -TERM "$pid"
  process_ended "the program to end at SIGTERM" "$pid"
  [ "$status" -eq 0 ] || fail "the program ended with $status at SIGTERM"
done
first=""
second=""
echo "passed; screenshots in $out"
