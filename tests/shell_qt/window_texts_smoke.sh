#!/usr/bin/env bash
# Starts the real program on an X server of its own and opens, as a user
# would, the windows whose texts a user reads first: the Tip of the Day at
# start-up, the File and Edit menus, every page of the Preferences sheet, the
# calculator, Folders, New, and the three print previews (a circuit, a text,
# the print-all sheet of a running analysis). Each window is found by its
# English title, and a screenshot of each is kept in the folder given, so that
# anyone can read what the windows say.
# Usage: window_texts_smoke.sh <quarvel> <circuit> <text file> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1280x1024x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 shots=$4
root=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$shots"
cp "$2" "$3" "$root/"
circuit="$root/$(basename "$2")" text="$root/$(basename "$3")"

# What is drawn once a window shows may take a moment on a loaded machine.
shot() {
  sleep 1
  import -window root "$shots/texts-$1.png"
}
# Opens the window with the keys after the title, typed into the main window,
# keeps its screenshot and closes it with Escape.
visit() {
  local title=$1 name=$2
  shift 2
  xdotool windowfocus --sync "$main"
  xdotool key "$@"
  focus_window "$title" "$pid" >/dev/null
  shot "$name"
  xdotool key Escape
  wait_window_gone "$title" || { echo "Escape left '$title' open"; exit 1; }
}
# A menu of the main window: it holds no title, so it is opened, shot and
# closed.
menu() {
  xdotool windowfocus --sync "$main"
  xdotool key "$1"
  shot "$2"
  xdotool key Escape Escape
}

# No preferences file: the Tip of the Day shows at start-up.
"$program" "$circuit" "/ROOT:$root" &
pid=$!
focus_window "Tip of the Day" "$pid" >/dev/null
shot tip-of-the-day
xdotool key Escape
wait_window_gone "Tip of the Day" || { echo "Escape left the Tip of the Day open"; exit 1; }
main=$(focus_window "Quarvel 7.0.0 - $(basename "$circuit")" "$pid")

menu alt+f file-menu
menu alt+e edit-menu

# The sheet's pages one after another: the mouse wheel over its tab bar, just
# inside the sheet's top left corner, moves to the next tab.
xdotool windowfocus --sync "$main"
xdotool key ctrl+shift+p
sheet=$(focus_window "Preferences" "$pid")
eval "$(xdotool getwindowgeometry --shell "$sheet")"
xdotool mousemove $((X + 40)) $((Y + 22))
for page in 1 2 3 4 5 6 7 8; do
  shot "preferences-$page"
  xdotool click 5
done
xdotool key Escape
wait_window_gone "Preferences" || { echo "Escape left the Preferences sheet open"; exit 1; }

visit "Calculator" calculator alt+w a
visit "Folders" folders alt+f f
visit "New" new ctrl+n
visit "Print Preview" circuit-preview alt+f v

# A text file opened by a second start has a preview of its own; File >
# Close then leaves the circuit's window active again.
timeout 10 "$program" "$text" "/ROOT:$root"
focus_window "Quarvel 7.0.0 - $(basename "$text")" "$pid" >/dev/null
visit "Print Preview" text-preview alt+f v
xdotool windowfocus --sync "$main"
xdotool key alt+f c
focus_window "Quarvel 7.0.0 - $(basename "$circuit")" "$pid" >/dev/null

# During an analysis Print Preview shows the print-all sheet of the plot.
xdotool windowfocus --sync "$main"
xdotool key alt+1
sleep 2
xdotool key F2
sleep 3
visit "Print Preview" print-all-preview alt+f v
echo "every window opened under its English title; screenshots in $shots"
