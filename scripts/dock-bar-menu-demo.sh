#!/usr/bin/env bash
# The main window's bar menu, as a person would use it: a right click on
# the menu bar's row beside its menus opens a menu at the mouse that lists
# the toolbar ("Briven Toolbar") with a check; choosing it hides the
# toolbar and the window shrinks by the toolbar's row. The menu bar stays,
# so a right click there lists the toolbar again, now without a check, and
# choosing it brings the toolbar back as it was. Hidden once more (by a
# right click on the toolbar itself), it comes back through View > Toolbar;
# hidden and the program restarted, it stays hidden and the menu bar's
# right click still brings it back. With its saved button list emptied, or
# made 65,535 bytes of 0xff, by hand, the toolbar still starts with its
# buttons, and saves them whole again. Screenshots of each step go to the
# output folder.
#
#   scripts/dock-bar-menu-demo.sh [--build DIR] [--out DIR]
#
# Without a display it runs itself on a private one (scripts/x11-run.sh).
# Exit status: 0 when every check held, 1 when one failed, 77 when no X
# server could be started (a failure, 1, under CI: CI=true).
# Only the programs started here are ended, each by its own id.
set -uo pipefail

demo=dock-bar-menu-demo demo_timeout=180 demo_tools="xdotool xwininfo import identify compare"
source "$(dirname "$0")/demo-start.sh"
source "$(dirname "$0")/demo-session.sh"
# No conversion log window over the form: only the main window shows.
cat >"$out/config/briven/current-user.settings" <<EOF
; Briven settings. Edit with care: the program rewrites this file.
[Software\\Harwendel\\Briven\\Conversion Log Window]
"Show Window"=dword:00000000
EOF

height_of() { geometry "$1" | awk '{ print $4 }'; }
# The height of the main window once it has settled (it follows its form
# and bars a moment after a bar is shown or hidden).
settled_height() {
  local last now
  last=$(height_of "$main")
  for _ in $(seq 20); do
    sleep 0.2
    now=$(height_of "$main")
    [ "$now" = "$last" ] && break
    last=$now
  done
  echo "$last"
}
# Distinct colours of a picture: plain face is one, a mark or text more.
colours() { identify -format '%k' "$out/$1.png"; }

# A popup menu is a top-level window of its own whose top-left corner is
# the mouse: its geometry "WxH+X+Y", found among the screen's windows.
menu_x= menu_y= menu_w= menu_h=
find_menu() {
  local at_x=$1 at_y=$2 found
  for _ in $(seq 30); do
    found=$(xwininfo -root -children | sed -n 's/.* \([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\) *+.*/\1 \2 \3 \4/p' |
      awk -v x="$at_x" -v y="$at_y" '$3 >= x - 2 && $3 <= x + 2 && $4 >= y - 2 && $4 <= y + 2 && $1 > 20 { print; exit }')
    [ -n "$found" ] && { read -r menu_w menu_h menu_x menu_y <<<"$found"; return 0; }
    sleep 0.1
  done
  return 1
}
# Right click at the main window's point ($1, $2): the bar menu opens
# there; pictured as $3, its check column as $3-check and its text as
# $3-text.
open_bar_menu() {
  xdotool windowactivate --sync "$main"
  xdotool mousemove --window "$main" "$1" "$2"
  sleep 0.3
  local at_x at_y
  read -r at_x at_y < <(xdotool getmouselocation | sed -n 's/x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/p')
  xdotool click 3
  find_menu "$at_x" "$at_y" || { echo "$demo: no menu opened at $at_x,$at_y" >&2; return 1; }
  sleep 0.3
  import -window root "$out/$3.png" && say "screenshot $out/$3.png"
  say "   a menu ${menu_w}x${menu_h} at $menu_x,$menu_y"
  # A border of 3, items of 19: the check in the first 18 pixels, the
  # title after it.
  import -window root -crop "14x15+$((menu_x + 5))+$((menu_y + 5))" +repage "$out/$3-check.png"
  import -window root -crop "60x15+$((menu_x + 22))+$((menu_y + 5))" +repage "$out/$3-text.png"
}
# The menu's only item chosen with the mouse.
choose_item() {
  xdotool mousemove $((menu_x + 30)) $((menu_y + 3 + 9))
  sleep 0.3
  xdotool click 1
}
# The toolbar's row, under the menu bar's (27 high), cut from the window.
toolbar_picture() { import -window "$main" -crop "300x30+0+27" +repage "$out/$1.png"; }

# Beside the menu bar's four menus, on its row; on the toolbar right of
# its buttons.
menu_row_x=420 menu_row_y=12 toolbar_row_x=420 toolbar_row_y=42

say "1. start: $program"
start_program run1
sleep 1
picture "$main" start
toolbar_picture toolbar-start
full_h=$(settled_height)
say "   the main window is $full_h high with its toolbar"

say "2. right click on the menu bar's row beside the menus: the toolbar is listed, checked"
if check open_bar_menu $menu_row_x $menu_row_y menu-toolbar-shown; then
  # One item: a border of 3 above and below it.
  check test "$menu_h" = 25
  check test "$(colours menu-toolbar-shown-check)" -gt 1 && say "   checked"
  check test "$(colours menu-toolbar-shown-text)" -gt 1
  say "3. choosing it hides the toolbar"
  choose_item
  hidden_h=$(settled_height)
  picture "$main" toolbar-hidden
  say "   the main window is $hidden_h high"
  check test "$hidden_h" -lt "$full_h"
fi

say "4. right click on the menu bar's row again: the toolbar is listed without a check"
if check open_bar_menu $menu_row_x $menu_row_y menu-toolbar-hidden; then
  check test "$menu_h" = 25
  check test "$(colours menu-toolbar-hidden-check)" = 1 && say "   not checked"
  check test "$(colours menu-toolbar-hidden-text)" -gt 1
  say "5. choosing it brings the toolbar back as it was"
  choose_item
  check test "$(settled_height)" = "$full_h"
  picture "$main" toolbar-back-by-menu
  toolbar_picture toolbar-back
  check test "$(compare -metric AE "$out/toolbar-start.png" "$out/toolbar-back.png" null: 2>&1)" = 0 &&
    say "   the toolbar is as it was"
fi

say "6. right click on the toolbar right of its buttons hides it; View > Toolbar brings it back"
if check open_bar_menu $toolbar_row_x $toolbar_row_y menu-on-toolbar; then
  check test "$(colours menu-on-toolbar-check)" -gt 1
  choose_item
  check test "$(settled_height)" -lt "$full_h"
  xdotool windowactivate --sync "$main" key --clearmodifiers alt+v
  sleep 0.5
  picture root view-menu
  xdotool key --clearmodifiers t
  check test "$(settled_height)" = "$full_h" && say "   back"
  picture "$main" toolbar-back-by-view-menu
fi

say "7. hidden and the program restarted: it stays hidden, and the menu bar's row brings it back"
if check open_bar_menu $menu_row_x $menu_row_y menu-before-restart; then
  choose_item
  check test "$(settled_height)" -lt "$full_h"
fi
check close_main
start_program run2
sleep 1
restarted_h=$(settled_height)
picture "$main" restarted
check test "$restarted_h" -lt "$full_h" && say "   still hidden"
if check open_bar_menu $menu_row_x $menu_row_y menu-after-restart; then
  check test "$(colours menu-after-restart-check)" = 1
  choose_item
  check test "$(settled_height)" = "$full_h" && say "   back"
  picture "$main" toolbar-back-after-restart
fi
check close_main

settings_file="$out/config/briven/current-user.settings"
# The line of the toolbar's saved buttons ("Buttons"=hex:...), in the
# section whose title is the toolbar's.
saved_toolbar_buttons() {
  awk '/^\[/ { mine = 0 } /^"Title"=sz:"Briven Toolbar"/ { mine = 1 } mine && /^"Buttons"=/ { print; exit }' \
    "$settings_file"
}
# That line given the bytes of the file $1 ("ff,ff,..." or nothing), as a
# hand would; read from a file, as 65,535 bytes make too long an argument.
damage_toolbar_buttons() {
  awk -v value_file="$1" 'BEGIN { getline value <value_file }
    /^\[/ { mine = 0 } /^"Title"=sz:"Briven Toolbar"/ { mine = 1 }
    mine && /^"Buttons"=/ { print "\"Buttons\"=hex:" value; mine = 0; next } { print }' \
    "$settings_file" >"$settings_file.new" && mv "$settings_file.new" "$settings_file"
}
# A short mark of a long line, for the checks' report.
digest() { md5sum | cut -c1-32; }

say "8. the toolbar's saved buttons emptied, then made bytes of 0xff: it starts with its buttons and saves them again"
whole_buttons=$(saved_toolbar_buttons | digest)
check test "$(saved_toolbar_buttons | wc -c)" -gt 100
for damage in empty garbage; do
  : >"$out/buttons-$damage.txt"
  [ "$damage" = garbage ] && printf 'ff,%.0s' $(seq 65535) | sed 's/,$//' >"$out/buttons-$damage.txt"
  damage_toolbar_buttons "$out/buttons-$damage.txt"
  check test "$(saved_toolbar_buttons | digest)" = "$( (printf '"Buttons"=hex:'; cat "$out/buttons-$damage.txt"; echo) | digest)"
  start_program "run-$damage"
  sleep 1
  xdotool mousemove 0 0
  check test "$(settled_height)" = "$full_h"
  picture "$main" "toolbar-$damage"
  toolbar_picture "toolbar-after-$damage"
  check test "$(compare -metric AE "$out/toolbar-start.png" "$out/toolbar-after-$damage.png" null: 2>&1)" = 0 &&
    say "   the toolbar has its buttons"
  check close_main
  check test "$(saved_toolbar_buttons | digest)" = "$whole_buttons" && say "   saved whole again"
done

end_demo
