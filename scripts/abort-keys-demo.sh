#!/usr/bin/env bash
# The keyboard and the mouse after "Abort conversion?" answered by keys: a
# long conversion, Esc in its progress window, N on the question at once
# (before the box may have the focus), Alt+N (No: the conversion goes on),
# Esc again, Alt+Y (Yes), and the progress window closed. Afterwards the
# main window must answer as before: Ctrl+C converts (the overwrite
# question comes), the toolbar's gripper pulls the toolbar afloat, its
# close box hides it, and View > Toolbar (a click on View, then "t")
# brings it back. Screenshots of each step go to the output folder.
#
#   scripts/abort-keys-demo.sh [--build DIR] [--out DIR]
#
# Without a display it runs itself on a private one (scripts/x11-run.sh).
# Exit status: 0 when every check held, 1 when one failed, 77 when no X
# server could be started. Only the programs started here are ended, each
# by its own id.
set -uo pipefail

demo=abort-keys-demo demo_timeout=300 demo_tools="xdotool xwininfo import"
source "$(dirname "$0")/demo-start.sh"
generator="$build/tests/app/app_tests_generate_log"
[ -x "$generator" ] || { echo "$demo: $generator is not built" >&2; exit 2; }
cp "$root/examples/NMBP0417.tdf" "$out/data/NMBP0417.tdf"
# Long enough to be still converting through both questions.
"$generator" fixed 200 "$out/data/long.raw" >/dev/null || exit 1
source "$here/demo-session.sh"
{
  data_folder_settings
  cat <<EOT
[Software\\Harwendel\\Briven\\Instrument Conversion]
"File Mode"=dword:00000001
[Software\\Harwendel\\Briven\\Conversion Log Window]
"Show Window"=dword:00000000
[Software\\Harwendel\\Briven\\Settings]
"Dismiss Progress"=dword:00000000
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
# The View menu's title on the menu bar.
view_x=150 view_y=12
height_of() { geometry "$1" | awk '{ print $4 }'; }

say "1. start: $program"
start_program run
sleep 1
picture "$main" start
full_h=$(height_of "$main")

say "2. convert long.raw; Esc, N at once, Alt+N; Esc, Alt+Y"
select_rows 1 1
xdotool key --clearmodifiers ctrl+c
progress=$(window_named "Briven Conversion" 100)
check test -n "$progress" || exit 1
sleep 0.5
# Esc in the progress window until the question shows: a window manager
# under load may not yet have given the progress window the focus.
ask_abort() {
  local question=""
  for _ in 1 2 3; do
    xdotool windowactivate --sync "$progress" key --clearmodifiers Escape
    question=$(other_window_named Briven "$main" 50) && break
  done
  echo "$question"
}
question=$(ask_abort)
if check test -n "$question"; then
  # N as soon as the question shows, before it may have the focus. Where
  # the box had the focus already, N answers it (No) and Alt+N is not due.
  xdotool key --clearmodifiers n
  sleep 0.3
  if xwininfo -id "$question" >/dev/null 2>&1; then
    framed_picture "$question" first-question
    xdotool key --clearmodifiers alt+n
  fi
  check window_gone Briven "$main"
fi
sleep 0.3
question=$(ask_abort)
if check test -n "$question"; then
  sleep 0.3
  framed_picture "$question" second-question
  xdotool key --clearmodifiers alt+y
  check window_gone Briven "$main"
fi
sleep 0.5
picture root aborted

say "3. close the progress window"
progress=$(window_named "Briven Conversion" 20)
[ -n "$progress" ] && xdotool windowactivate --sync "$progress" key --clearmodifiers Return
check window_gone "Briven Conversion"
sleep 0.5

say "4. Ctrl+C in the main window: the overwrite question comes"
xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+c
question=$(other_window_named Briven "$main" 30)
if check test -n "$question"; then
  sleep 0.3
  framed_picture "$question" overwrite-question
  xdotool windowactivate --sync "$question" key --clearmodifiers Escape
  check window_gone Briven "$main"
fi
sleep 0.5
# A conversion that began all the same is stopped.
progress=$(window_named "Briven Conversion" 5)
if [ -n "$progress" ]; then
  xdotool windowactivate --sync "$progress" key --clearmodifiers Escape
  question=$(other_window_named Briven "$main" 30)
  [ -n "$question" ] && xdotool key --clearmodifiers alt+y
  sleep 0.5
  xdotool windowactivate --sync "$progress" key --clearmodifiers Return
fi

say "5. the toolbar dragged by its gripper floats"
drag_gripper_off_row "$main" $gripper_x $toolbar_y
floating=$(window_named "Briven Toolbar" 50)
if check test -n "$floating"; then
  sleep 0.5
  framed_picture "$floating" toolbar-floating
  say "6. its close box hides it"
  read -r fx fy fw fh < <(geometry "$floating")
  xdotool mousemove $((fx + fw - 8)) $((fy + 7)) click 1
  check window_gone "Briven Toolbar"
  sleep 0.3
  picture "$main" toolbar-hidden
fi

say "7. View > Toolbar: a click on View drops the menu, t brings the toolbar back"
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" $view_x $view_y click 1
sleep 0.5
picture root view-menu
xdotool key t
sleep 0.5
picture root toolbar-back
check test -n "$(window_named "Briven Toolbar" 20)"

check close_main
end_demo
