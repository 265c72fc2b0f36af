#!/usr/bin/env bash
# The main window's fixed size and its menu bar's row, as a person finds
# them. The window cannot be resized: it tells the window manager so (a
# size it may not change, no resizing or maximising among its allowed
# actions), and a press on the window manager's maximise button leaves it
# as it is. A double click beside the menus floats the menu bar, as it
# does any toolbar; its floating frame has no close box (the menu is not
# to be closed away), and a double click on that frame's caption docks it
# in its row again, where its menus open as before. Screenshots of each
# step go to the output folder.
#
#   scripts/menu-bar-row-demo.sh [--build DIR] [--out DIR]
#
# Without a display it runs itself on a private one (scripts/x11-run.sh).
# Exit status: 0 when every check held, 1 when one failed, 77 when no X
# server could be started. Only the programs started here are ended, each
# by its own id.
set -uo pipefail

demo=menu-bar-row-demo demo_timeout=180 demo_tools="xdotool xwininfo xprop import"
source "$(dirname "$0")/demo-start.sh"
source "$here/demo-session.sh"
data_folder_settings >"$out/config/briven/current-user.settings"

# The menu bar's row is the first 27 pixels of the client area; its four
# titles end well before x = 300.
menu_row_y=13 beside_menus_x=400

say "1. start: $program"
start_program run
sleep 1
framed_picture "$main" 1-main-window

say "2. the window cannot be resized, and says so"
allowed=$(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)
say "   $allowed"
check test -n "$allowed"
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
  case "$allowed" in *"_NET_WM_ACTION_$action"*) check false "$action allowed" ;; esac
done
hints=$(xprop -id "$main" WM_NORMAL_HINTS)
least=$(echo "$hints" | sed -n 's/.*minimum size: \([0-9]* by [0-9]*\).*/\1/p')
most=$(echo "$hints" | sed -n 's/.*maximum size: \([0-9]* by [0-9]*\).*/\1/p')
say "   least size $least, most size $most"
check test -n "$least" -a "$least" = "$most"
read -r x y w h < <(geometry "$main")
# The window manager's buttons at the caption's right end: the maximise
# button is the middle one of three, 16 apart, 26 in from the right.
xdotool mousemove $((x + w - 26)) $((y - 10)) click 1
sleep 0.5
read -r x2 y2 w2 h2 < <(geometry "$main")
check test "$x2,$y2,$w2,$h2" = "$x,$y,$w,$h"
say "   the maximise button pressed: still ${w2}x${h2} at $x2,$y2"

say "3. a double click beside the menus floats the menu bar"
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" $beside_menus_x $menu_row_y click --repeat 2 --delay 80 1
floating=$(window_named "Menu bar" 50)
if check test -n "$floating"; then
  sleep 0.5
  picture root 3-menu-bar-floating
  picture "$floating" 3-floating-menu-bar-no-close-box

  say "4. a double click on its caption docks it in its row again"
  read -r fw _ < <(geometry "$floating" | awk '{ print $3 }')
  xdotool mousemove --window "$floating" $((fw / 2)) 10 click --repeat 2 --delay 80 1
  check window_gone "Menu bar"
  sleep 0.5
  framed_picture "$main" 4-menu-bar-docked-again
fi

say "5. its menus open as before: View"
xdotool windowactivate --sync "$main" key --clearmodifiers alt+v
sleep 0.5
picture root 5-view-menu
xdotool key Escape
sleep 0.2

check close_main
end_demo
