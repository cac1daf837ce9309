# shellcheck shell=bash
# What the Xvfb scenarios share. Sourced by them once `out` names their
# output folder. Each run keeps its screenshots and logs in a folder of its
# own below it, `run-DATE-TIME-PID` (`out` names it from here on, `latest`
# links to the newest): runs side by side (a suite run beside another) never
# share a folder, and a failed run's pictures survive the runs after it. A
# run that passed leaves its pictures and logs and drops the program's home;
# the newest 3 passed and the newest 10 failed runs are kept.
#   xvfb_scenario [FOLDER...]  the start of every scenario: the tools it needs
#                            (Xvfb, xdotool, xdpyinfo, ImageMagick's import),
#                            xvfb_home with the folders, then xvfb_start; the
#                            program's process, `first`, ends with the script
#   xvfb_require TOOL...     exits 77 (skipped) when one of the tools is missing
#   xvfb_home [FOLDER...]    the run's folder holding a home of its own
#                            (and the given folders under the run's folder),
#                            the program's XDG folders in that home, the xcb
#                            platform, and no session of the caller's desktop
#   xvfb_start               a virtual display of its own, named by DISPLAY and
#                            `display`; it ends with the script, after
#                            `scenario_cleanup` when the scenario defines one
#   xvfb_ini [SETTING=VALUE...]  the settings of an earlier run, those given
#                            alone, in `ini`; `temp` names the program's Temp
#                            folder; `setting NAME` reads one back
#   xvfb_settings [SETTING=VALUE...]  the same with no tip at start-up and
#                            small pictures at the lowest quality
#   main_window [WHAT]       waits for the main window of `first` and names it
#                            in `window`
#   splash_closed            waits for the splash window to close
#   key KEY...               types the keys into the main window
#   open_menu WHAT KEY       types the key (alt+LETTER) into the main window
#                            and waits until a menu of the program shows
#   title_has TEXT           true while the main window's title holds TEXT
#   ended WHAT               waits for `first` to end, its exit status in
#                            `status`; `first` is emptied
#   process_ended WHAT PID   the same for another process of the scenario
#   hold_fifos               fds 7 and 8 on two pipes, for a program started
#                            with ZX_UI_TEST_HOLD=7,8,POINT (src/app/ui/TestHold.h)
#   wait_held WHAT           waits for the program to hold at its point
#   release_hold             lets it go on
#   picture FILE             a screenshot once the screen holds still
#   fail TEXT                a screenshot of the failure, the program's windows
#                            and the focus, the ends of the logs, then exit 1
#   wait_for WHAT COMMAND... polls the command until it succeeds, else fails
#
# Every wait is for a condition, polled, never for a time. Each has a limit
# by the clock (xvfb_wait_limit, 240 s) and the whole run one more
# (ZX_XVFB_LIMIT, 1140 s unless the caller gives its own, which ctest sets
# under the test's TIMEOUT): a run that cannot go on fails by itself, with its
# screenshot, before anything kills it from outside.
#
# The display does not repeat keys: a key held down for longer than the
# repeat delay (the typing tool descheduled between its press and release on
# a busy machine) would otherwise reach the program twice or more, as a
# second Delete or a doubled letter in a typed path.
#
# The program's windows are found among those of the process `first`, by
# their name and kind: a box is named as the program, and so is the main
# window before it shows a picture. Keys are typed through the keyboard (the
# X test extension) once the window they are meant for has the focus: a key
# sent to a window (XSendEvent) reaches whichever window the program thinks
# has the focus, and a key typed before a new window has it reaches the
# window behind.
#   program_windows KIND NAME  the visible windows of `first` of the kind
#                            (NORMAL: main windows, DIALOG: dialogs and
#                            boxes) whose name matches; never a menu or a
#                            tool tip (windows the manager does not manage)
#   menu_shown               true while a menu of `first` shows (a tool tip
#                            is no menu)
#   popup_shown              true while a menu, a tool tip or a completion
#                            list of `first` shows
#   has_window KIND NAME     true while there is one (no_window: while there is none)
#   wait_window WHAT KIND NAME  waits for one and names it in `found`
#   focus_window WHAT WINDOW gives the window the focus and waits until it
#                            has it
#   press WHAT WINDOW KEY... types the keys into the window once it has the focus
#   user_time WINDOW         the time of the last key or click the program took
#                            in the window (its _NET_WM_USER_TIME)

xvfb_base="${out:?the scenario names its output folder before it sources this}"
out="$xvfb_base/run-$(date +%Y%m%d-%H%M%S)-$$"
xvfb_wait_limit=240
xvfb_limit="${ZX_XVFB_LIMIT:-1140}"
xvfb_deadline=$((SECONDS + xvfb_limit))
xvfb=""
xvfb_failed=""
# What fail says reaches the caller even from a command whose output a wait
# hides.
exec 9>&1

xvfb_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
      exit 77
    fi
  done
}

# The runs of earlier scenarios beyond the newest 3 passed and 10 failed go;
# a run still going (its script alive) stays, and one that ended with no
# result (killed from outside) counts as failed.
xvfb_prune() {
  local runs=("$xvfb_base"/run-*) run i passed=0 failed=0
  for ((i = ${#runs[@]} - 1; i >= 0; i--)); do
    run=${runs[i]}
    if [ ! -d "$run" ] || [ "$run" = "$out" ]; then continue; fi
    if [ -e "$run/passed" ]; then
      passed=$((passed + 1))
      [ "$passed" -le 3 ] || rm -rf "$run"
    elif [ -e "$run/failed" ] || ! kill -0 "${run##*-}" 2>/dev/null; then
      failed=$((failed + 1))
      [ "$failed" -le 10 ] || rm -rf "$run"
    fi
  done
}

xvfb_home() {
  local folder
  mkdir -p "$xvfb_base"
  xvfb_prune
  rm -rf "$out"
  mkdir -p "$out/home/config" "$out/home/data" "$out/home/run"
  ln -sfn "$(basename "$out")" "$xvfb_base/latest"
  for folder in "$@"; do mkdir -p "$out/$folder"; done
  chmod 700 "$out/home/run"
  export HOME="$out/home" XDG_CONFIG_HOME="$out/home/config" XDG_DATA_HOME="$out/home/data"
  export XDG_RUNTIME_DIR="$out/home/run" QT_QPA_PLATFORM=xcb
  unset SESSION_MANAGER XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
}

xvfb_scenario() {
  xvfb_require Xvfb xdotool xdpyinfo import
  xvfb_home "$@"
  first=""
  trap xvfb_cleanup EXIT
  # Stopped from outside (a suite's own timeout, Ctrl+C): a failure with its
  # screenshot, and the display and the program end with the script.
  trap 'fail "the scenario was stopped from outside"' TERM INT HUP PIPE
  # The overall limit, even while the script waits on a command that blocks.
  trap 'fail "the scenario did not end within its overall limit of $xvfb_limit s"' USR1
  (
    trap 'kill "$timer" 2>/dev/null; exit 0' TERM
    sleep "$xvfb_limit" &
    timer=$!
    wait "$timer" && kill -USR1 "$$"
  ) >/dev/null 2>&1 9>&- &
  xvfb_start
}

ini_key="Software\\Halvek%20Software\\Zembrax9\\"

xvfb_ini() {
  ini="$XDG_CONFIG_HOME/Halvek Software/Zembrax9.ini"
  temp="$XDG_DATA_HOME/Halvek Software/Zembrax9/Temp"
  mkdir -p "$(dirname "$ini")"
  local setting
  {
    echo '[HKEY_CURRENT_USER]'
    for setting in "$@"; do echo "$ini_key$setting"; done
  } >"$ini"
}

xvfb_settings() { xvfb_ini TIPSON=0 IMAGE_WIDE=160 IMAGE_HIGH=120 AALEVEL=1 "$@"; }

setting() { grep -F "$ini_key$1=" "$ini" | head -1 | cut -d= -f2; }

hold_fifos() {
  rm -f "$out/held" "$out/release"
  mkfifo "$out/held" "$out/release"
  # Opened for reading and writing, so that neither open waits for the other end.
  exec 7<>"$out/held" 8<>"$out/release"
}

# The limit of one wait by the clock: its own, or what is left of the run's.
wait_until() {
  local until=$((SECONDS + xvfb_wait_limit))
  echo $((until < xvfb_deadline ? until : xvfb_deadline))
}

wait_held() {
  local byte left
  left=$(($(wait_until) - SECONDS))
  [ "$left" -gt 0 ] && read -r -t "$left" -n 1 -u 7 byte || fail "$1 never held"
}

release_hold() { echo r >&8; }

xvfb_any_running() {
  local pid
  for pid in "$@"; do kill -0 "$pid" 2>/dev/null && return 0; done
  return 1
}

# Every process the script started ends with it: asked first, then made to.
xvfb_stop_all() {
  local pids until=$((SECONDS + 20))
  pids=$(jobs -p)
  [ -n "$pids" ] || return 0
  # shellcheck disable=SC2086
  kill $pids 2>/dev/null
  while [ "$SECONDS" -lt "$until" ] && xvfb_any_running $pids; do sleep 0.2; done
  # shellcheck disable=SC2086
  kill -KILL $pids 2>/dev/null
  wait 2>/dev/null
}

xvfb_cleanup() {
  local result=$?
  trap - TERM INT HUP USR1
  # The caller may have gone: the cleaning goes on.
  trap '' PIPE
  # A failure that ended the script otherwise than by its exit (a signal
  # while it reported) is a failure still.
  [ -z "$xvfb_failed" ] || [ "$result" -ne 0 ] || result=1
  declare -F scenario_cleanup >/dev/null && scenario_cleanup
  xvfb_stop_all
  rm -f "$out"/.picture-*.ppm
  case $result in
    0)
      : >"$out/passed"
      # The pictures and logs stay; the program's home with its caches goes.
      rm -rf "${out:?}/home"
      ;;
    77) rm -rf "$out" ;;
    *) : >"$out/failed" ;;
  esac
}

xvfb_start() {
  # The server takes the first free display number itself, under its lock
  # file: scenarios started side by side (a suite run beside another) never
  # share a display, as they could when the script chose a number that
  # looked free.
  local number_file="$out/display-number"
  : >"$number_file"
  # -noreset: by default the server starts over when its last client leaves,
  # and a program started in that moment cannot connect (Qt then aborts). The
  # scenarios end one program and start the next with no other client between.
  # -r: no key repeats (see above).
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -r 3>"$number_file" >"$out/xvfb.log" 2>&1 9>&- &
  xvfb=$!
  wait_for "the display's number" grep -qx '[0-9][0-9]*' "$number_file"
  display=$(head -1 "$number_file")
  export DISPLAY=":$display"
  wait_for "the display" xdpyinfo -display ":$display"
}

program_windows() {
  local kind="$1" name="$2" w
  for w in $(xdotool search --all --onlyvisible --pid "$first" --name "$name" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: no' || continue
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -qE "= _NET_WM_WINDOW_TYPE_$kind\b" && echo "$w"
  done
}

popup_shown() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$first" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}

# A menu is a window the manager does not manage; a tool tip that shows
# meanwhile is one too, but says what it is. (A menu bar's menu says it is a
# drop-down menu; a context menu says nothing.)
menu_shown() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$first" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_TOOLTIP' || return 0
  done
  return 1
}

has_window() { [ -n "$(program_windows "$@")" ]; }
no_window() { [ -z "$(program_windows "$@")" ]; }

# The window is named as it is found: one that goes again between the search
# and the naming is waited for anew.
window_found() {
  found=$(program_windows "$@" | head -1)
  [ -n "$found" ]
}

wait_window() {
  local what="$1"
  shift
  wait_for "$what" window_found "$@"
}

# With a window manager the window is activated as a desktop does it; the
# focus is asked for again while it has not arrived (a window just mapped may
# refuse it).
focus_window() {
  local what="$1" window="$2" until
  until=$(wait_until)
  while :; do
    xdotool getwindowname "$window" >/dev/null 2>&1 || fail "$what is gone"
    [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$window" ] && return 0
    [ "$SECONDS" -lt "$until" ] || fail "$what never had the focus"
    xdotool windowactivate "$window" >/dev/null 2>&1 || xdotool windowfocus "$window" >/dev/null 2>&1
    sleep 0.2
  done
}

press() {
  focus_window "$1" "$2"
  xdotool key --clearmodifiers "${@:3}"
}

# Qt keeps the time of the last key pressed in a window of its own beside it
# under a window manager, in the window itself without one.
user_time() {
  local w="$1" own
  own=$(xprop -id "$w" _NET_WM_USER_TIME_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*')
  xprop -id "${own:-$w}" _NET_WM_USER_TIME 2>/dev/null | grep -o '[0-9]*$'
}

main_window() {
  wait_window "the main window${1:+ of the $1}" NORMAL '^Zembrax'
  window=$found
}

splash_closed() {
  wait_for "the splash window to close" bash -c "! xdotool search --onlyvisible --name '^Starting Zembrax\$'"
}

key() { press "the main window" "$window" "$@"; }

# A menu opened by its key: waited for until its window shows; the key that
# chooses in it may be typed then. A failure says whether the program took
# the key at all.
open_menu() {
  local what="$1" before until
  before=$(user_time "$window")
  key "$2"
  until=$(wait_until)
  while ! menu_shown; do
    if [ "$SECONDS" -ge "$until" ]; then
      [ "$(user_time "$window")" != "$before" ] && fail "$what (the program took the key)"
      fail "$what (the program never took the key)"
    fi
    sleep 0.2
  done
}

title_has() { xdotool getwindowname "$window" | grep -qF "$1"; }

process_ended() {
  wait_for "$1" bash -c "! kill -0 $2"
  wait "$2"
  status=$?
}

ended() {
  process_ended "$1" "$first"
  first=""
}

# The screen as it shows once it holds still: taken again until two in a
# row differ in no more than a text cursor's blink, for a limited time (a
# drawing may go on changing it).
picture() {
  local file="$1" until=$((SECONDS + 30)) previous="$out/.picture-a.ppm" current="$out/.picture-b.ppm" changed
  import -window root "$previous" 2>/dev/null
  while :; do
    import -window root "$current" 2>/dev/null
    changed=$(compare -metric AE "$previous" "$current" null: 2>&1)
    [ "${changed%% *}" -lt 100 ] 2>/dev/null && break
    [ "$SECONDS" -lt "$until" ] || break
    mv -f "$current" "$previous"
  done
  convert "$current" "$file" 2>/dev/null
  rm -f "$previous" "$current"
}

# What a failure leaves beside its screenshot: the focus and every visible
# window of the program, with its kind and the time of its last key.
xvfb_windows() {
  local w
  echo "focus: $(xdotool getwindowfocus -f 2>/dev/null) ($(xdotool getwindowfocus -f getwindowname 2>/dev/null))"
  [ -n "${first:-}" ] || return 0
  for w in $(xdotool search --onlyvisible --pid "$first" 2>/dev/null); do
    echo "window $w '$(xdotool getwindowname "$w" 2>/dev/null)'" \
      "$(xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*= //')" \
      "$(xwininfo -id "$w" 2>/dev/null | grep -o 'Override Redirect State: .*')" \
      "key time $(user_time "$w")"
  done
}

fail() {
  xvfb_failed=1
  trap - TERM INT HUP USR1
  # The caller may have gone (stopped from outside): what is said to it then
  # is lost, the screenshot and the windows are kept all the same.
  trap '' PIPE
  import -window root "$out/failure.png" 2>/dev/null
  echo "FAILED: $* (after $SECONDS s)" >"$out/failure-windows.txt"
  xvfb_windows >>"$out/failure-windows.txt" 2>&1
  exec 1>&9 2>&1
  cat "$out/failure-windows.txt"
  echo "screen at the failure: $out/failure.png"
  # What the programs printed says why one ended or never showed a window.
  local log
  for log in "$out"/*.log; do
    [ -s "$log" ] || continue
    echo "--- the end of $log:"
    tail -n 40 "$log"
  done
  exit 1
}

wait_for() {
  local what="$1" until
  shift
  until=$(wait_until)
  while ! "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$until" ] || fail "$what"
    sleep 0.2
  done
}
