# Sourced by the shape editor's smoke tests: the real program started from a
# copy of its program folder (the data files, and hard links to both
# executables) in a root folder of its own, with the Shape Editor opened from
# its menu.

# Makes the root folder beside the program folder and fills it: sets root,
# copy (the program folder's copy) and the circuit the program opens.
# Usage: make_program_copy <quarvel> <circuit> <name of the root>
make_program_copy() {
  local programFolder entry name
  programFolder=$(dirname "$1")
  root=$(mktemp -d "$programFolder/../$3.XXXXXX")
  keep_tip_off "$root"
  copy="$root/program"
  mkdir -p "$copy"
  for entry in "$programFolder"/*; do
    name=$(basename "$entry")
    case "$name" in
      quarvel | quarvel_windows) ln "$entry" "$copy/$name" 2>/dev/null || cp "$entry" "$copy/$name" ;;
      CMakeFiles | *.cmake | *_autogen | *.a | data | qvrl.dat | use.qv7 | Import.* | *.INX*) ;;
      *) cp -r "$entry" "$copy/" ;;
    esac
  done
  cp "$2" "$root/"
  circuit="$root/$(basename "$2")"
}

# Starts the program from the copy on the circuit and opens Windows > Shape
# Editor: sets pid, editor (its window) and ex, ey (its top-left on the screen).
open_shape_editor() {
  "$copy/quarvel" "$circuit" "/ROOT:$root" &
  pid=$!
  focus_window "Quarvel 7.0.0 - $(basename "$circuit")" "$pid" >/dev/null
  # "Tile &Horizontal" comes first with the same mnemonic: h twice, then Return.
  wait_until 90 keys_show_window "Shape Editor" alt+w h h Return || { echo "the Shape Editor did not open"; return 1; }
  editor=$(focus_window "Shape Editor" "$pid")
  read -r ex ey <<<"$(xwininfo -id "$editor" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')"
}

# Types the keys, then waits up to 10 s for a shown window with the title: a
# key that comes before the window under it takes keys is lost on a loaded
# machine, so callers repeat this until it succeeds.
# Usage: wait_until 90 keys_show_window <title> <key>...
keys_show_window() {
  local title=$1 key
  shift
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.5
  done
  wait_until 10 window_shown "$title"
}
window_shown() { [ -n "$(shown_window "$1")" ]; }
