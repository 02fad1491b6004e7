#!/usr/bin/env bash
# Starts the real program on an X server of its own, opens Windows > Active
# Filter Designer from the keyboard and checks what a user sees: a window
# titled "Active Filter Designer" whose mask picture shows the filled region
# of the default low-pass requirement (its screenshot is kept). Esc closes it
# again and leaves no settings file behind.
# Usage: designer_smoke.sh <quarvel> <circuit> <screenshot.png>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1280x1024x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 circuit=$2 screenshot=$3
root=$(mktemp -d)
keep_tip_off "$root"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$(dirname "$screenshot")"
"$program" "$circuit" "/ROOT:$root" &
pid=$!
main=""
for _ in $(seq 1 150); do
  main=$(xwininfo -root -tree | awk -v t="$(basename "$circuit")\":" 'index($0, t) { print $1; exit }')
  [ -n "$main" ] && break
  kill -0 "$pid" || { echo "quarvel ended"; exit 1; }
  sleep 0.2
done
[ -n "$main" ] || { echo "no main window"; exit 1; }
sleep 1
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus "$main"
designer=""
for _ in 1 2; do
  xdotool key --clearmodifiers alt+w
  sleep 0.5
  xdotool key t
  for _ in $(seq 1 25); do
    designer=$(xwininfo -root -tree | awk 'index($0, "\"Active Filter Designer\":") { print $1; exit }')
    [ -n "$designer" ] && break 2
    sleep 0.2
  done
  xdotool key Escape
done
[ -n "$designer" ] || { echo "no window titled 'Active Filter Designer'"; exit 1; }
echo "window: Active Filter Designer"
sleep 1.5  # the first paint
import -window "$designer" "$screenshot"
# The mask's allowed region is filled with the picture's fill colour (aqua),
# which nothing else on the sheet uses; the picture's background is white.
python3 - "$screenshot" <<'PY'
import subprocess, sys
path = sys.argv[1]
w, h = map(int, subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True).stdout.split())
data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True).stdout
fill = sum(1 for i in range(0, len(data), 3) if data[i] < 40 and data[i + 1] > 215 and data[i + 2] > 215)
print("mask fill pixels:", fill)
if fill < 1000:
    sys.exit("the mask picture shows no region")
PY
# The other two pages, as a user clicks their tabs; their screenshots are kept
# beside the first.
for page in implementation options; do
  x=$([ "$page" = implementation ] && echo 411 || echo 678)
  xdotool mousemove --window "$designer" "$x" 24 click 1
  sleep 1
  import -window "$designer" "${screenshot%.png}-$page.png"
done
xdotool mousemove --window "$designer" 144 24 click 1
sleep 0.5
xdotool windowfocus "$designer" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 1 50); do
  xwininfo -root -tree | grep -q '"Active Filter Designer":' || break
  sleep 0.2
done
if xwininfo -root -tree | grep -q '"Active Filter Designer":'; then echo "Esc did not close the designer"; exit 1; fi
kill -0 "$pid" || { echo "quarvel ended"; exit 1; }
[ ! -e "$root/Active.flt" ] || { echo "Cancel wrote the settings file"; exit 1; }
echo "closed with Esc, no settings written"
