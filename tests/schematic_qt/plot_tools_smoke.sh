#!/usr/bin/env bash
# Starts the real program on an X server of its own with the RC step and
# follows a new user through the plot's tools. Alt+1, F2; then F8 (Cursor
# mode), Ctrl+Shift+X, "1m", Left, Close: the left cursor's dotted column
# lies within 1 px of the 1 ms column of the plot's frame and its box sits on
# the blue curve at 0.632 (screenshot cursor_mode.png). Scope > Thumbnail
# Plot shows the curve in a tool dialog, and closes it again. Then Ctrl+W with
# "V(OUT)" (the watch window), Alt+F9 with "V(OUT)>0.5" (a breakpoint) and F2:
# the run pauses near 0.69 ms, its curve drawn no further (screenshot
# breakpoint_pause.png); Ctrl+Space takes it on, where it pauses
# again, Esc stops it there and F3 brings the text window back.
# Usage: plot_tools_smoke.sh <quarvel> <circuit> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1024x768x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 circuit=$2 shots=$3
frame="$(dirname "$0")/plot_frame.py"
root=$(mktemp -d)
keep_tip_off "$root"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$root"' EXIT
mkdir -p "$shots"
name=$(basename "$circuit")
cp "$circuit" "$root/"
title="Quarvel 7.0.0 - $name"
count() { convert "$1" -depth 8 txt:- | grep -c "$2" || true; }
# The columns of the frame holding more than a sixth of its height in black
# pixels, most of them alone (a dotted cursor column; the limits window may
# cover its top).
dotted_columns() {
  python3 - "$1" "$2" "$3" "$4" "$5" <<'PY'
import subprocess, sys
path, left, top, right, bottom = sys.argv[1], *map(int, sys.argv[2:])
w = int(subprocess.run(["identify", "-format", "%w", path], capture_output=True, text=True).stdout)
data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True).stdout
black = lambda x, y: data[3 * (y * w + x):3 * (y * w + x) + 3] == b"\0\0\0"
for x in range(left + 2, right - 1):
    column = [black(x, y) for y in range(top + 1, bottom)]
    gaps = sum(1 for a, b in zip(column, column[1:]) if a and not b)
    if sum(column) * 6 > len(column) and gaps * 3 > sum(column) * 2:
        print(x)
PY
}
# The most black pixels on the top and bottom sides of a square of half-width
# 2 to 6 pixels centred in column x within 12 pixels of row y, with a curve
# pixel inside: the cursor's box on the curve.
box_pixels() {
  python3 - "$1" "$2" "$3" <<'PY'
import subprocess, sys
path, cx, cy = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
w = int(subprocess.run(["identify", "-format", "%w", path], capture_output=True, text=True).stdout)
data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True).stdout
black = lambda x, y: data[3 * (y * w + x):3 * (y * w + x) + 3] == b"\0\0\0"
blue = lambda x, y: data[3 * (y * w + x):3 * (y * w + x) + 3] == b"\0\0\xff"
best = 0
for y0 in range(cy - 12, cy + 13):
    for r in range(2, 7):
        if not any(blue(cx + dx, y0 + dy) for dx in range(-r + 1, r) for dy in range(-r + 1, r)):
            continue
        ring = [(cx + d, y0 - r) for d in range(-r, r + 1)] + [(cx + d, y0 + r) for d in range(-r, r + 1)]
        best = max(best, sum(black(x, y) for x, y in ring))
print(best)
PY
}

# Blue curve pixels of the plot's frame right and left of a time (in 1/15 of
# the 3 ms: 4 is 0.8 ms): a run paused at ln 2 ms = 0.69 ms has none right of
# 0.8 ms.
late_pixels() {
  python3 - "$1" "$2" "$left" "$top" "$right" "$bottom" <<'PY'
import subprocess, sys
path, fifteenths, left, top, right, bottom = sys.argv[1], *map(int, sys.argv[2:])
w = int(subprocess.run(["identify", "-format", "%w", path], capture_output=True, text=True).stdout)
data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True).stdout
blue = lambda x, y: data[3 * (y * w + x):3 * (y * w + x) + 3] == b"\0\0\xff"
start = left + (right - left) * fifteenths // 15 + 2
print(sum(blue(x, y) for x in range(start, right) for y in range(top + 1, bottom)),
      sum(blue(x, y) for x in range(left + 1, start) for y in range(top + 1, bottom)))
PY
}

"$program" "$root/$name" "/ROOT:$root" &
pid=$!
window=$(focus_window "$title" "$pid")
sleep 1
xdotool key --window "$window" alt+1
sleep 2
xdotool key --window "$window" F2
sleep 3
plot="$shots/plot_tools_run.png"
import -window root "$plot"
read -r left top right bottom x y near <<< "$(python3 "$frame" "$plot")"
echo "plot frame ($left,$top)-($right,$bottom); 1 ms, 0.632 at ($x,$y)"
[ $((right - left)) -ge 300 ] || { echo "no plot frame found"; exit 1; }

# Cursor mode, and the left cursor sent to 1 ms by Go to X.
xdotool key --window "$window" F8
sleep 1
xdotool key --window "$window" ctrl+shift+x
sheet=$(focus_window "Go to X" "$pid")
# The chord's Shift is let go before typing, or "1m" comes as "!M".
xdotool keyup shift ctrl x
xdotool key ctrl+a
xdotool type "1m"
# Left is the first of the sheet's three buttons along its bottom.
eval "$(xdotool getwindowgeometry --shell "$sheet")"
xdotool mousemove $((X + WIDTH * 18 / 100)) $((Y + HEIGHT - 22)) click 1
sleep 1
xdotool key Escape
wait_window_gone "Go to X"
sleep 1
shot="$shots/cursor_mode.png"
import -window root "$shot"
columns=$(dotted_columns "$shot" "$left" "$top" "$right" "$bottom" | tr '\n' ' ')
echo "dotted columns: $columns (1 ms at $x)"
hit=0
for c in $columns; do [ $((c - x)) -ge -1 ] && [ $((c - x)) -le 1 ] && hit=1; done
[ "$hit" = 1 ] || { echo "no dotted cursor column within 1 px of the 1 ms column $x"; exit 1; }
ring=$(box_pixels "$shot" "$x" "$y")
echo "cursor box pixels round ($x,$y): $ring"
[ "$ring" -ge 5 ] || { echo "no cursor box on the curve at 0.632"; exit 1; }

# Scope > Thumbnail Plot: a tool dialog titled by the curve, with the curve
# in it; the same item closes it.
xdotool windowfocus --sync "$window"
xdotool key alt+s
sleep 0.5
# Two items share the mnemonic h: the first is chosen, then Enter.
xdotool key h Return
thumbnail=$(focus_window "V(OUT)" "$pid")
sleep 1
import -window root "$shots/thumbnail.png"
eval "$(xdotool getwindowgeometry --shell "$thumbnail")"
inside=$(convert "$shots/thumbnail.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" -depth 8 txt:- | grep -c '#0000FF' || true)
echo "curve pixels in the thumbnail: $inside"
[ "$inside" -ge 50 ] || { echo "no curve in the thumbnail"; exit 1; }
xdotool windowfocus --sync "$window"
xdotool key alt+s
sleep 0.5
xdotool key h Return
wait_window_gone "V(OUT)"

# A watch, a breakpoint and a run that pauses at it.
xdotool key --window "$window" ctrl+w
sleep 1
xdotool type "V(OUT)"
xdotool key Return
sleep 1
xdotool key alt+F9
focus_window "Breakpoints" "$pid" > /dev/null
xdotool keyup alt F9
xdotool type "V(OUT)>0.5"
xdotool key Return
wait_window_gone "Breakpoints"
# The main window's title now names the watch window, its active child.
xdotool windowfocus --sync "$window"
xdotool key --window "$window" F2
sleep 4
paused="$shots/breakpoint_pause.png"
import -window root "$paused"
# The watch window tiled the windows: the plot's frame is found again.
read -r left top right bottom _ <<< "$(python3 "$frame" "$paused")"
late=$(late_pixels "$paused" 4)
read -r after before <<< "$late"
echo "curve pixels before 0.8 ms: $before, after: $after"
[ "$before" -ge 20 ] || { echo "the paused run drew no curve"; exit 1; }
[ "$after" -le 10 ] || { echo "the run did not pause near 0.69 ms"; exit 1; }
# Continue: the breakpoint still holds, so the run pauses again further on.
xdotool key --window "$window" ctrl+space
sleep 1
xdotool key --window "$window" Escape
sleep 2
stopped="$shots/breakpoint_stopped.png"
import -window root "$stopped"
# The axes were scaled again when the run stopped: the frame is found again.
read -r left top right bottom _ <<< "$(python3 "$frame" "$stopped")"
read -r after before <<< "$(late_pixels "$stopped" 6)"
echo "after Esc, curve pixels before 1.2 ms: $before, after: $after"
[ "$before" -ge 20 ] && [ "$after" = 0 ] || { echo "the run was not stopped short of its end"; exit 1; }
xdotool key --window "$window" F3
sleep 1
import -window root "$shots/plot_tools_after.png"
text=$(count "$shots/plot_tools_after.png" "#000080")
echo "text pixels after F3: $text"
[ "$text" -ge 50 ] || { echo "the text window is not back"; exit 1; }
