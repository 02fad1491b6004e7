#!/usr/bin/env bash
# A new user's first symbol, in the real program on an X server of its own,
# from a copy of its program folder: Windows > Shape Editor; Add, "MYSYM";
# at zoom 4 with snap on, the Line tool from editor point (32, 32) to
# (40, 32), the Rectangle tool from (40, 28) to (56, 36), the Line tool from
# (56, 32) to (64, 32); Ctrl+Z takes the last lead away and Ctrl+Z again
# brings it back; &Close (Alt+C) and Yes save. The copy's Standard.shp then holds MYSYM
# with the three objects in shape units (editor point - 32), as the outside
# decoder reads it. After a restart of the program MYSYM, chosen in the shape
# list, shows as drawn. The screenshots of the drawn and of the reopened
# symbol are kept.
# Usage: shape_editor_walk_smoke.sh <quarvel> <circuit> <decoder> <screenshot.png>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
source "$(dirname "$0")/shape_editor_session.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1280x1024x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 circuit=$2 decoder=$3 screenshot=$4
make_program_copy "$program" "$circuit" shape-walk
pid=""
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$(dirname "$screenshot")"
open_shape_editor
wait_until 60 keys_show_window "New name of the component shape:" alt+a || { echo "no name dialog"; exit 1; }
focus_window "New name of the component shape:" "$pid" >/dev/null
xdotool type MYSYM
xdotool key Return
editor=$(focus_window "Shape Editor" "$pid")
# Places in the editor window: the tool bar's buttons are 23 pixels wide from
# x = 3, with 5 pixels at each separator; the canvas starts at (148, 32).
click() { xdotool mousemove $((ex + $1)) $((ey + $2)) click 1; sleep 0.3; }
drag() {
  xdotool mousemove $((ex + $1)) $((ey + $2)) mousedown 1
  sleep 0.2
  xdotool mousemove $((ex + ($1 + $3) / 2)) $((ey + ($2 + $4) / 2))
  sleep 0.2
  xdotool mousemove $((ex + $3)) $((ey + $4))
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
}
line_tool=415 rectangle_tool=300 bar_y=14
x() { echo $((148 + 4 * $1)); }
y() { echo $((32 + 4 * $1)); }
click $line_tool $bar_y
drag "$(x 32)" "$(y 32)" "$(x 40)" "$(y 32)"
click $rectangle_tool $bar_y
drag "$(x 40)" "$(y 28)" "$(x 56)" "$(y 36)"
click $line_tool $bar_y
drag "$(x 56)" "$(y 32)" "$(x 64)" "$(y 32)"
# The last lead, from canvas pixel (228, 128) to (246, 128) clear of its
# handles: in the selection colour (red) while it is drawn, gone after Ctrl+Z
# (neither red nor a black line), red again after the second Ctrl+Z.
last_lead() {
  import -window root "$screenshot"
  convert "$screenshot" -crop "1024x740+$ex+$ey" +repage -depth 8 ppm:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
parts = data.split(maxsplit=4)
width, pixels = int(parts[1]), parts[4]
colours = [pixels[3 * ((32 + 128) * width + 148 + x):][:3] for x in range(228, 247)]
red = all(c == b"\xff\0\0" for c in colours)
gone = not any(c == b"\xff\0\0" for c in colours) and colours.count(b"\0\0\0") < 5
sys.exit(0 if (red if sys.argv[1] == "shown" else gone) else 1)' "$1"
}
wait_until 30 last_lead shown || { echo "the last lead does not show"; exit 1; }
xdotool key ctrl+z
wait_until 30 last_lead gone || { echo "Ctrl+Z did not take the last lead away"; exit 1; }
xdotool key ctrl+z
wait_until 30 last_lead shown || { echo "Ctrl+Z again did not bring the last lead back"; exit 1; }
# &Close until the save question shows.
ask_to_close() {
  xdotool key alt+c
  sleep 0.5
  [ -n "$(shown_window "Quarvel")" ]
}
wait_until 60 ask_to_close || { echo "no save question"; exit 1; }
focus_window "Quarvel" "$pid" >/dev/null
# Yes, the default button, until the question has gone (a key that comes
# before the box takes keys is lost).
answer_yes() {
  xdotool key Return
  sleep 0.5
  [ -z "$(shown_window "Quarvel")" ]
}
wait_until 60 answer_yes || { echo "the save question stayed"; exit 1; }
wait_window_gone "Shape Editor" || { import -window root "$(dirname "$screenshot")/shape-editor-walk-failed.png"; echo "the editor did not close"; exit 1; }
decoded=$(python3 "$decoder" "$copy/Standard.shp" MYSYM)
echo "$decoded"
expected="shape MYSYM bounds 0 -4 32 4 length 74
LINE 0 16 0 0 8 0
RECTANGLE 0 16 8 -4 24 4
LINE 0 16 24 0 32 0"
[ "$decoded" = "$expected" ] || { echo "Standard.shp does not hold MYSYM as drawn"; exit 1; }
echo "MYSYM was drawn, undone, redone and saved"

# The program again: MYSYM, found in the shape list by typing its name there,
# shows its two leads and its body where they were drawn.
kill "$pid"
wait "$pid" 2>/dev/null || true
wait_window_gone "Quarvel 7.0.0 - $(basename "$circuit")"
open_shape_editor
click 70 150
xdotool type --delay 50 MYSYM
reopened=${screenshot%.png}-reopened.png
# Black pixels of the screenshot along the leads and the body's top and
# bottom edges, in canvas pixels (4 x editor point; a rectangle leaves out its
# right and bottom edges); the canvas starts at (148, 32) of the editor.
symbol_shown() {
  import -window root "$reopened"
  convert "$reopened" -crop "1024x740+$ex+$ey" +repage -depth 8 ppm:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
parts = data.split(maxsplit=4)
width, pixels = int(parts[1]), parts[4]
def black(x, y):
    i = 3 * ((32 + y) * width + 148 + x)
    return pixels[i:i + 3] == b"\0\0\0"
runs = [(128, 160, 128), (224, 256, 128), (160, 224, 112), (160, 224, 143)]
sys.exit(0 if all(black(x, y) for x0, x1, y in runs for x in range(x0, x1)) else 1)'
}
wait_until 60 symbol_shown || { echo "MYSYM does not show as drawn after a restart"; exit 1; }
echo "after a restart MYSYM shows as drawn"
