#!/usr/bin/env bash
# The desktop program as a new user meets it, on a display (a private X
# server when there is none): started with no settings in a copy of
# examples/, its instrument list shows the example instruments (.cal); the
# conversion log window opens beside the main window at a size that shows
# a log line; a conversion typed into "Next" is listed in the output list
# without a refresh, equal to the command line's output; and an instrument
# package opened with the program (`briven X.hip`, as a file manager does)
# is unpacked and shown in the instrument list, the conversion log window
# back where it was. Screenshots of each step go
# to the output folder.
#
#   first-start-demo.sh [--build DIR] [--out DIR]
demo=first-start-demo demo_timeout=180 demo_tools="xdotool xwininfo import zip cmp"
source "$(dirname "$0")/demo-start.sh"
cp "$root"/examples/* "$out/data/"
rm -f "$out/data/make_examples.sh" "$out/data/README.md"
export BRIVEN_COMMAND_FILE="$out/commands"
# The only setting: the progress window goes by itself when a conversion
# is over, so that no click on its button is needed.
cat >"$out/config/briven/current-user.settings" <<EOF
; Briven settings. Edit with care: the program rewrites this file.
[Software\\Harwendel\\Briven\\Settings]
"Dismiss Progress"=dword:00000001
EOF

source "$here/demo-session.sh"
# left top right bottom of a window on the screen.
extent() {
  local x y w h
  read -r x y w h < <(geometry "$1")
  echo "$x $y $((x + w)) $((y + h))"
}
# The "Next" box: below the menu bar (27) and the toolbar (30).
next_x=400 next_y=$((285 + 27 + 30))

say "1. a first start in the examples' folder"
start_program run1
sleep 1
picture root first-window

say "2. the conversion log window (View > Conversion Log)"
command_file 32790
log_window=$(window_named "Conversion Log Output" 50)
if check test -n "$log_window"; then
  read -r ml mt mr mb < <(extent "$main")
  read -r ll lt lr lb < <(extent "$log_window")
  say "   main window $ml,$mt-$mr,$mb; log window $ll,$lt-$lr,$lb"
  # Wide enough for a log line, and not over the lists.
  check test $((lr - ll)) -ge 600
  check test "$lt" -ge "$mb" -o "$ll" -ge "$mr" -o "$lr" -le "$ml"
  sleep 0.5
  log_place=$(extent "$log_window")
fi

say "3. type first into Next and press Enter: the conversion of the selected log"
xdotool mousemove --window "$main" $next_x $next_y click 1
sleep 0.2
xdotool type --delay 30 first
xdotool key Return
for _ in $(seq 100); do
  [ -s "$out/data/first.dat" ] && ! xdotool search --onlyvisible --name "^Briven Conversion" >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1
picture root converted
check test -s "$out/data/first.dat"
XDG_CONFIG_HOME="$out/cli-config" "$build/app/briven" "$out/data/ascii_cast.raw" "$out/cli.dat" \
  "$out/data/NMAC0093.cal" >/dev/null 2>&1
check cmp -s "$out/data/first.dat" "$out/cli.dat" && say "   equal to the command line's output"
check close_main
# The output list kept the new output as its selection.
check test "$(setting 'Output View' 'File Selected')" = '"File Selected"=sz:"first.dat"'
check test "$(setting 'Instrument View' 'File Selected')" = '"File Selected"=sz:"NMAC0093.cal"'
# Where the user leaves it is kept.
check test -n "$(setting 'Conversion Log Window' Rect)"

say "4. open an instrument package with the program"
mkdir -p "$out/pack/defs"
cp "$root/examples/NMBP0417.cal" "$out/pack/defs/"
echo "Norrvik Marine instruments" >"$out/pack/Properties.txt"
(cd "$out/pack" && zip -q -r "$out/data/norrvik.hip" Properties.txt defs)
start_program run2 norrvik.hip
sleep 1
picture root package-opened
check test -s "$out/cache/briven/package/NMBP0417.cal"
# The conversion log window came back where it was, not a frame's width off.
log_window=$(window_named "Conversion Log Output" 50)
check test -n "$log_window" && check test "$(extent "$log_window")" = "${log_place:-}" &&
  say "   the conversion log window is where it was: $log_place"
check close_main
check test "$(setting 'Instrument View' 'Instrument Package File')" = \
  "\"Instrument Package File\"=sz:\"$out/data/norrvik.hip\""
check test "$(setting 'Instrument View' 'File Selected')" = '"File Selected"=sz:"NMBP0417.cal"'

end_demo
