# shellcheck shell=bash
# What the Xvfb scenarios share. Sourced by them once `out` names their
# output folder:
#   xvfb_require TOOL...     exits 77 (skipped) when one of the tools is missing
#   xvfb_home [FOLDER...]    a fresh output folder holding a home of its own
#                            (and the given folders under the output folder),
#                            the program's XDG folders in that home, the xcb
#                            platform, and no session of the caller's desktop
#   xvfb_start FIRST         a virtual display at the first free number from
#                            FIRST, named by DISPLAY and `display`; it ends
#                            with the script, after `scenario_cleanup` when the
#                            scenario defines one
#   fail TEXT                a screenshot of the failure, then exit 1
#   wait_for WHAT COMMAND... polls the command for up to 120 s, else fails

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

xvfb_cleanup() {
  declare -F scenario_cleanup >/dev/null && scenario_cleanup
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}

xvfb_start() {
  display="$1"
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  # -noreset: by default the server starts over when its last client leaves,
  # and a program started in that moment cannot connect (Qt then aborts). The
  # scenarios end one program and start the next with no other client between.
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$out/xvfb.log" 2>&1 &
  xvfb=$!
  export DISPLAY=":$display"
  trap xvfb_cleanup EXIT
  wait_for "the display" xdpyinfo -display ":$display"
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
