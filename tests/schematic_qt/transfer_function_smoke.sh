#!/usr/bin/env bash
# Starts the real program on an X server of its own with the divider
# schematic (3 V, R1 2k, R2 1k), opens Transfer Function (Alt+5), types
# V(OUT), picks V1, checks Place Text and presses Calculate; the screenshot
# of the dialog is kept. Then the dialog closes, Ctrl+S saves the circuit and
# its file holds the placed results.
# Usage: transfer_function_smoke.sh <quarvel> <circuit> <screenshot.png>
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
saved="$root/$(basename "$circuit")"
find_window() {
  xwininfo -root -tree | awk -v t="\"$1\"" 'index($0, t) { print $1; exit }'
}
wait_window() {
  local found=""
  for _ in $(seq 1 100); do
    found=$(find_window "$1")
    [ -n "$found" ] && break
    kill -0 "$pid" || { echo "quarvel ended" >&2; exit 1; }
    sleep 0.2
  done
  [ -n "$found" ] || { echo "no window titled '$1'" >&2; exit 1; }
  echo "$found"
}
"$program" "$saved" "/ROOT:$root" &
pid=$!
window=$(wait_window "Quarvel 7.0.0 - $(basename "$circuit")")
sleep 1
xdotool key --window "$window" alt+5
wait_window "Transfer Function" > /dev/null
sleep 0.5
# The modal dialog has the keyboard: keys go to the focused window.
xdotool key ctrl+a
xdotool type "V(OUT)"
xdotool key alt+i ctrl+a
xdotool type "V1"
xdotool key alt+p alt+a
sleep 2
import -window root "$screenshot"
xdotool key Escape
sleep 1
import -window root "${screenshot%.png}-after.png"
[ -z "$(find_window "Transfer Function")" ] || { echo "the dialog did not close"; exit 1; }
xdotool key --window "$window" ctrl+s
sleep 1
for expected in "Transfer Function =0.333333" "Input Impedance =3000" "Output Impedance =666.667"; do
  grep -q "$expected" "$saved" || { echo "the saved circuit lacks '$expected'"; grep -n "Expression\|Function\|Impedance" "$saved" || true; exit 1; }
done
echo "the saved circuit holds the three results"
