#!/usr/bin/env bash
# The digital path window in the real program on an X server of its own, as
# a new user tries it: the example opens, the Point to End Paths button and a
# click on the switch SW1 open "Path" with its rows, and the selected path is
# drawn in the path colour. Screenshots: digital-paths-circuit.png,
# digital-paths-window.png.
# Usage: digital_path_smoke.sh <quarvel> <circuit> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1280x1024x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 shots=$3
root=$(mktemp -d)
keep_tip_off "$root"
# The user shows the path buttons of the circuit window's tool bar.
printf '\n[Cir Default ToolBar]\nDIGTRC=On\nDIGTRC2=On\nDIGALL=On\n' >>"$root/qvrl.dat"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$shots"
circuit="$root/$(basename "$2")"
cp "$2" "$circuit"
"$program" "$circuit" "/ROOT:$root" &
pid=$!
focus_window "Quarvel 7.0.0 - $(basename "$circuit")" "$pid" >/dev/null
settled() {
  import -window root "$root/now.png"
  local same=1
  [ -e "$root/before.png" ] && compare -metric AE "$root/before.png" "$root/now.png" null: 2>/dev/null && same=0
  mv "$root/now.png" "$root/before.png"
  [ "$same" = 0 ]
}
wait_until 120 settled || { echo "the circuit was not drawn"; exit 1; }
cp "$root/before.png" "$shots/digital-paths-circuit.png"
# Point to End Paths (after Help on the window's tool bar), then SW1.
xdotool mousemove 232 69 click 1
sleep 0.5
xdotool mousemove 40 160 click 1
path_window=$(focus_window "Path" "$pid")
sleep 1
import -window root "$shots/digital-paths-window.png"
rows=$(xwininfo -id "$path_window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
echo "the Path window opened: $rows"
# The selected path is drawn in the path colour: the circuit changed.
changed=$(compare -metric AE -crop 400x200+0+80 "$shots/digital-paths-circuit.png" "$shots/digital-paths-window.png" null: 2>&1 || true)
echo "pixels of the circuit that changed: $changed"
[ "$changed" -gt 20 ] || { echo "the path was not marked"; exit 1; }
