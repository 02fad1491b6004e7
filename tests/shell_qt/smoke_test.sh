#!/usr/bin/env bash
# Starts the real program on an X server of its own with a circuit, and checks
# what a user would see: the main window's title names the circuit, and the
# screen shows its wires in their colour (the screenshot is kept); a second
# start with a text file hands it to the first and ends. Without a display the
# program says so and ends with status 2.
# Usage: smoke_test.sh <quarvel> <circuit> <text file> <screenshot.png>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  status=0
  message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" "$2" 2>&1) || status=$?
  [ "$status" -eq 2 ] || { echo "without a display the status is $status, not 2"; exit 1; }
  [[ "$message" == *"no display"* ]] || { echo "without a display it said: $message"; exit 1; }
  run_on_own_xvfb 1280x1024x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 circuit=$2 text=$3 screenshot=$4
root=$(mktemp -d)
keep_tip_off "$root"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$(dirname "$screenshot")"
name=$(basename "$circuit")
expected="Quarvel 7.0.0 - $name"

# Its own root folder keeps its settings apart and makes it no second copy of
# a program another test started.
"$program" "$circuit" "/ROOT:$root" &
pid=$!
# The id of the window with the title, once it shows.
wait_for_title() {
  local found=""
  for _ in $(seq 1 150); do
    found=$(xwininfo -root -tree | awk -v t="\"$1\":" 'index($0, t) { print $1; exit }')
    [ -n "$found" ] && break
    kill -0 "$pid" || { echo "quarvel ended" >&2; return 1; }
    sleep 0.2
  done
  [ -n "$found" ] || { echo "no window titled '$1'" >&2; xwininfo -root -tree >&2; return 1; }
  echo "$found"
}
window=$(wait_for_title "$expected")
title=$(xprop -id "$window" _NET_WM_NAME)
echo "$title"
[[ "$title" == *"\"$expected\""* ]] || { echo "title is not '$expected'"; exit 1; }
sleep 1  # the first paint
width=$(xwininfo -id "$window" | awk '/Width:/ { print $2 }')
echo "main window width: $width"
[ "$width" -ge 1270 ] || { echo "the main window does not fill the 1280-pixel screen"; exit 1; }
import -window root "$screenshot"
wire_pixels=$(convert "$screenshot" -depth 8 txt:- | grep -c '#008000' || true)
echo "wire pixels: $wire_pixels"
[ "$wire_pixels" -ge 20 ] || { echo "fewer than 20 pixels of the wire colour (0,128,0)"; exit 1; }
# The band below the menu bar holds the tool bars: their glyphs differ from
# the band's most common colour, the bars' background.
cp "$screenshot" "$(dirname "$screenshot")/shell-bars.png"
band=$(convert "$screenshot" -crop 1280x30+0+22 +repage -depth 8 txt:- | tail -n +2 | awk '{ print $3 }' | sort | uniq -c | sort -rn)
glyph_pixels=$(echo "$band" | awk 'NR > 1 { n += $1 } END { print n + 0 }')
echo "glyph pixels below the menu bar: $glyph_pixels"
[ "$glyph_pixels" -ge 100 ] || { echo "fewer than 100 glyph pixels in the tool-bar band"; exit 1; }

# Ctrl+Shift+P typed into the window opens the Preferences sheet; Escape
# closes it again.
# Without a window manager the window takes the focus itself; the keys go
# through the X test extension to the focused window.
xdotool windowfocus "$window" 2>/dev/null || true
xdotool key ctrl+shift+p
sheet=$(wait_for_title "Preferences")
sleep 0.5
import -window root "$(dirname "$screenshot")/shell-preferences.png"
xdotool key Escape
for _ in $(seq 1 50); do
  xwininfo -root -tree | grep -q '"Preferences":' || break
  sleep 0.1
done
! xwininfo -root -tree | grep -q '"Preferences":' || { echo "Escape left the Preferences sheet open"; exit 1; }
echo "Ctrl+Shift+P opened the Preferences sheet and Escape closed it"

# F10 opens the circuit window's Properties sheet.
xdotool key F10
wait_for_title "Properties" >/dev/null
sleep 0.5
import -window root "$(dirname "$screenshot")/window-properties.png"
xdotool key Escape
for _ in $(seq 1 50); do
  xwininfo -root -tree | grep -q '"Properties":' || break
  sleep 0.1
done
! xwininfo -root -tree | grep -q '"Properties":' || { echo "Escape left the Properties sheet open"; exit 1; }
echo "F10 opened the Properties sheet and Escape closed it"

# The second start with the same root hands its file over and ends at once.
status=0
timeout 10 "$program" "$text" "/ROOT:$root" || status=$?
[ "$status" -eq 0 ] || { echo "the second start ended with $status"; exit 1; }
wait_for_title "Quarvel 7.0.0 - $(basename "$text")" >/dev/null
kill -0 "$pid" || { echo "the first copy ended"; exit 1; }
echo "the running copy opened $(basename "$text")"
