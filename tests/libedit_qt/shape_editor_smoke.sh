#!/usr/bin/env bash
# Starts the real program on an X server of its own, from a copy of its
# program folder (the data files, and hard links to both executables), opens
# Windows > Shape Editor with the keyboard and checks that the window
# "Shape Editor" shows the first shape, the Resistor: its first lead, 8 units
# at zoom 4, is a horizontal run of at least 30 pixels in the shape colour
# (black) on the canvas background (white). The screenshot is kept.
# Usage: shape_editor_smoke.sh <quarvel> <circuit> <screenshot.png>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
source "$(dirname "$0")/shape_editor_session.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1280x1024x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 circuit=$2 screenshot=$3
make_program_copy "$program" "$circuit" shape-smoke
pid=""
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$(dirname "$screenshot")"
open_shape_editor
echo "window: $(xwininfo -id "$editor" | grep -o '"Shape Editor"')"
# The editor window's part of the screen.
geometry=$(xwininfo -id "$editor" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
  /Width:/ { w = $2 } /Height:/ { h = $2 } END { printf "%dx%d+%d+%d", w, h, x, y }')
echo "editor window: $geometry"
# The longest horizontal run of black pixels with white two rows above it, in
# the editor window.
longest_run() {
  convert "$screenshot" -crop "$geometry" +repage -depth 8 ppm:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
parts = data.split(maxsplit=4)
width, height = int(parts[1]), int(parts[2])
pixels = parts[4]
def rgb(x, y):
    i = 3 * (y * width + x)
    return pixels[i:i + 3]
black, white = b"\0\0\0", b"\xff\xff\xff"
best = 0
for y in range(2, height):
    run = 0
    for x in range(width):
        if rgb(x, y) == black and rgb(x, y - 2) == white:
            run += 1
            best = max(best, run)
        else:
            run = 0
print(best)'
}
lead_drawn() {
  import -window root "$screenshot"
  run=$(longest_run)
  [ "$run" -ge 30 ]
}
wait_until 60 lead_drawn || true
echo "longest run of the shape colour on the background: $run pixels"
[ "$run" -ge 30 ] || { echo "no run of 30 pixels of the shape colour"; exit 1; }
# Esc (the window's close) leaves the editor without a question: nothing changed.
close_editor() {
  xdotool key Escape
  sleep 0.5
  [ -z "$(shown_window "Shape Editor")" ]
}
wait_until 60 close_editor || { echo "the editor did not close"; exit 1; }
echo "the Shape Editor opened, showed the Resistor and closed"
