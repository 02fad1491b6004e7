#!/usr/bin/env bash
# Starts the real program on an X server of its own, opens Windows > Package
# Editor from the keyboard on the shipped package library and checks what a
# user sees: a window titled "Package Editor" whose pin rows show the first
# package (its screenshot is kept). Esc closes it again without a question,
# nothing having changed.
# Usage: package_editor_smoke.sh <quarvel> <circuit> <screenshot.png>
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
editor=""
# "S&plit Horizontally" shares the letter: each p moves to the next item.
for presses in 1 2; do
  xdotool key --clearmodifiers alt+w
  sleep 0.5
  for _ in $(seq 1 "$presses"); do xdotool key p; sleep 0.2; done
  xdotool key Return
  for _ in $(seq 1 25); do
    editor=$(xwininfo -root -tree | awk 'index($0, "\"Package Editor\":") { print $1; exit }')
    [ -n "$editor" ] && break 2
    sleep 0.2
  done
  xdotool key Escape
done
[ -n "$editor" ] || { echo "no window titled 'Package Editor'"; exit 1; }
echo "window: Package Editor"
sleep 1.5  # the first paint
import -window "$editor" "$screenshot"
# The pin rows fill the right half: many text-dark pixels on light controls.
python3 - "$screenshot" <<'PY'
import subprocess, sys
path = sys.argv[1]
w, h = map(int, subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True).stdout.split())
data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True).stdout
dark = 0
for y in range(h // 4, 3 * h // 4):
    for x in range(w // 3, w - 20):
        p = data[3 * (y * w + x):3 * (y * w + x) + 3]
        if max(p) < 96:
            dark += 1
print("pin-row pixels: dark", dark)
if dark < 100:
    sys.exit("the pin rows show nothing")
PY
xdotool windowfocus "$editor" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 1 50); do
  xwininfo -root -tree | grep -q '"Package Editor":' || break
  sleep 0.2
done
if xwininfo -root -tree | grep -q '"Package Editor":'; then echo "Esc did not close the editor"; exit 1; fi
kill -0 "$pid" || { echo "quarvel ended"; exit 1; }
echo "closed with Esc"
