#!/usr/bin/env bash
# Starts the real program on an X server of its own with a circuit, opens
# Windows > Component Editor from the keyboard and checks what a user sees: a
# window titled "Component Editor" whose pin pane shows the current part in
# the part's colour on the white pane background, and whose status bar writes
# the prompt of the Shape list when the pointer rests on it. Esc closes it
# again without a question, nothing having changed. The screenshots are kept.
# Usage: component_editor_smoke.sh <quarvel> <circuit> <screenshot.png>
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
xdotool key --clearmodifiers alt+w
sleep 0.5
xdotool key e
editor=""
for _ in $(seq 1 100); do
  editor=$(xwininfo -root -tree | awk 'index($0, "\"Component Editor\":") { print $1; exit }')
  [ -n "$editor" ] && break
  sleep 0.2
done
[ -n "$editor" ] || { echo "no window titled 'Component Editor'"; exit 1; }
echo "window: Component Editor"
sleep 1.5  # the first paint
import -window "$editor" "$screenshot"
# The right half of the window holds the pin pane: white background with
# part-coloured (dark) pixels inside it.
python3 - "$screenshot" <<'PY'
import subprocess, sys
path = sys.argv[1]
w, h = map(int, subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True).stdout.split())
data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True).stdout
white = dark = 0
for y in range(h // 4, 3 * h // 4):
    for x in range(3 * w // 4, w - 20):
        p = data[3 * (y * w + x):3 * (y * w + x) + 3]
        if p == b"\xff\xff\xff":
            white += 1
        elif max(p) < 96:
            dark += 1
print("pane pixels: white", white, "dark", dark)
if white < 1000 or dark < 10:
    sys.exit("the pin pane shows no part")
PY
# The Shape list lies in the middle third of the window, near its top; the
# prompt is written into the bar along the bottom edge.
read -r width height < <(xwininfo -id "$editor" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
xdotool mousemove --window "$editor" $((width * 53 / 100)) $((height * 83 / 620))
sleep 0.8
prompt_shot="${screenshot%.png}-prompt.png"
import -window "$editor" "$prompt_shot"
python3 - "$screenshot" "$prompt_shot" <<'PY'
import subprocess, sys
def band(path):
    w, h = map(int, subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True).stdout.split())
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True).stdout
    return sum(1 for y in range(h - 24, h) for x in range(0, w // 2)
               if max(data[3 * (y * w + x):3 * (y * w + x) + 3]) < 96)
before, after = band(sys.argv[1]), band(sys.argv[2])
print("status bar text pixels: before", before, "after", after)
if after < before + 20:
    sys.exit("the status bar shows no prompt over the Shape list")
PY
# The key goes to the editor by its id; should the id be gone by then, the
# program must still run and the key goes to the window that has the focus.
xdotool key --window "$editor" Escape 2>/dev/null || { kill -0 "$pid" || { echo "quarvel ended"; exit 1; }; xdotool key Escape; }
for _ in $(seq 1 50); do
  xwininfo -root -tree | grep -q '"Component Editor":' || break
  sleep 0.2
done
if xwininfo -root -tree | grep -q '"Component Editor":'; then echo "Esc did not close the editor"; exit 1; fi
kill -0 "$pid" || { echo "quarvel ended"; exit 1; }
echo "closed with Esc"
