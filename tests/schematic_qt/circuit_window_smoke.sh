#!/usr/bin/env bash
# Starts the real program on an X server of its own with the example circuit
# and checks what a user sees: the main window's title names the file, the
# drawing is not blank, a wire pixel lies where the circuit's coordinates put
# it, and the screen matches the offscreen render of the same page (made by
# the window test first, into a file of this script's own) within a small
# pixel count. The screenshot and the render are kept.
# Usage: circuit_window_smoke.sh <quarvel> <window tests> <circuit> <screenshot.png> <offscreen.png>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  QUARVEL_CIRCUIT_RENDER=$5 "$2" --gtest_filter=CircuitWindowTest.WiresArePaintedInTheWireColour > /dev/null
  run_on_own_xvfb 1280x1024x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 circuit=$3 screenshot=$4 offscreen=$5
root=$(mktemp -d)
keep_tip_off "$root"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$(dirname "$screenshot")"
expected="Quarvel 7.0.0 - $(basename "$circuit")"
"$program" "$circuit" "/ROOT:$root" &
pid=$!
window=""
for _ in $(seq 1 150); do
  window=$(xwininfo -root -tree | awk -v t="\"$expected\":" 'index($0, t) { print $1; exit }')
  [ -n "$window" ] && break
  kill -0 "$pid" || { echo "quarvel ended"; exit 1; }
  sleep 0.2
done
[ -n "$window" ] || { echo "no window titled '$expected'"; exit 1; }
echo "title: $expected"
sleep 2  # the first paint
import -window root "$screenshot"

# The drawing's top-left corner: where the offscreen render's grid dots and
# wires fall on the screenshot's pixels (sampled), searched near the top left.
offset=$(python3 - "$screenshot" "$offscreen" <<'PY'
import subprocess, sys
def raw(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True).stdout.split()
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True).stdout
    return int(size[0]), int(size[1]), data
sw, sh, shot = raw(sys.argv[1])
ow, oh, off = raw(sys.argv[2])
ofull = ow
ow, oh = min(ow, 400), min(oh, 260)
def px(data, w, x, y):
    i = 3 * (y * w + x)
    return data[i:i + 3]
samples = [(x, y) for y in range(oh) for x in range(ow)]
dark = [(x, y) for (x, y) in samples if px(off, ofull, x, y) != b"\xff\xff\xff"][::7][:400]
best, where = -1, (0, 0)
for oy in range(0, 160):
    for ox in range(0, 24):
        hits = sum(1 for (x, y) in dark if px(shot, sw, x + ox, y + oy) == px(off, ofull, x, y))
        if hits > best:
            best, where = hits, (ox, oy)
print(where[0], where[1], best, len(dark))
PY
)
read -r ox oy hits total <<< "$offset"
echo "drawing at $ox,$oy ($hits of $total sampled pixels agree)"
[ "$total" -gt 50 ] || { echo "the offscreen render is blank"; exit 1; }
[ "$hits" -ge $((total * 9 / 10)) ] || { echo "the screen does not show the drawing"; exit 1; }
# The wire from grid (12, 20) to (28, 20): a pixel of it in the wire colour of
# the render, and the client area is not blank.
wire=$(convert "$screenshot" -format "%[pixel:p{$((ox + 163)),$((oy + 160))}]" info:)
render=$(convert "$offscreen" -format "%[pixel:p{163,160}]" info:)
echo "wire pixel: $wire (render $render)"
[ "$wire" = "$render" ] || { echo "the wire pixel differs"; exit 1; }
[ "$wire" != "white" ] && [ "$wire" != "srgb(255,255,255)" ] || { echo "no wire at its place"; exit 1; }
convert "$screenshot" -crop "400x260+$ox+$oy" +repage /tmp/circuit-screen-$$.png
convert "$offscreen" -crop "400x260+0+0" +repage /tmp/circuit-render-$$.png
differ=$(compare -metric AE /tmp/circuit-screen-$$.png /tmp/circuit-render-$$.png null: 2>&1 || true)
rm -f /tmp/circuit-screen-$$.png /tmp/circuit-render-$$.png
echo "pixels that differ from the offscreen render: $differ"
[ "${differ%%.*}" -le 200 ] || { echo "more than 200 pixels differ"; exit 1; }
