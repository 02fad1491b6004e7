#!/usr/bin/env bash
# Starts the real program on the RC Monte Carlo example on an X server of its
# own, runs its 100 Monte Carlo cases (Alt+1, F2) and opens the histogram the
# circuit keeps (Monte Carlo > Histograms, its first entry): the window shows
# the caption "Monte Carlo:" with its rise time, bar tops of slot 7
# (192,192,192) inside the white graph area and the values listed at the
# right. Then the performance window it keeps (Transient > Performance
# Windows, its first entry) shows its curve in slot 12's blue (0,0,255).
# Usage: histogram_smoke.sh <quarvel> <circuit> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1024x768x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 circuit=$2 shots=$3
root=$(mktemp -d)
keep_tip_off "$root"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$shots"
cp "$circuit" "$root/"
"$program" "$root/$(basename "$circuit")" "/ROOT:$root" &
pid=$!
window=$(focus_window "Quarvel 7.0.0 - $(basename "$circuit")" "$pid")
sleep 1
count() { convert "$1" -depth 8 txt:- | grep -c "$2" || true; }
# Pixels of the colour inside the rectangle (left top right bottom).
count_in() {
  convert "$1" -crop "$(($4 - $2))x$(($5 - $3))+$2+$3" -depth 8 txt:- | grep -c "$6" || true
}
# The program's processor time in ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# The run has ended when the program stays idle for a second.
run_ended() {
  local before
  before=$(ticks)
  sleep 1
  [ $(($(ticks) - before)) -lt 5 ]
}
xdotool key --window "$window" alt+1
sleep 3
xdotool key --window "$window" F2
sleep 2
wait_until 240 run_ended || { echo "the Monte Carlo run did not end"; exit 1; }
# Monte Carlo > Histograms > the first histogram.
xdotool key alt+m
sleep 1
xdotool key h
sleep 1
xdotool mousemove 600 95 click 1
sleep 3
shot="$shots/histogram.png"
import -window root "$shot"
names=$(xwininfo -root -tree)
grep -q "Monte Carlo:Rise_Time(V(OUT),1,1,0.1,0.9)" <<< "$names" || { echo "no window captioned Monte Carlo:"; exit 1; }
tops=$(count_in "$shot" 20 140 870 660 '#C0C0C0')
echo "bar top pixels: $tops"
[ "$tops" -ge 2000 ] || { echo "no bar tops of slot 7 in the graph area"; exit 1; }
white=$(count_in "$shot" 20 140 870 660 '#FFFFFF')
[ "$white" -ge 100000 ] || { echo "the graph area is not white"; exit 1; }
listed=$(convert "$shot" -crop 100x520+890+140 -depth 8 txt:- | grep -vc '#FFFFFF\|^#' || true)
echo "value list pixels: $listed"
[ "$listed" -ge 2000 ] || { echo "no values listed at the right"; exit 1; }
# Transient > Performance Windows > the first performance window.
xdotool key alt+t
sleep 1
xdotool key p
sleep 1
xdotool mousemove 630 251 click 1
sleep 3
shot="$shots/performance.png"
import -window root "$shot"
blue=$(count "$shot" '#0000FF')
echo "performance curve pixels: $blue"
[ "$blue" -ge 300 ] || { echo "the performance window shows no curve of slot 12"; exit 1; }
