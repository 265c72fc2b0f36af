# Sourced by the desktop demos (scripts/*-demo.sh) after demo-start.sh: what
# each of them does to drive the program on the display, kept in one place.
#   check COMMAND...      runs a check; a failed one is named and counted
#                         in `failures`
#   say TEXT              a line of the demo's report
#   start_program RUN [ARGUMENT...]   starts the program in out/data, its
#                         output in out/RUN.txt; sets `pid` and `main` (the
#                         main window), or ends the demo when no window comes
#   close_main            Alt+F4 on the main window; true once the program
#                         has ended
#   stop_program          ends the program started here, by its id (on exit)
#   window_named NAME [TENTHS]        the id of a shown window of that whole
#                         name, waiting up to TENTHS of a second (100)
#   other_window_named NAME EXCEPT [TENTHS]   the same, but another window
#                         than EXCEPT (a question can bear the main window's
#                         caption)
#   window_gone NAME [EXCEPT]         true once no such window is shown
#   geometry ID           x y width height of a window on the screen
#   picture WINDOW NAME   a screenshot of a window (or root) as out/NAME.png
#   framed_picture ID NAME            a top-level window with the window
#                         manager's frame, so that its caption shows
#   command_file ID       gives the main window a command by the program's
#                         command file (BRIVEN_COMMAND_FILE=out/commands)
#   drag_gripper_off_row WINDOW X Y   drags a toolbar by its gripper at X,Y
#                         down and to the right, off its row
#   setting SECTION NAME  the line of the saved settings that holds NAME
#                         in SECTION
#   data_folder_settings  the start of a settings file with out/data for
#                         every list
#   end_demo              ends the demo: 1 when a check failed, else 0

failures=0
check() {
  "$@" && return 0
  echo "$demo: FAILED: $*" >&2
  failures=$((failures + 1))
  return 1
}
say() { echo "$demo: $*"; }

pid=
stop_program() {
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  pid=
}
trap stop_program EXIT

window_named() {
  local name=$1 limit=${2:-100}
  for _ in $(seq "$limit"); do
    local id
    id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
other_window_named() {
  local name=$1 except=$2 limit=${3:-100}
  for _ in $(seq "$limit"); do
    local id
    id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | grep -vx "$except" | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
window_gone() {
  local name=$1 except=${2:-}
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | grep -qvx "${except:-none}" || return 0
    sleep 0.1
  done
  return 1
}

start_program() {
  local run=$1
  shift
  (cd "$out/data" && exec "$program" "$@") >"$out/$run.txt" 2>&1 &
  pid=$!
  main=$(window_named Briven 150) && return 0
  echo "$demo: the main window did not appear ($run)" >&2
  cat "$out/$run.txt" >&2
  exit 1
}
close_main() {
  # Alt+F4 once more when the program is still there after 5 s: under load
  # the window manager may not yet have given the main window the keys.
  # Once the window is gone, activating it fails and no key is sent.
  local tries
  for tries in 1 2; do
    xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4 2>/dev/null
    for _ in $(seq $((tries == 1 ? 50 : 250))); do
      kill -0 "$pid" 2>/dev/null || { pid=; return 0; }
      sleep 0.1
    done
  done
  return 1
}

geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}
picture() { import -window "$1" "$out/$2.png" && say "screenshot $out/$2.png"; }
# Cut from the screen: a window's own picture leaves out what the toolkit
# drew into it.
framed_picture() {
  local x y w h
  read -r x y w h < <(geometry "$1")
  local left=$((x > 8 ? x - 8 : 0)) top=$((y > 30 ? y - 30 : 0))
  import -window root -crop "$((w + 16))x$((h + 38))+$left+$top" +repage "$out/$2.png" && say "screenshot $out/$2.png"
}

# Written beside it and moved in, so that the program never reads half a
# command.
command_file() {
  echo "$1" >"$out/commands.new" && mv "$out/commands.new" "$out/commands"
}

drag_gripper_off_row() {
  local window=$1 x=$2 y=$3
  xdotool windowactivate --sync "$window"
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1
  for step in 1 2 3 4 5 6; do
    xdotool mousemove --window "$window" $((x + 20 * step)) $((y + 60 * step))
    sleep 0.1
  done
  xdotool mouseup 1
}

setting() { grep -A12 "\\\\$1\]" "$out/config/briven/current-user.settings" | grep "^\"$2\"=" | head -n 1; }

# The settings of a user who chose in File List Properties the data folder
# for every list and the examples' instruments' extension (.tdf); a demo
# adds its own sections after them.
data_folder_settings() {
  cat <<EOT
; Briven settings. Edit with care: the program rewrites this file.
[Software\\Harwendel\\Briven\\Instrument View]
"Working Directory"=sz:"$out/data/"
"File Filter"=sz:"*.tdf"
[Software\\Harwendel\\Briven\\Log View]
"Working Directory"=sz:"$out/data/"
[Software\\Harwendel\\Briven\\Output View]
"Working Directory"=sz:"$out/data/"
EOT
}

end_demo() {
  if [ "$failures" -ne 0 ]; then
    echo "$demo: $failures check(s) failed; screenshots in $out" >&2
    exit 1
  fi
  say "every check held; screenshots in $out"
  exit 0
}
