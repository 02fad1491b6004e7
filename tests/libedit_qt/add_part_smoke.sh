#!/usr/bin/env bash
# A new user's road in the real program, on an X server of its own and a copy
# of the program folder: a subcircuit file of the user's own becomes a part
# through the component editor's Add Part wizard (file copied into the
# library folder, registered in NOM.LIB), the editor saves it, the package
# editor gives it a package, and a circuit that calls the subcircuit by name
# simulates with it. The wizard's last page and the package editor are kept
# as screenshots.
# Usage: add_part_smoke.sh <quarvel> <circuit> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1280x1024x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 circuit=$2 shots=$3
from=$(dirname "$program")
# On the program's own file system, so that the program file is linked, not copied.
work=$(mktemp -d -p "$(dirname "$from")")
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
copy=$work/program root=$work/root home=$work/home
mkdir -p "$copy/data" "$root" "$home/lib" "$shots"
for entry in "$from"/*; do
  name=$(basename "$entry")
  case "$name" in
    quarvel|quarvel_windows) ln "$entry" "$copy/$name" ;;
    CMakeFiles|*.a|*.cmake|data|qvrl.dat|use.qv7|Import.*) ;;
    *) cp -a "$entry" "$copy/" ;;
  esac
done
rm -f "$copy"/library/*.INX*
keep_tip_off "$root"
printf '.SUBCKT RSUB2K A B\nR1 A B 2k\n.ENDS\n' >"$home/lib/rsub.lib"

# A window whose title is the text given (or, for the main window, ends with it).
window() { xwininfo -root -tree | awk -v t="$1\":" 'index($0, t) { print $1; exit }'; }
wait_window() {
  local id=""
  for _ in $(seq 1 100); do
    id=$(window "$1")
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  echo "no window titled '$1'" >&2
  return 1
}
gone() {
  for _ in $(seq 1 50); do
    [ -z "$(window "$1")" ] && return 0
    sleep 0.2
  done
  echo "'$1' did not close" >&2
  return 1
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.4; }

"$copy/quarvel" "$circuit" "/ROOT:$root" &
pid=$!
main=$(wait_window "$(basename "$circuit")")
sleep 1
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus "$main"
key alt+w
key e
editor=$(wait_window "\"Component Editor")
sleep 1
# The Add Part Wizard button: the ninth slot of the editor's tool bar.
xdotool mousemove --window "$editor" 172 25 click 1
wizard=$(wait_window "\"Component Wizard")
sleep 0.5
xdotool type --delay 40 "RSUB2K"
key alt+n                        # Name
key alt+n                        # Definition: Subckt
xdotool type --delay 20 "$home/lib/rsub.lib"
key alt+n                        # File, copy ticked
key alt+n                        # Shape
key alt+n                        # Memo
key alt+n                        # Palette
key alt+n                        # Display
key space                        # Assign Component Name to NAME.
key alt+n
sleep 0.5
import -window "$wizard" "$shots/add-part-wizard-finish.png"
key Return                       # Finish
gone "\"Component Wizard"
echo "wizard finished"
xdotool windowfocus "$editor" 2>/dev/null || true
xdotool key Escape
sleep 1
key Return                       # Save changes? Yes
gone "\"Component Editor"
grep -aq RSUB2K "$copy/Standard.cmp" || { echo "Standard.cmp has no RSUB2K"; exit 1; }
cmp "$home/lib/rsub.lib" "$copy/library/rsub.lib" || { echo "library/rsub.lib is no byte copy"; exit 1; }
[ "$(tail -n 1 "$copy/library/NOM.LIB")" = '.lib "rsub.lib"' ] || { echo "NOM.LIB does not end with the line"; exit 1; }
[ ! -e "$copy/library/nom.lib" ] || { echo "a second nom.lib"; exit 1; }
echo "RSUB2K saved, rsub.lib copied and registered"

# Windows > Package Editor, Add, Find Component RSUB: a two-pin package.
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus "$main"
packages=""
for presses in 1 2; do
  key alt+w
  for _ in $(seq 1 "$presses"); do xdotool key p; sleep 0.2; done
  key Return
  packages=$(window "\"Package Editor")
  [ -n "$packages" ] && break
  sleep 1
  packages=$(window "\"Package Editor")
  [ -n "$packages" ] && break
  key Escape
done
[ -n "$packages" ] || { echo "no window titled 'Package Editor'"; exit 1; }
sleep 0.5
key alt+a
find=$(wait_window "\"Find Component")
xdotool type --delay 40 "RSUB"
key Return                       # Search
xdotool mousemove --window "$find" 137 299 click 1   # OK (Enter searches again)
gone "\"Find Component"
sleep 0.5
import -window "$packages" "$shots/package-editor-rsub2k.png"
xdotool windowfocus "$packages" 2>/dev/null || true
xdotool key Escape
sleep 1
key Return                       # Save changes? Yes
gone "\"Package Editor"
grep -q '^Comp=RSUB2K$' "$copy/Standard.pkg" || { echo "Standard.pkg has no package of RSUB2K"; exit 1; }
grep -A 4 '^Comp=RSUB2K$' "$copy/Standard.pkg" | grep -q '^P1=1$' || { echo "the package has not two pins"; exit 1; }
echo "package of RSUB2K saved"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

# A circuit that calls the subcircuit by name finds it through NOM.LIB.
mkdir -p "$work/run"
printf 'Divider\nV1 IN 0 DC 3\nR1 IN OUT 1k\nX2 OUT 0 RSUB2K\n.TRAN 1m 1m\n.END\n' >"$work/run/div.ckt"
echo 'div.ckt /T' >"$work/run/run.bat"
(cd "$work/run" && "$copy/quarvel" @run.bat "/ROOT:$work/run")
output=$(find "$work" -name div.TNO | head -n 1)
[ -n "$output" ] || { echo "the run wrote no div.TNO"; cat "$work/run/run.DOC"; exit 1; }
ours=$(awk '$1 == "OUT" { print $2 } $3 == "OUT" { print $4 }' "$output" | head -n 1)
printf 'Divider\nV1 IN 0 DC 3\nR1 IN OUT 1k\nX2 OUT 0 RSUB2K\n.SUBCKT RSUB2K A B\nR1 A B 2k\n.ENDS\n.op\n.control\nrun\nprint v(out)\n.endc\n.end\n' >"$work/run/ng.cir"
theirs=$(ngspice -b "$work/run/ng.cir" 2>/dev/null | awk '$1 == "v(out)" { print $3 }')
echo "V(OUT): ours $ours, ngspice $theirs"
python3 -c "import sys; a, b = float(sys.argv[1]), float(sys.argv[2]); sys.exit(abs(a - b) > 5e-4 * abs(b))" "$ours" "$theirs" ||
  { echo "V(OUT) differs"; exit 1; }
