#!/usr/bin/env bash
# The designer's OK as a user meets it, in the real program on an X server of
# its own and a copy of the program folder (the build writes the macro
# L_B_S_1000_2000.MAC into its library folder and Filter.cmp beside the
# program): OK builds the default filter as a macro part in a new circuit
# window; Alt+2 and F2 run its AC analysis, and the plot shows the ideal curve
# DB(LP) in red with the simulated DB(V(OUT)) in blue lying under it: with the
# ideal row taken off the plot, the blue curve shows where the red one was.
# Both plots are kept as screenshots.
# Usage: designer_ac_smoke.sh <quarvel> <circuit> <screenshot.png>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1280x1024x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 circuit=$2 screenshot=$3
from=$(dirname "$program")
# On the program's own file system, so that the program file is linked, not copied.
work=$(mktemp -d -p "$(dirname "$from")")
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
copy=$work/program root=$work/root
mkdir -p "$copy" "$root" "$(dirname "$screenshot")"
for entry in "$from"/*; do
  name=$(basename "$entry")
  case "$name" in
    quarvel) ln "$entry" "$copy/$name" ;;
    CMakeFiles|*.a|*.cmake|qvrl.dat|use.qv7|Import.*) ;;
    *) cp -a "$entry" "$copy/" ;;
  esac
done
keep_tip_off "$root"
cp "$circuit" "$root/"

# A window whose title is the text given (or, for the main window, ends with it).
window() { xwininfo -root -tree | awk -v t="$1\":" 'index($0, t) { print $1; exit }'; }
wait_window() {
  local id=""
  for _ in $(seq 1 150); do
    id=$(window "$1")
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || { echo "quarvel ended" >&2; return 1; }
    sleep 0.2
  done
  echo "no window titled '$1'" >&2
  return 1
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.6; }

"$copy/quarvel" "$root/$(basename "$circuit")" "/ROOT:$root" &
pid=$!
main=$(wait_window "$(basename "$circuit")")
sleep 1
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus "$main"
key alt+w
key t
designer=$(wait_window "Active Filter Designer")
sleep 1.5
# OK is clicked: Return does not press it.
xdotool mousemove --window "$designer" 626 583 click 1
wait_until 60 test -e "$copy/library/L_B_S_1000_2000.MAC" || { echo "OK built no macro"; exit 1; }
wait_until 60 test -z "$(window "Active Filter Designer")" || { echo "the designer stayed open"; exit 1; }
echo "built: L_B_S_1000_2000.MAC"
sleep 1.5
key alt+2
limits=$(wait_window "Analysis Limits")
# For a while after Alt+2 the keyboard sits on the program's hidden helper
# window, where F2 is lost; it is typed once a shown window has it.
keys_reach_a_window() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" != quarvel_windows ]; }
sleep 1
wait_until 60 keys_reach_a_window || { echo "no window takes the keyboard"; exit 1; }
echo "F2 typed into: $(xdotool getwindowfocus getwindowname)"
key F2

# Counts the pixels of a colour ("red" or "blue") in the plot, outside the
# limits window, above the legend.
geometry=$(xwininfo -id "$limits" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
  /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
curve_pixels() {
  python3 - "$1" "$2" $geometry <<'PY'
import subprocess, sys
path, colour = sys.argv[1], sys.argv[2]
lx, ly, lw, lh = map(int, sys.argv[3:7])
w, h = map(int, subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True).stdout.split())
data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True).stdout
found = []
for y in range(100, min(h, 940)):
    for x in range(w):
        if lx <= x < lx + lw and ly <= y < ly + lh:
            continue
        r, g, b = data[3 * (y * w + x): 3 * (y * w + x) + 3]
        if (colour == "red" and r > 200 and g < 60 and b < 60) or (colour == "blue" and b > 200 and r < 60 and g < 60):
            found.append(f"{x},{y}")
print("\n".join(found))
PY
}
# Waits until the plot shows at least 300 pixels of the colour, or an error
# box comes; the screenshot is left in the file given.
wait_curve() {
  local shot=$1 colour=$2 count=0 end=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$end" ]; do
    import -window root "$shot"
    [ -z "$(window "QV7 Error")" ] || { echo "the AC run reported an error" >&2; return 1; }
    count=$(curve_pixels "$shot" "$colour" | wc -l)
    [ "$count" -ge 300 ] && break
    sleep 1
  done
  echo "$count"
}
ideal=$(wait_curve "$screenshot" red)
echo "ideal curve pixels: $ideal"
[ "$ideal" -ge 300 ] || { echo "the plot shows no ideal curve"; exit 1; }

# The ideal row leaves the plot (its P field emptied); the run again shows the
# simulated curve where the ideal one was.
xdotool mousemove --window "$limits" 146 202 click --repeat 3 1
key ctrl+a
key BackSpace
key F2
gain_shot=${screenshot%.png}-gain.png
gain=$(wait_curve "$gain_shot" blue)
curve_pixels "$screenshot" red | sort >"$work/red"
curve_pixels "$gain_shot" blue | sort >"$work/blue"
shared=$(comm -12 "$work/red" "$work/blue" | wc -l)
echo "gain curve pixels: $gain, on the ideal curve: $shared"
[ "$gain" -ge 300 ] || { echo "the plot shows no gain curve"; exit 1; }
[ $((shared * 10)) -ge $((gain * 9)) ] || { echo "the gain curve leaves the ideal one"; exit 1; }
