#!/usr/bin/env bash
# The desktop program's windows as the window manager and the user see
# them: the main window's title, read from the display (xprop WM_NAME)
# while a long conversion runs, shows the percentage ("Briven - Conversion
# in Progress - (NN%)") and is "Briven" again after OK; the progress
# window of a series of two logs by two instruments ends at
# "Briven Conversion - 4/4"; after the overwrite question is answered,
# Esc still reaches the progress window; the floating toolbar's close box hides it,
# View > Toolbar brings it back where it was, and its right border dragged
# to the left wraps its buttons into more rows. Screenshots of each step
# go to the output folder.
#
#   scripts/desktop-windows-demo.sh [--build DIR] [--out DIR]
#
# Without a display it runs itself on a private one (scripts/x11-run.sh).
# Exit status: 0 when every check held, 1 when one failed, 77 when no X
# server could be started. Only the programs started here are ended, each
# by its own id.
set -uo pipefail

demo=desktop-windows-demo demo_timeout=240 demo_tools="xdotool xwininfo xprop import"
source "$(dirname "$0")/demo-start.sh"
generator="$build/tests/app/app_tests_generate_log"
[ -x "$generator" ] || { echo "$demo: $generator is not built" >&2; exit 2; }
cp "$root/examples/binary_cast.raw" "$out/data/binary_cast.raw"
cp "$root/examples/binary_cast.raw" "$out/data/binary_copy.raw"
cp "$root/examples/NMBP0417.tdf" "$out/data/NMBP0417.tdf"
cp "$root/examples/NMBP0417.tdf" "$out/data/ZZ0417.tdf"
# Long enough to be converting for a second or so; not larger, so that its
# output (twice its size) is written quickly on a busy machine.
"$generator" fixed 150 "$out/data/long.raw" >/dev/null || exit 1
source "$here/demo-session.sh"
# The examples' folder and instruments (.tdf); outputs named by the file
# titles (which lets a series be selected); no conversion log window.
{
  data_folder_settings
  cat <<EOF
[Software\\Harwendel\\Briven\\Instrument Conversion]
"File Mode"=dword:00000001
[Software\\Harwendel\\Briven\\Conversion Log Window]
"Show Window"=dword:00000000
EOF
} >"$out/config/briven/current-user.settings"
# The long log's outputs are large: not left behind.
stop_program_and_clean() {
  stop_program
  rm -f "$out/data/long.raw" "$out/data/long-NMBP0417.dat"
}
trap stop_program_and_clean EXIT

# The title the display holds for a window.
title_of() { xprop -id "$1" WM_NAME 2>/dev/null | sed -n 's/^WM_NAME([A-Z_]*) = "\(.*\)"$/\1/p'; }

# The lists' rows in the main window's client area, below the menu bar
# (27 high) and the toolbar (30 high); rows are 13 pixels apart.
menu_bar=27 toolbar=30
log_x=60 instrument_x=220 row1_y=$((43 + menu_bar + toolbar))
row() { echo $((row1_y + 13 * ($1 - 1))); }
# Clicks the log in row $1 and the instrument in row $2, and converts
# (Ctrl+C).
convert_rows() {
  xdotool windowactivate --sync "$main"
  xdotool mousemove --window "$main" $log_x "$(row "$1")" click 1
  sleep 0.2
  xdotool mousemove --window "$main" $instrument_x "$(row "$2")" click 1
  sleep 0.2
  xdotool key --clearmodifiers ctrl+c
}
# The toolbar's gripper at its left end.
gripper_x=4 toolbar_y=$((15 + menu_bar))

say "1. start: $program"
start_program run
sleep 1
check test "$(title_of "$main")" = "Briven"

say "2. convert long.raw (150 MiB) with NMBP0417.tdf, reading the main window's title meanwhile"
convert_rows 3 1
titles="$out/main-titles.txt"
: >"$titles"
shot_taken=
for _ in $(seq 400); do
  title=$(title_of "$main")
  echo "$title" >>"$titles"
  if [ -z "$shot_taken" ] && [[ "$title" =~ \([1-9][0-9]?%\)$ ]]; then
    framed_picture "$main" main-window-converting
    shot_taken=1
  fi
  # The last step's title stays until OK.
  [ "$title" = "Briven - Conversion in Progress - (100%)" ] && break
  sleep 0.1
done
say "   $(sort -u "$titles" | grep -c .) different titles, the first with a percentage: $(grep -m 1 '%)$' "$titles")"
check grep -qE '^Briven - Conversion in Progress - \([1-9][0-9]?%\)$' "$titles"
progress=$(window_named "Briven Conversion" 50)
if check test -n "$progress"; then
  sleep 0.5
  framed_picture "$progress" progress-window-long
  xdotool windowactivate --sync "$progress" key --clearmodifiers Return
  check window_gone "Briven Conversion"
fi
check test "$(title_of "$main")" = "Briven" && say "   the title is \"Briven\" again after OK"
rm -f "$out/data/long-NMBP0417.dat"

say "3. a series: binary_cast.raw and binary_copy.raw by NMBP0417.tdf and ZZ0417.tdf"
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" $log_x "$(row 1)" click 1
sleep 0.2
xdotool keydown shift mousemove --window "$main" $log_x "$(row 2)" click 1 keyup shift
sleep 0.2
xdotool mousemove --window "$main" $instrument_x "$(row 1)" click 1
sleep 0.2
xdotool keydown shift mousemove --window "$main" $instrument_x "$(row 2)" click 1 keyup shift
sleep 0.2
picture "$main" series-selected
xdotool key --clearmodifiers ctrl+c
progress_titles="$out/progress-titles.txt"
: >"$progress_titles"
for _ in $(seq 200); do
  progress=$(xdotool search --onlyvisible --name '^Briven Conversion.*' 2>/dev/null | head -n 1)
  [ -n "$progress" ] && title_of "$progress" >>"$progress_titles"
  tail -n 1 "$progress_titles" | grep -qx 'Briven Conversion - 4/4' && break
  sleep 0.1
done
say "   the progress window's titles: $(sort -u "$progress_titles" | tr '\n' ' ')"
check grep -qx 'Briven Conversion - 4/4' "$progress_titles"
sleep 1
if check test -n "$progress"; then
  check test "$(title_of "$progress")" = "Briven Conversion - 4/4"
  framed_picture "$progress" progress-window-series-end
  xdotool windowactivate --sync "$progress" key --clearmodifiers Return
  check window_gone "Briven Conversion - 4/4"
fi
for output in binary_cast-NMBP0417 binary_cast-ZZ0417 binary_copy-NMBP0417 binary_copy-ZZ0417; do
  check test -s "$out/data/$output.dat"
done

say "3b. convert binary_cast.raw by NMBP0417.tdf onto its output again, answer Yes: Esc then closes the progress window"
convert_rows 1 1
question=$(other_window_named Briven "$main" 50)
if check test -n "$question"; then
  sleep 0.5
  framed_picture "$question" overwrite-question
  xdotool windowactivate --sync "$question" key --clearmodifiers Return
  progress=$(window_named "Briven Conversion" 50)
  if check test -n "$progress"; then
    sleep 1
    framed_picture "$progress" progress-window-after-question
    # Esc on a finished conversion's window is OK: it goes.
    xdotool windowactivate --sync "$progress" key --clearmodifiers Escape
    check window_gone "Briven Conversion" && say "   Esc closed it"
  fi
fi

say "4. drag the toolbar by its gripper off its row: it floats"
drag_gripper_off_row "$main" $gripper_x $toolbar_y
floating=$(window_named "Briven Toolbar" 50)
check test -n "$floating" || { echo "$demo: the toolbar did not float" >&2; exit 1; }
sleep 0.5
picture "$floating" toolbar-floating
read -r bar_x bar_y bar_w bar_h < <(geometry "$floating")
say "   floating ${bar_w}x${bar_h} at $bar_x,$bar_y"

say "5. its close box hides it"
# The close box at the right of its small caption: border 3, caption 16.
xdotool mousemove --window "$floating" $((bar_w - 11)) 10
sleep 0.3
picture "$floating" toolbar-close-box-pointed
xdotool click 1
check window_gone "Briven Toolbar" && say "   hidden"
sleep 0.3
framed_picture "$main" main-window-toolbar-closed

say "6. View > Toolbar brings it back where it was"
xdotool windowactivate --sync "$main" key --clearmodifiers alt+v
sleep 0.5
picture root view-menu
xdotool key --clearmodifiers t
again=$(window_named "Briven Toolbar" 50)
if check test -n "$again"; then
  sleep 0.5
  picture "$again" toolbar-shown-again
  read -r again_x again_y again_w again_h < <(geometry "$again")
  say "   shown ${again_w}x${again_h} at $again_x,$again_y"
  check test "$again_x,$again_y,$again_w,$again_h" = "$bar_x,$bar_y,$bar_w,$bar_h"
  say "7. its right border dragged to the left: the buttons wrap into more rows"
  xdotool mousemove --window "$again" $((again_w - 1)) $((again_h / 2)) mousedown 1
  for step in 1 2 3 4 5 6; do
    xdotool mousemove --window "$again" $((again_w - 1 - again_w * step / 12)) $((again_h / 2))
    sleep 0.1
  done
  xdotool mouseup 1
  sleep 0.5
  read -r wrap_x wrap_y wrap_w wrap_h < <(geometry "$again")
  say "   now ${wrap_w}x${wrap_h} at $wrap_x,$wrap_y"
  check test "$wrap_w" -lt "$again_w" -a "$wrap_h" -gt "$again_h" -a "$wrap_x,$wrap_y" = "$again_x,$again_y"
  picture "$again" toolbar-wrapped
fi
picture root desktop-at-the-end

check close_main

end_demo
