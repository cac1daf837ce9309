#!/usr/bin/env bash
# The desktop program as a person uses it, on a virtual X display: start,
# New Sequence, the wizard, a step back, Save Image, a second start that hands
# over to the first and ends, and Exit. Checks the saved picture, that the
# picture area on screen is not one colour, and the settings written at exit.
# Screenshots stay in the output folder.
#   xvfb-scenario.sh PATH/TO/zembrax OUTPUT_FOLDER
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -uo pipefail

program="${1:?the zembrax program}"
out="${2:?an output folder}"
for tool in Xvfb xdotool xdpyinfo import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

rm -rf "$out"
mkdir -p "$out/home/config" "$out/home/data" "$out/home/run" "$out/pictures"
chmod 700 "$out/home/run"
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/config" XDG_DATA_HOME="$out/home/data"
export XDG_RUNTIME_DIR="$out/home/run" QT_QPA_PLATFORM=xcb
unset SESSION_MANAGER

# A display nobody uses, from 40 up.
display=40
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=":$display"
first=""
cleanup() {
  [ -n "$first" ] && kill "$first" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  import -window root "$out/failure.png" 2>/dev/null
  echo "screen at the failure: $out/failure.png"
  exit 1
}

# Waits up to 120 s (polling) until the command succeeds.
wait_for() {
  local what="$1"
  shift
  for _ in $(seq 1 600); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.2
  done
  fail "$what"
}

# Settings of an earlier run: the fifth, with the log on and the window placed.
ini="$XDG_CONFIG_HOME/Halvek Software/Zembrax9.ini"
mkdir -p "$(dirname "$ini")"
key_base='Software\Halvek%20Software\Zembrax9\'
{
  echo '[HKEY_CURRENT_USER]'
  for setting in LOGGING=1 NUMRUNS=5 MW_LEFT=40 MW_TOP=50 MW_RIGHT=940 MW_BOTTOM=750 MW_STATE=1 TIPSON=0; do
    echo "$key_base$setting"
  done
} >"$ini"
setting() { grep -F "$key_base$1=" "$ini" | head -1 | cut -d= -f2; }

wait_for "the display" xdpyinfo -display ":$display"
"$program" >"$out/first.log" 2>&1 &
first=$!
wait_for "the main window" xdotool search --onlyvisible --name '^Zembrax'
window=$(xdotool search --onlyvisible --name '^Zembrax' | head -1)
title() { xdotool getwindowname "$window"; }
title_has() { title | grep -qF "$1"; }
# The splash window, shown before the main window, drops every key until it
# closes by itself.
import -window root "$out/0-splash.png"
wait_for "the splash window to close" bash -c "! xdotool search --onlyvisible --name '^Starting Zembrax\$'"
key() {
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key --window "$window" --clearmodifiers "$@"
}
import -window root "$out/1-started.png"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 900 ] && [ "$HEIGHT" -eq 700 ] || fail "the window is ${WIDTH}x$HEIGHT, not placed as remembered"

key n
wait_for "the first picture (title: $(title))" title_has "Image 1/1"
import -window root "$out/2-new-sequence.png"
key F7
wait_for "the wizard's picture (title: $(title))" title_has "Image 2/2"
key Left
wait_for "the step back (title: $(title))" title_has "Image 1/2"
key KP_Add
wait_for "the zoom in of the numeric pad (title: $(title))" title_has "(110%)"
key ctrl+w
wait_for "Zoom Normal (title: $(title))" title_has "(100%)"
import -window root "$out/3-stepped.png"

# The picture area shows a picture, not one colour.
eval "$(xdotool getwindowgeometry --shell "$window")"
colours=$(convert "$out/3-stepped.png" -crop "$((WIDTH - 80))x$((HEIGHT - 120))+$((X + 40))+$((Y + 60))" +repage \
  -format %k info:)
[ "${colours:-0}" -gt 40 ] || fail "the window shows only $colours colours"

# Save Image: the file dialog takes the typed path.
saved="$out/pictures/saved.png"
key ctrl+s
wait_for "the Save Image dialog" xdotool search --onlyvisible --name 'Save Image'
dialog=$(xdotool search --onlyvisible --name 'Save Image' | head -1)
xdotool windowfocus "$dialog" 2>/dev/null
sleep 0.5
import -window root "$out/4-save-dialog.png"
xdotool key --window "$dialog" ctrl+a
xdotool type --window "$dialog" --delay 20 "$saved"
xdotool key --window "$dialog" Return
wait_for "the saved picture" test -s "$saved"
saved_colours=$(convert "$saved" -format %k info:)
[ "${saved_colours:-0}" -gt 1 ] || fail "the saved picture is one colour"

# A second start hands over to the first and ends.
timeout 60 "$program" >"$out/second.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the second start ended with $status"
kill -0 "$first" 2>/dev/null || fail "the first program ended"
[ "$(xdotool search --onlyvisible --name '^Zembrax' | wc -l)" -eq 1 ] || fail "a second main window"
log=$(ls "$XDG_DATA_HOME/Halvek Software/Zembrax9/Temp/"TeskLog\(*\).Txt 2>/dev/null | head -1)
wait_for "the hand-over in the log" grep -q "A second start handed over" "$log"
import -window root "$out/5-after-second-start.png"

# Exit from the File menu; the settings are written with the run counted.
key alt+f
sleep 0.5
import -window root "$out/6-file-menu.png"
xdotool key --clearmodifiers x
for _ in $(seq 1 300); do kill -0 "$first" 2>/dev/null || break; sleep 0.2; done
kill -0 "$first" 2>/dev/null && fail "the program did not end after Exit"
wait "$first"
status=$?
first=""
[ "$status" -eq 0 ] || fail "the program ended with $status"
[ "$(setting NUMRUNS)" = 6 ] || fail "the run counter is $(setting NUMRUNS), not 6"
[ "$(setting MW_LEFT),$(setting MW_TOP),$(setting MW_RIGHT),$(setting MW_BOTTOM)" = "40,50,940,750" ] ||
  fail "the placement was not kept: $(setting MW_LEFT),$(setting MW_TOP),$(setting MW_RIGHT),$(setting MW_BOTTOM)"
echo "passed; screenshots in $out"
