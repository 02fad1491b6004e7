#!/usr/bin/env bash
# Starts the real program on an X server of its own with the RC step, sends
# Analysis > Transient (Alt+1) and Run (F2), and checks what a user sees: the
# analysis window's curve in slot 12's blue (0,0,255); then F3 leaves the
# analysis and the text window shows its statements (slot 4, 0,0,128) again.
# The screenshot of the plot is kept.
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
xdotool key --window "$window" F3
sleep 1
after="${screenshot%.png}-after.png"
import -window root "$after"
text=$(count "$after" '#000080')
echo "text pixels after F3: $text"
[ "$text" -ge 50 ] || { echo "the text window is not back"; exit 1; }
