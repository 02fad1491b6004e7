#!/usr/bin/env bash
# Dynamic DC in the real program on an X server of its own, as a new user
# tries it: the example divider opens with Show Sliders on, Alt+4 and the
# Currents button put a boxed current beside the battery, a drag of R1's
# slider knob changes its value and the current, Up steps it once more, the
# current's label is dragged away, F3 asks whether to restore the circuit and
# No keeps the changes, which Ctrl+S writes with the label's place.
# Screenshots: dynamic-dc-off.png, dynamic-dc-currents.png, dynamic-dc-slid.png,
# dynamic-dc-restore.png.
# Usage: dynamic_dc_smoke.sh <quarvel> <circuit> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1280x1024x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 shots=$3
root=$(mktemp -d)
keep_tip_off "$root"
printf '\n[Preferences]\nShow Slider=Yes\n' >>"$root/qvrl.dat"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$shots"
circuit="$root/$(basename "$2")"
cp "$2" "$circuit"
"$program" "$circuit" "/ROOT:$root" &
pid=$!
window=$(focus_window "Quarvel 7.0.0 - $(basename "$circuit")" "$pid")
press() { xdotool key --clearmodifiers "$@"; }
drag() { xdotool mousemove "$1" "$2" mousedown 1 mousemove "$3" "$4" sleep 0.2 mousemove "$5" "$6" mouseup 1; }
circuit_area=300x200+0+90
changed() { compare -metric AE -crop "$circuit_area" "$1" "$2" null: 2>&1 || true; }
settled() {
  import -window root "$root/now.png"
  local same=1
  [ -e "$root/before.png" ] && compare -metric AE "$root/before.png" "$root/now.png" null: 2>/dev/null && same=0
  mv "$root/now.png" "$root/before.png"
  [ "$same" = 0 ]
}
wait_until 120 settled || { echo "the circuit was not drawn"; exit 1; }
cp "$root/before.png" "$shots/dynamic-dc-off.png"
press alt+4
# The window tool bar's Currents button (after Node Voltages).
xdotool mousemove 329 69 click 1
currents_shown() {
  import -window root "$shots/dynamic-dc-currents.png"
  [ "$(changed "$shots/dynamic-dc-off.png" "$shots/dynamic-dc-currents.png")" -gt 100 ]
}
wait_until 60 currents_shown || { echo "no value label or slider appeared"; exit 1; }
echo "pixels changed by dynamic DC with currents: $(changed "$shots/dynamic-dc-off.png" "$shots/dynamic-dc-currents.png")"
# R1's knob sits at the right end of its track (2k is the top of its range).
drag 140 130 135 130 121 130
sleep 1
press Up
slid() {
  import -window root "$shots/dynamic-dc-slid.png"
  [ "$(changed "$shots/dynamic-dc-currents.png" "$shots/dynamic-dc-slid.png")" -gt 50 ]
}
wait_until 60 slid || { echo "the slider drag changed nothing"; exit 1; }
# The battery's current label, dragged below the circuit.
drag 74 166 90 190 100 215
sleep 1
press F3
focus_window "Quarvel" >/dev/null
import -window root "$shots/dynamic-dc-restore.png"
press alt+n
xdotool windowfocus --sync "$window"
saved() {
  press ctrl+s
  sleep 1
  grep -aq "^\[Condition Offsets\]" "$circuit"
}
wait_until 60 saved || { echo "the label's place was not saved"; exit 1; }
value=$(grep -a "VALUE" "$circuit" | sed -n 2p)
echo "R1 after the slider and Up: $value; $(grep -a "^Offset=V1" "$circuit")"
case "$value" in *VALUE,2k) echo "R1 kept its value"; exit 1 ;; esac
grep -aq "^Offset=V1,8," "$circuit" || { echo "no offset of V1's current"; exit 1; }
