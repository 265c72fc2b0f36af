#!/usr/bin/env bash
# The keyboard after a question answered with Alt and a letter: a long
# conversion stopped with Esc, "Abort conversion?" answered with Alt+Y;
# then Ctrl+C in the main window converts (no menu drops) and the docked
# toolbar floats when dragged by its gripper. The release of Alt after the
# question has gone reaches the main window; neither its menu bar nor the
# program's key state may take it for a key held or an Alt of its own.
# Screenshots of each step go to the output folder.
#
#   scripts/box-keys-demo.sh [--build DIR] [--out DIR]
#
# Without a display it runs itself on a private one (scripts/x11-run.sh).
# Exit status: 0 when every check held, 1 when one failed, 77 when no X
# server could be started. Only the programs started here are ended, each
# by its own id.
set -uo pipefail

demo=box-keys-demo demo_timeout=240 demo_tools="xdotool xwininfo xprop import"
source "$(dirname "$0")/demo-start.sh"
generator="$build/tests/app/app_tests_generate_log"
[ -x "$generator" ] || { echo "$demo: $generator is not built" >&2; exit 2; }
cp "$root/examples/binary_cast.raw" "$out/data/binary_cast.raw"
cp "$root/examples/NMBP0417.tdf" "$out/data/NMBP0417.tdf"
# Long enough to be still converting when Esc comes.
"$generator" fixed 150 "$out/data/long.raw" >/dev/null || exit 1
source "$here/demo-session.sh"
{
  data_folder_settings
  cat <<EOT
[Software\\Harwendel\\Briven\\Instrument Conversion]
"File Mode"=dword:00000001
[Software\\Harwendel\\Briven\\Conversion Log Window]
"Show Window"=dword:00000000
[Software\\Harwendel\\Briven\\Settings]
"Dismiss Progress"=dword:00000001
EOT
} >"$out/config/briven/current-user.settings"
stop_program_and_clean() {
  stop_program
  rm -f "$out/data/long.raw" "$out/data/long-NMBP0417.dat"
}
trap stop_program_and_clean EXIT

# The lists' rows below the menu bar (27 high) and the toolbar (30 high),
# 13 pixels apart; the toolbar's gripper at its left end.
log_x=60 instrument_x=220 row1_y=$((43 + 27 + 30))
row() { echo $((row1_y + 13 * ($1 - 1))); }
select_rows() {
  xdotool windowactivate --sync "$main"
  xdotool mousemove --window "$main" $log_x "$(row "$1")" click 1
  sleep 0.2
  xdotool mousemove --window "$main" $instrument_x "$(row "$2")" click 1
  sleep 0.2
}
gripper_x=4 toolbar_y=$((15 + 27))

say "1. start: $program"
start_program run
sleep 1

say "2. convert long.raw (150 MiB), Esc in its progress window, Alt+Y to \"Abort conversion?\""
select_rows 2 1
xdotool key --clearmodifiers ctrl+c
progress=$(window_named "Briven Conversion" 100)
check test -n "$progress" || exit 1
xdotool windowactivate --sync "$progress" key --clearmodifiers Escape
question=$(other_window_named Briven "$main" 50)
if check test -n "$question"; then
  sleep 0.5
  framed_picture "$question" abort-question
  # Held as a person holds it: released after the question has gone.
  xdotool windowactivate --sync "$question" keydown alt
  sleep 0.3
  xdotool key y
  sleep 0.5
  xdotool keyup alt
  check window_gone Briven "$main"
fi
# The aborted conversion's window goes by itself ("Dismiss Progress"):
# the question's owner has gone when Alt is released.
check window_gone "Briven Conversion"
sleep 0.5
rm -f "$out/data/long-NMBP0417.dat"

say "3. Ctrl+C in the main window converts binary_cast.raw; no menu drops"
select_rows 1 1
xdotool key --clearmodifiers ctrl+c
sleep 0.5
picture root after-ctrl-c
for _ in $(seq 50); do
  [ -s "$out/data/binary_cast-NMBP0417.dat" ] && break
  sleep 0.1
done
check test -s "$out/data/binary_cast-NMBP0417.dat"
# The conversion's window goes by itself ("Dismiss Progress").
sleep 0.5
picture root after-conversion
progress=$(window_named "Briven Conversion" 5)
[ -n "$progress" ] && xdotool windowactivate --sync "$progress" key --clearmodifiers Return

say "4. the toolbar dragged by its gripper floats"
drag_gripper_off_row "$main" $gripper_x $toolbar_y
floating=$(window_named "Briven Toolbar" 50)
if check test -n "$floating"; then
  sleep 0.5
  picture "$floating" toolbar-floating
fi
picture root desktop-at-the-end

check close_main
end_demo
