#!/usr/bin/env bash
# The toolbar moved with the mouse lands where the mouse took it: pulled
# off its row by its gripper it floats with the gripper under the mouse,
# and five drags of its floating frame's caption by (+40, +30) move the
# frame by exactly that much each time (no creep up and to the left).
# Screenshots of each step go to the output folder.
#
#   scripts/floating-toolbar-drags-demo.sh [--build DIR] [--out DIR]
#
# Without a display it runs itself on a private one (scripts/x11-run.sh).
# Exit status: 0 when every check held, 1 when one failed, 77 when no X
# server could be started. Only the programs started here are ended, each
# by its own id.
set -uo pipefail

demo=floating-toolbar-drags-demo demo_timeout=180 demo_tools="xdotool xwininfo import"
source "$(dirname "$0")/demo-start.sh"
source "$here/demo-session.sh"
data_folder_settings >"$out/config/briven/current-user.settings"

# The toolbar's row below the menu bar (27 high); its gripper at its left end.
gripper_x=4 toolbar_y=$((15 + 27))
step_x=40 step_y=30

say "1. start: $program"
start_program run
sleep 1
framed_picture "$main" 1-main-window

say "2. the toolbar pulled off its row by its gripper, by (+120, +360)"
read -r main_x main_y _ _ < <(geometry "$main")
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" $gripper_x $toolbar_y mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --window "$main" $((gripper_x + 20 * step)) $((toolbar_y + 60 * step))
  sleep 0.1
done
xdotool mouseup 1
floating=$(window_named "Briven Toolbar" 50)
check test -n "$floating" || { echo "$demo: the toolbar did not float" >&2; exit 1; }
sleep 0.5
read -r bar_x bar_y bar_w bar_h < <(geometry "$floating")
let_go_x=$((main_x + gripper_x + 120)) let_go_y=$((main_y + toolbar_y + 360))
say "   floating ${bar_w}x${bar_h} at $bar_x,$bar_y; the mouse let go at $let_go_x,$let_go_y"
# The gripper point still under the mouse: the frame's border (3) and
# caption (16) above and left of the bar, the bar's top 27 below the
# main window's client top.
check test "$((bar_x + 3 + gripper_x)),$((bar_y + 3 + 16 + toolbar_y - 27))" = "$let_go_x,$let_go_y"
picture root 2-pulled-afloat

for drag in 1 2 3 4 5; do
  say "$((drag + 2)). caption drag $drag by (+$step_x, +$step_y)"
  read -r x y w h < <(geometry "$floating")
  # On the small caption (border 3, caption 16), left of the close box.
  from_x=$((w / 2)) from_y=10
  xdotool mousemove --window "$floating" $from_x $from_y mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove --window "$floating" $((from_x + step_x * step / 4)) $((from_y + step_y * step / 4))
    sleep 0.1
  done
  xdotool mouseup 1
  sleep 0.5
  read -r now_x now_y now_w now_h < <(geometry "$floating")
  say "   from $x,$y to $now_x,$now_y (${now_w}x${now_h})"
  check test "$((now_x - x)),$((now_y - y))" = "$step_x,$step_y"
  check test "${now_w}x${now_h}" = "${w}x${h}"
  picture root "$((drag + 2))-after-drag-$drag"
  # The next press is a new one, not a double click on the caption.
  sleep 0.6
done
read -r end_x end_y _ _ < <(geometry "$floating")
check test "$((end_x - bar_x)),$((end_y - bar_y))" = "$((5 * step_x)),$((5 * step_y))"

check close_main
end_demo
