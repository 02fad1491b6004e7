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
window=$(focus_window "$expected" "$pid")
press() { xdotool key --clearmodifiers "$@"; }
dark_pixels() { convert "$1" -crop "$2" -threshold 50% -negate -format "%[fx:round(mean*w*h)]" info:; }
left=400x300+0+100 right=500x300+400+100
# The first paint is done once the screen shows the circuit and has stopped
# changing.
settled() {
  import -window root "$root/now.png"
  local same=1
  [ -e "$root/before.png" ] && compare -metric AE "$root/before.png" "$root/now.png" null: 2>/dev/null && same=0
  mv "$root/now.png" "$root/before.png"
  [ "$same" = 0 ] && [ "$(dark_pixels "$root/before.png" "$left")" -gt 0 ]
}
wait_until 120 settled || { echo "the circuit was not drawn"; exit 1; }
right_before=$(dark_pixels "$root/before.png" "$right")
press ctrl+a
press alt+e s  # Edit > Step Box...
focus_window "Step Box" >/dev/null || exit 1
press Return   # the dialog's OK: one copy to the right
wait_window_gone "Step Box" || { echo "the Step Box dialog stayed"; exit 1; }
# The copy lies right of the original, past the first 400 pixels.
copy_shown() {
  import -window root "$screenshot"
  [ "$(dark_pixels "$screenshot" "$right")" -gt $((right_before + 200)) ]
}
copied=0
wait_until 120 copy_shown && copied=1
echo "dark pixels on the left: $(dark_pixels "$root/before.png" "$left") before," \
  "$(dark_pixels "$screenshot" "$left") after; on the right: $right_before before, $(dark_pixels "$screenshot" "$right") after"
[ "$copied" = 1 ] || { echo "no copy appeared beside the circuit"; exit 1; }
xdotool windowfocus --sync "$window"
press ctrl+a
press ctrl+c
# grep reads the whole text, so that xclip never writes into a closed pipe.
clipboard_line() { xclip -o -selection clipboard 2>/dev/null | grep -x -- "$1" >/dev/null; }
wait_until 120 clipboard_line "OUT" || { echo "the grid text is not on the clipboard"; exit 1; }
echo "clipboard: $(xclip -o -selection clipboard | od -c | head -3)"
# SPICE text another program copied pastes as one grid text per statement;
# Ctrl+S writes them into the circuit file.
printf 'R7 1 2 1k\n+ TC=1\nC7 2 0 1u' | xclip -i -selection clipboard
wait_until 120 clipboard_line "C7 2 0 1u" || { echo "xclip did not take the clipboard"; exit 1; }
press Escape
press ctrl+v
# Saved again until the file holds the paste, should the paste come after
# a save.
pasted_and_saved() {
  grep -aq "^Text=C7 2 0 1u" "$circuit" && return 0
  press ctrl+s
  sleep 1
  grep -aq "^Text=C7 2 0 1u" "$circuit"
}
wait_until 120 pasted_and_saved || { echo "the pasted statements are not in the saved circuit"; exit 1; }
echo "pasted statements saved: $(grep -a -c '^Text=[RC]7' "$circuit") grid texts"
