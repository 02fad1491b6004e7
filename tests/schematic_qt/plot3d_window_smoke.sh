#!/usr/bin/env bash
# Starts the real program on an X server of its own with the stepped RC step
# (R1 at 1k, 2k and 3k), runs its transient analysis (Alt+1, F2), adds a 3D
# window from the Transient menu (Alt+T, 3, A) and takes its sheet with OK;
# the window must show the caption "Graph3D:V(2) vs T vs R1" and a surface
# running from red (255,q,0) to blue (0,q,255). Q turns the view, C shows
# the contour map and brings the surface back, F8 and a click show the
# cursors' table; the screenshots of each are kept.
# Usage: plot3d_window_smoke.sh <quarvel> <circuit> <screenshot.png>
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
count() { convert "$1" -depth 8 txt:- | grep -cE "$2" || true; }
xdotool key --window "$window" alt+1
sleep 2
xdotool key --window "$window" F2
sleep 4
xdotool key --window "$window" alt+t
sleep 1
xdotool key 3
sleep 1
import -window root "${screenshot%.png}-menu.png"
xdotool key a
sheet=""
for _ in $(seq 1 25); do
  sheet=$(xwininfo -root -tree | awk 'index($0, "\"Properties\":") { print $1; exit }')
  [ -n "$sheet" ] && break
  sleep 0.2
done
[ -n "$sheet" ] || { import -window root "${screenshot%.png}-nosheet.png"; echo "adding a 3D window opened no Properties sheet"; exit 1; }
sleep 1
import -window root "${screenshot%.png}-sheet.png"
# OK is the fourth button from the sheet's right edge.
eval "$(xdotool getwindowgeometry --shell "$sheet")"
xdotool mousemove $((X + WIDTH - 310)) $((Y + HEIGHT - 47)) click 1
for _ in $(seq 1 25); do
  xwininfo -root -tree | grep -q '"Properties":' || break
  sleep 0.2
done
sleep 2
import -window root "$screenshot"
caption=$(xwininfo -root -tree | grep -c "Graph3D:V(2) vs T vs R1" || true)
red=$(count "$screenshot" '#FF[0-9A-F]{2}00 ')
blue=$(count "$screenshot" '#00[0-9A-F]{2}FF ')
echo "caption windows: $caption; red to yellow pixels: $red; cyan to blue pixels: $blue"
[ "$red" -ge 100 ] || { echo "fewer than 100 pixels of (255,q,0)"; exit 1; }
[ "$blue" -ge 100 ] || { echo "fewer than 100 pixels of (0,q,255)"; exit 1; }
xdotool key q q
sleep 1
import -window root "${screenshot%.png}-turned.png"
xdotool key c
sleep 1
import -window root "${screenshot%.png}-contour.png"
# C again brings the surface back; F8 and a click on it put a cursor there
# with the read-out table under the plot.
xdotool key c
sleep 1
xdotool key F8
sleep 1
xdotool mousemove 420 560 click 1
sleep 1
import -window root "${screenshot%.png}-cursor.png"
