# shellcheck shell=bash
# What the Xvfb scenarios share. Sourced by them once `out` names their
# output folder:
#   xvfb_scenario [FOLDER...]  the start of every scenario: the tools it needs
#                            (Xvfb, xdotool, xdpyinfo, ImageMagick's import),
#                            xvfb_home with the folders, then xvfb_start; the
#                            program's process, `first`, ends with the script
#   xvfb_require TOOL...     exits 77 (skipped) when one of the tools is missing
#   xvfb_home [FOLDER...]    a fresh output folder holding a home of its own
#                            (and the given folders under the output folder),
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
#   title_has TEXT           true while the main window's title holds TEXT
#   ended WHAT               waits for `first` to end (fails after 120 s), its
#                            exit status in `status`; `first` is emptied
#   hold_fifos               fds 7 and 8 on two pipes, for a program started
#                            with ZX_UI_TEST_HOLD=7,8,POINT (src/app/ui/TestHold.h)
#   wait_held WHAT           waits for the program to hold at its point
#   release_hold             lets it go on
#   fail TEXT                a screenshot of the failure, then exit 1
#   wait_for WHAT COMMAND... polls the command for up to 120 s, else fails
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
#   popup_shown              true while a menu (or tool tip) of `first` shows
#   has_window KIND NAME     true while there is one (no_window: while there is none)
#   wait_window WHAT KIND NAME  waits for one and names it in `found`
#   focus_window WHAT WINDOW gives the window the focus and waits until it
#                            has it
#   press WHAT WINDOW KEY... types the keys into the window once it has the focus

out="${out:?the scenario names its output folder before it sources this}"

xvfb_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
      exit 77
    fi
  done
}

xvfb_home() {
  local folder
  rm -rf "$out"
  mkdir -p "$out/home/config" "$out/home/data" "$out/home/run"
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

wait_held() {
  local byte
  read -r -t 120 -n 1 -u 7 byte || fail "$1 never held"
}

release_hold() { echo r >&8; }

xvfb_cleanup() {
  declare -F scenario_cleanup >/dev/null && scenario_cleanup
  [ -n "${first:-}" ] && kill "$first" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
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
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" >"$out/xvfb.log" 2>&1 &
  xvfb=$!
  trap xvfb_cleanup EXIT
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

has_window() { [ -n "$(program_windows "$@")" ]; }
no_window() { [ -z "$(program_windows "$@")" ]; }

wait_window() {
  local what="$1"
  shift
  wait_for "$what" has_window "$@"
  found=$(program_windows "$@" | head -1)
}

# With a window manager the window is activated as a desktop does it; the
# focus is asked for again while it has not arrived (a window just mapped may
# refuse it).
focus_window() {
  local what="$1" window="$2"
  for _ in $(seq 1 600); do
    xdotool getwindowname "$window" >/dev/null 2>&1 || fail "$what is gone"
    [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$window" ] && return 0
    xdotool windowactivate "$window" >/dev/null 2>&1 || xdotool windowfocus "$window" >/dev/null 2>&1
    sleep 0.2
  done
  fail "$what never had the focus"
}

press() {
  focus_window "$1" "$2"
  xdotool key --clearmodifiers "${@:3}"
}

main_window() {
  wait_window "the main window${1:+ of the $1}" NORMAL '^Zembrax'
  window=$found
}

splash_closed() {
  wait_for "the splash window to close" bash -c "! xdotool search --onlyvisible --name '^Starting Zembrax\$'"
}

key() { press "the main window" "$window" "$@"; }

title_has() { xdotool getwindowname "$window" | grep -qF "$1"; }

ended() {
  wait_for "$1" bash -c "! kill -0 $first"
  wait "$first"
  status=$?
  first=""
}

fail() {
  echo "FAILED: $*"
  import -window root "$out/failure.png" 2>/dev/null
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
  local what="$1"
  shift
  for _ in $(seq 1 600); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.2
  done
  fail "$what"
}
