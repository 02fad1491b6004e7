#!/usr/bin/env bash
# Opens the sheet of every stage drawing (written by the filter tests, with a
# design's values) in the real program on an X server of its own, as a user
# opens any circuit: the window's title names the file and the drawing area
# is not blank. The screenshot is kept.
# Usage: stage_sheet_smoke.sh <quarvel> <filter tests> <screenshot.png>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1920x1200x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 tests=$2 screenshot=$3
root=$(mktemp -d)
keep_tip_off "$root"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
circuit="$root/stages.cir"
QUARVEL_STAGE_SHEET=$circuit "$tests" --gtest_filter=StageDrawings.SheetOfEveryDrawingReadsBack > /dev/null
mkdir -p "$(dirname "$screenshot")"
expected="Quarvel 7.0.0 - stages.cir"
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
dark=$(convert "$screenshot" -crop 1200x700+40+120 +repage -threshold 50% -format "%[fx:int(w*h*(1-mean))]" info:)
echo "dark pixels in the drawing area: $dark"
[ "$dark" -gt 20000 ] || { echo "the drawing area is blank"; exit 1; }
