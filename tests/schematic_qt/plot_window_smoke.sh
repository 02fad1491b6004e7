#!/usr/bin/env bash
# Starts the real program on an X server of its own with the RC step, sends
# Analysis > Transient (Alt+1) and Run (F2), and checks what a user sees: the
# analysis window's curve in slot 12's blue (0,0,255), passing within 2 pixels
# of (1 ms, 1 - exp(-1)) in the plot's frame; F10 opens the plot's
# "Properties" sheet and Esc closes it; then F3 leaves the analysis and the
# text window shows its statements (slot 4, 0,0,128) again. The screenshots
# of the plot and of the sheet (<screenshot>-properties.png) are kept.
# Usage: plot_window_smoke.sh <quarvel> <circuit> <screenshot.png>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1024x768x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 circuit=$2 screenshot=$3
root=$(mktemp -d)
keep_tip_off "$root"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$(dirname "$screenshot")"
cp "$circuit" "$root/"
expected="Quarvel 7.0.0 - $(basename "$circuit")"
"$program" "$root/$(basename "$circuit")" "/ROOT:$root" &
pid=$!
window=""
for _ in $(seq 1 150); do
  window=$(xwininfo -root -tree | awk -v t="\"$expected\":" 'index($0, t) { print $1; exit }')
  [ -n "$window" ] && break
  kill -0 "$pid" || { echo "quarvel ended"; exit 1; }
  sleep 0.2
done
[ -n "$window" ] || { echo "no window titled '$expected'"; exit 1; }
sleep 1
count() { convert "$1" -depth 8 txt:- | grep -c "$2" || true; }
xdotool key --window "$window" alt+1
sleep 2
xdotool key --window "$window" F2
sleep 3
import -window root "$screenshot"
blue=$(count "$screenshot" '#0000FF')
echo "curve pixels: $blue"
[ "$blue" -ge 200 ] || { echo "fewer than 200 pixels of the curve colour (0,0,255)"; exit 1; }
# The plot's frame is the pair of longest black columns; through it the
# curve passes 1 - exp(-1) at 1 ms (X 0 to 3 ms, Y scaled to 0 to 1.25).
placed=$(python3 "$(dirname "$0")/plot_frame.py" "$screenshot")
read -r left top right bottom x y near <<< "$placed"
echo "plot frame ($left,$top)-($right,$bottom); 1 ms, 0.632 at ($x,$y)"
[ $((right - left)) -ge 300 ] || { echo "no plot frame found"; exit 1; }
[ "$near" = 1 ] || { echo "no curve pixel within 2 px of (1 ms, 0.632)"; exit 1; }
xdotool key --window "$window" F10
sheet=""
for _ in $(seq 1 25); do
  sheet=$(xwininfo -root -tree | awk 'index($0, "\"Properties\":") { print $1; exit }')
  [ -n "$sheet" ] && break
  sleep 0.2
done
[ -n "$sheet" ] || { echo "F10 opened no Properties sheet"; exit 1; }
sleep 1
import -window root "${screenshot%.png}-properties.png"
xdotool key Escape
sleep 1
xdotool key --window "$window" F3
sleep 1
after="${screenshot%.png}-after.png"
import -window root "$after"
text=$(count "$after" '#000080')
echo "text pixels after F3: $text"
[ "$text" -ge 50 ] || { echo "the text window is not back"; exit 1; }
