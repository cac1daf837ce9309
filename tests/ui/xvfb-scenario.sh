#!/usr/bin/env bash
# The desktop program as a person uses it, on a virtual X display: a first
# start without settings, then a start with remembered settings: New
# Sequence, the wizard, a step back, the question of Delete answered No (and
# the keys reach the picture again), Save Image, a second start that hands
# over to the first and ends, and Exit. Checks the saved picture, that the
# picture area on screen is not one colour, and the settings written at exit.
# Screenshots stay in a folder of the run's own below the output folder.
#   xvfb-scenario.sh PATH/TO/zembrax OUTPUT_FOLDER [WINDOW_MANAGER]
# With a window manager (such as openbox) the display is managed by it, as a
# desktop's is. Exit 77 (skipped) when Xvfb, xdotool, ImageMagick or the
# window manager is missing.
set -uo pipefail

program="${1:?the zembrax program}"
out="${2:?an output folder}"
wm="${3:-}"
# shellcheck source=tests/ui/xvfb-common.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-common.sh"
xvfb_require convert ${wm:+"$wm"}
manager=""
scenario_cleanup() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
}
xvfb_scenario pictures
if [ -n "$wm" ]; then
  "$wm" >"$out/wm.log" 2>&1 9>&- &
  manager=$!
  # Managed once the manager has taken the root window's events.
  wait_for "the window manager" bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
fi

# Ends the program from its File menu and waits until it has ended. The Exit
# key is typed once the menu shows: typed earlier, it reaches the main window.
exit_program() {
  open_menu "the File menu" alt+f
  picture "$1"
  xdotool key --clearmodifiers x
  ended "the program to end after Exit"
  [ "$status" -eq 0 ] || fail "the program ended with $status"
}
start_program() {
  "$program" >"$out/$1.log" 2>&1 &
  first=$!
  main_window
}

# The first start, without settings: the window is wide enough for every menu
# of its bar (at 580 pixels the last three fold into the bar's extension).
start_program first-start
splash_closed
# A first start shows a tip; OK closes it.
wait_window "the tip of the first start" DIALOG '^A Zembrax Tip!$'
tip=$found
picture "$out/0-first-start.png"
press "the tip" "$tip" Return
wait_for "the tip to close" no_window DIALOG '^A Zembrax Tip!$'
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -gt 620 ] || fail "the first window is only $WIDTH pixels wide"
exit_program "$out/0-first-start-file-menu.png"

# Settings of an earlier run: the fifth, with the log on and the window placed.
xvfb_ini LOGGING=1 NUMRUNS=5 MW_LEFT=40 MW_TOP=50 MW_RIGHT=940 MW_BOTTOM=750 MW_STATE=1 TIPSON=0

start_program first
title() { xdotool getwindowname "$window"; }
# The splash window, shown before the main window, drops every key until it
# closes by itself.
import -window root "$out/0-splash.png"
splash_closed
picture "$out/1-started.png"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 900 ] && [ "$HEIGHT" -eq 700 ] || fail "the window is ${WIDTH}x$HEIGHT, not placed as remembered"

key n
wait_for "the first picture (title: $(title))" title_has "Image 1/1"
picture "$out/2-new-sequence.png"
key F7
wait_for "the wizard's picture (title: $(title))" title_has "Image 2/2"
key Left
wait_for "the step back (title: $(title))" title_has "Image 1/2"
key KP_Add
wait_for "the zoom in of the numeric pad (title: $(title))" title_has "(110%)"
key ctrl+w
wait_for "Zoom Normal (title: $(title))" title_has "(100%)"
# The picture area shows a picture, not one colour, once it is painted again
# at the normal size.
eval "$(xdotool getwindowgeometry --shell "$window")"
picture_shown() {
  local colours
  import -window root "$out/3-stepped.png" 2>/dev/null
  colours=$(convert "$out/3-stepped.png" -crop "$((WIDTH - 80))x$((HEIGHT - 120))+$((X + 40))+$((Y + 60))" +repage \
    -format %k info:)
  [ "${colours:-0}" -gt 40 ]
}
wait_for "a picture of more than 40 colours in the window (the last screen: $out/3-stepped.png)" picture_shown

# Delete asks its question with the question's sign; No keeps the picture,
# and the keys reach the picture again once the box is gone.
# The box over the main window: the program's dialog named as the program.
box_kind=(DIALOG '^Zembrax$')
answer_box() {
  local what="$1" key="$2" box
  wait_window "$what" "${box_kind[@]}"
  box=$found
  press "$what" "$box" "$key"
  wait_for "$what to close" no_window "${box_kind[@]}"
}
key Delete
wait_window "the question of Delete" "${box_kind[@]}"
picture "$out/3-delete-question.png"
answer_box "the question" n
title_has "Image 1/2" || fail "the picture was deleted (title: $(title))"
if [ -n "$wm" ]; then
  # The window manager gives the focus back to the program's window: a key
  # typed without choosing a window reaches the picture.
  wait_for "the focus back on the main window" bash -c "[ \"\$(xdotool getwindowfocus -f)\" = $window ]"
  xdotool key --clearmodifiers Right
else
  key Right
fi
wait_for "the step forward after the question (title: $(title))" title_has "Image 2/2"
key Left
wait_for "the step back again (title: $(title))" title_has "Image 1/2"

# Paste with nothing on the clipboard: a notice, with the information sign.
key ctrl+v
wait_window "the notice of an empty clipboard" "${box_kind[@]}"
picture "$out/3-paste-notice.png"
answer_box "the notice" Return

# Save Image: the file dialog takes the typed path.
saved="$out/pictures/saved.png"
key ctrl+s
save_kind=(DIALOG '^Save Image$')
wait_window "the Save Image dialog" "${save_kind[@]}"
# The file dialog may make its window anew right after showing it (once the
# desktop's own dialog is found missing): the one to type into is the only
# one, once it has the focus.
save_dialog_focused() {
  local dialogs
  dialogs=$(program_windows "${save_kind[@]}")
  [ -n "$dialogs" ] && [ "$(echo "$dialogs" | wc -l)" -eq 1 ] || return 1
  dialog=$dialogs
  [ "$(xdotool getwindowfocus -f)" = "$dialog" ] && return 0
  xdotool windowactivate "$dialog" || xdotool windowfocus "$dialog"
  return 1
}
wait_for "the Save Image dialog alone, with the focus" save_dialog_focused
picture "$out/4-save-dialog.png"
press "the Save Image dialog" "$dialog" ctrl+a
xdotool type --delay 20 "$saved"
# The program takes the keys in order: by the time it takes the Return, the
# name typed in full matches no file, so no completion list is open to take
# the Return instead of the dialog.
before=$(user_time "$dialog")
press "the Save Image dialog" "$dialog" Return
took_return() { [ "$(user_time "$dialog")" != "$before" ]; }
wait_for "the Save Image dialog to close ($(took_return && echo it took || echo "it had not taken") the Return)" \
  no_window "${save_kind[@]}"
wait_for "the saved picture" test -s "$saved"
# The preset is saved beside the picture, after it.
preset="${saved%.*}.TPR"
wait_for "the preset saved beside the picture" test -s "$preset"
saved_colours=$(convert "$saved" -format %k info:)
if [ "${saved_colours:-0}" -le 1 ]; then
  # The wizard may choose a form whose interpretation draws nothing: a picture
  # of one colour is right when its preset, drawn again by the command line
  # at the same size, gives that same colour alone.
  cli="$(dirname "$program")/zembrax-cli"
  [ -x "$cli" ] || fail "the saved picture is one colour, and there is no $cli to draw its preset again"
  size=$(identify -format '%w %h' "$saved")
  redrawn="$out/pictures/redrawn.png"
  XDG_CONFIG_HOME="$XDG_CONFIG_HOME/redraw" "$cli" render --preset "$preset" --width "${size% *}" \
    --height "${size#* }" --aa 2 --tiling normal --quiet -o "$redrawn" >"$out/redraw.log" 2>&1 ||
    fail "the saved picture is one colour, and its preset could not be drawn again: $(cat "$out/redraw.log")"
  pixel() { convert "$1" -format '%[pixel:p{0,0}]' info:; }
  redrawn_colours=$(convert "$redrawn" -format %k info:)
  [ "${redrawn_colours:-0}" -eq 1 ] && [ "$(pixel "$redrawn")" = "$(pixel "$saved")" ] ||
    fail "the saved picture is one colour ($(pixel "$saved")), but its preset draws $redrawn_colours colours"
  echo "the saved picture is one colour, as its preset draws it"
fi

# A second start hands over to the first and ends.
"$program" >"$out/second.log" 2>&1 &
second=$!
process_ended "the second start to end" "$second"
second=""
[ "$status" -eq 0 ] || fail "the second start ended with $status"
kill -0 "$first" 2>/dev/null || fail "the first program ended"
[ "$(program_windows NORMAL '^Zembrax' | wc -l)" -eq 1 ] || fail "a second main window"
other_windows() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Zembrax' 2>/dev/null); do
    [ "$(xdotool getwindowpid "$w" 2>/dev/null)" = "$first" ] || echo "$w"
  done
}
[ -z "$(other_windows)" ] || fail "a window of another program"
handed_over() { grep -q "A second start handed over" "$temp/"TeskLog\(*\).Txt; }
wait_for "the hand-over in the log" handed_over
picture "$out/5-after-second-start.png"

# Exit from the File menu; the settings are written with the run counted.
exit_program "$out/6-file-menu.png"
[ "$(setting NUMRUNS)" = 6 ] || fail "the run counter is $(setting NUMRUNS), not 6"
[ "$(setting MW_LEFT),$(setting MW_TOP),$(setting MW_RIGHT),$(setting MW_BOTTOM)" = "40,50,940,750" ] ||
  fail "the placement was not kept: $(setting MW_LEFT),$(setting MW_TOP),$(setting MW_RIGHT),$(setting MW_BOTTOM)"
echo "passed; screenshots in $out"
