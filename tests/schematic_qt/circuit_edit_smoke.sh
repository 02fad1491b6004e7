#!/usr/bin/env bash
# The Edit menu of the real program on an X server of its own: a copy of the
# example circuit opens, Ctrl+A selects it all, Edit > Step Box with the
# dialog's OK puts a copy beside it (the screenshot is kept), and Ctrl+C puts
# the circuit's grid text on the system clipboard as SPICE text, read back with
# xclip, and SPICE text copied in another program pastes as grid texts.
# Usage: circuit_edit_smoke.sh <quarvel> <circuit> <screenshot.png>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1280x1024x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 screenshot=$3
root=$(mktemp -d)
keep_tip_off "$root"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$(dirname "$screenshot")"
circuit="$root/$(basename "$2")"
cp "$2" "$circuit"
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
sleep 2  # the first paint
xdotool windowfocus --sync "$window"
press() { xdotool key --clearmodifiers "$@"; sleep 0.5; }
dark_pixels() { convert "$1" -crop 400x300+0+100 -threshold 50% -negate -format "%[fx:mean*w*h]" info:; }
import -window root "$root/before.png"
press ctrl+a
press alt+e s  # Edit > Step Box...
press Return   # the dialog's OK: one copy to the right
sleep 1
import -window root "$screenshot"
before=$(dark_pixels "$root/before.png")
after=$(dark_pixels "$screenshot")
# The copy lies right of the original, past the first 400 pixels.
right_before=$(convert "$root/before.png" -crop 500x300+400+100 -threshold 50% -negate -format "%[fx:mean*w*h]" info:)
right_after=$(convert "$screenshot" -crop 500x300+400+100 -threshold 50% -negate -format "%[fx:mean*w*h]" info:)
echo "dark pixels on the left: $before before, $after after; on the right: $right_before before, $right_after after"
[ "${right_after%%.*}" -gt $(( ${right_before%%.*} + 200 )) ] || { echo "no copy appeared beside the circuit"; exit 1; }
press ctrl+a
press ctrl+c
text=$(xclip -o -selection clipboard | od -c | head -3)
echo "clipboard: $text"
xclip -o -selection clipboard | grep -qx "OUT" || { echo "the grid text is not on the clipboard"; exit 1; }
# SPICE text another program copied pastes as one grid text per statement;
# Ctrl+S writes them into the circuit file.
printf 'R7 1 2 1k\n+ TC=1\nC7 2 0 1u' | xclip -i -selection clipboard
sleep 0.5
press Escape
press ctrl+v
press ctrl+s
sleep 1
grep -aq "^Text=C7 2 0 1u" "$circuit" || { echo "the pasted statements are not in the saved circuit"; exit 1; }
echo "pasted statements saved: $(grep -a -c '^Text=[RC]7' "$circuit") grid texts"
