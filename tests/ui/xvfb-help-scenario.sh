#!/usr/bin/env bash
# The help as a person meets it, on a virtual X display: F1 in a form's
# settings dialog opens that form's shipped page through the desktop's opener
# (xdg-open, here a stand-in that records the page and shows it in a light
# browser when one is installed); with no opener that can be started, F1 says
# so in a box that names the page; the dialog cancelled leaves the sequence
# as it was; the Help menu's Help Topics opens the contents. Screenshots stay
# in a folder of the run's own below the output folder.
#   xvfb-help-scenario.sh PATH/TO/zembrax OUTPUT_FOLDER
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -uo pipefail

program="${1:?the zembrax program}"
out="${2:?an output folder}"
# shellcheck source=tests/ui/xvfb-common.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-common.sh"
xvfb_scenario bin

# The desktop's opener: records what it is asked to open and shows it in
# dillo when that is installed.
opened="$out/opened.txt"
viewer_pid="$out/viewer.pid"
cat >"$out/bin/xdg-open" <<EOF
#!/bin/sh
echo "\$1" >>"$opened"
if command -v dillo >/dev/null 2>&1; then
  echo \$\$ >"$viewer_pid"
  exec dillo -g 900x700+300+100 "\$1" >/dev/null 2>&1
fi
EOF
chmod +x "$out/bin/xdg-open"
export PATH="$out/bin:$PATH"

# The browser leaves helpers of its own (dpid and its plug-ins) running under
# this HOME: they end with the scenario.
end_browser_helpers() {
  local p
  for p in $(pgrep -x dpid) $(pgrep -f '/dillo/dpi/'); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "HOME=$HOME" && kill "$p" 2>/dev/null
  done
}
scenario_cleanup() {
  [ -s "$viewer_pid" ] && kill "$(cat "$viewer_pid")" 2>/dev/null
  end_browser_helpers
}

# No tips at start.
xvfb_ini TIPSON=0

"$program" >"$out/program.log" 2>&1 &
first=$!
main_window
splash_closed

key n
wait_for "the first picture" title_has "Image 1/1"

# The picture's menu, second item: Change Form Settings...
eval "$(xdotool getwindowgeometry --shell "$window")"
focus_window "the main window" "$window"
xdotool mousemove $((X + WIDTH / 2 + 100)) $((Y + HEIGHT / 2)) click 3
# An open menu takes every key typed: they are typed once it shows.
wait_for "the picture's menu" menu_shown
xdotool key Down Down Return
wait_window "the form's settings dialog" DIALOG ' Form|Layout|Settings'
dialog=$found
picture "$out/1-settings-dialog.png"

# F1: the form's page, shipped with the program, opens in the browser.
press "the settings dialog" "$dialog" F1
wait_for "the opener to be called" test -s "$opened"
page=$(head -1 "$opened")
case "$page" in
  file:///*/Help/form-*.html) ;;
  *) fail "F1 opened $page, not a form's help page" ;;
esac
[ -s "${page#file://}" ] || fail "the opened page ${page#file://} does not exist"
if command -v dillo >/dev/null 2>&1; then
  wait_for "the page in the browser" xdotool search --onlyvisible --class 'dillo'
  picture "$out/2-help-page.png"
  kill "$(cat "$viewer_pid")" 2>/dev/null
  : >"$viewer_pid"
fi

# No opener can be started: one box names the page.
chmod -x "$out/bin/xdg-open"
press "the settings dialog" "$dialog" F1
wait_window "the box saying the page could not be shown" DIALOG '^Zembrax$'
box=$found
picture "$out/3-no-browser-box.png"
[ "$(wc -l <"$opened")" -eq 1 ] || fail "the opener ran without being executable"
[ "$(program_windows DIALOG '^Zembrax$' | wc -l)" -eq 1 ] || fail "more than one box"
press "the box" "$box" Return
wait_for "the box to close" no_window DIALOG '^Zembrax$'
chmod +x "$out/bin/xdg-open"
press "the settings dialog" "$dialog" Escape
wait_for "the dialog to close" no_window DIALOG ' Form|Layout|Settings'

# Help, Help Topics: the contents.
open_menu "the Help menu" alt+h
picture "$out/4-help-menu.png"
xdotool key --clearmodifiers h
wait_for "the contents to be opened" bash -c "[ \$(wc -l <'$opened') -ge 2 ]"
contents=$(sed -n 2p "$opened")
case "$contents" in
  file:///*/Help/index.html) ;;
  *) fail "Help Topics opened $contents" ;;
esac
[ -s "${contents#file://}" ] || fail "the contents page does not exist"
if command -v dillo >/dev/null 2>&1; then
  wait_for "the contents in the browser" xdotool search --onlyvisible --class 'dillo'
  picture "$out/5-contents.png"
  kill "$(cat "$viewer_pid")" 2>/dev/null
  : >"$viewer_pid"
fi

# The settings dialog was cancelled: the sequence still holds its one picture.
title_has "Image 1/1" || fail "the sequence changed after Cancel: $(xdotool getwindowname "$window")"

kill "$first"
ended "the program to end"
echo "passed: F1 opened $page; screenshots in $out"
