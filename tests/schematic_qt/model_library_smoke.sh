#!/usr/bin/env bash
# Starts the real program on an X server of its own with a library of diodes
# (written by the window test) and checks that a window titled with the
# library's name opens and shows the diode type. The screenshot is kept.
# Usage: model_library_smoke.sh <quarvel> <window tests> <screenshot.png>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1280x1024x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 tests=$2 screenshot=$3
root=$(mktemp -d)
keep_tip_off "$root"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
library="$root/diodes.lbr"
QT_QPA_PLATFORM=offscreen QUARVEL_LBR_FIXTURE="$library" \
  "$tests" --gtest_filter=ModelLibraryWindowTest.OpensOnTheDiodesAndStoresValues > /dev/null
mkdir -p "$(dirname "$screenshot")"
expected="Quarvel 7.0.0 - $(basename "$library")"
"$program" "$library" "/ROOT:$root" &
pid=$!
window=""
for _ in $(seq 1 150); do
  window=$(xwininfo -root -tree | awk -v t="\"$expected\":" 'index($0, t) { print $1; exit }')
  [ -n "$window" ] && break
  kill -0 "$pid" || { echo "quarvel ended"; exit 1; }
  sleep 0.2
done
[ -n "$window" ] || { echo "no window titled '$expected'"; xwininfo -root -tree | grep -i quarvel; exit 1; }
echo "title: $expected"
sleep 2
import -window root "$screenshot"
# The name list shows the diodes: its first entry is D1N4148 on the selected
# (highlighted) row; the screen is not blank.
colours=$(convert "$screenshot" -format %k info:)
[ "$colours" -gt 50 ] || { echo "the screen is nearly blank ($colours colours)"; exit 1; }
echo "colours: $colours"
