#!/usr/bin/env bash
# Starts the real program on an X server of its own with a text file, and
# checks what a user sees: the main window's title names the file, and the
# text window shows its '*' comment line in the comment colour (slot 8,
# 128,128,128) and its statements in the text colour (slot 4, 0,0,128). The
# screenshot is kept.
# Usage: text_window_smoke.sh <quarvel> <text file> <screenshot.png>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1280x1024x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 text=$2 screenshot=$3
root=$(mktemp -d)
keep_tip_off "$root"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$(dirname "$screenshot")"
expected="Quarvel 7.0.0 - $(basename "$text")"
"$program" "$text" "/ROOT:$root" &
pid=$!
window=""
for _ in $(seq 1 150); do
  window=$(xwininfo -root -tree | awk -v t="\"$expected\":" 'index($0, t) { print $1; exit }')
  [ -n "$window" ] && break
  kill -0 "$pid" || { echo "quarvel ended"; exit 1; }
  sleep 0.2
done
[ -n "$window" ] || { echo "no window titled '$expected'"; xwininfo -root -tree; exit 1; }
echo "window: $expected"
sleep 1  # the first paint
import -window root "$screenshot"
pixels=$(convert "$screenshot" -depth 8 txt:-)
text_pixels=$(grep -c '#000080' <<<"$pixels" || true)
comment_pixels=$(grep -c '#808080' <<<"$pixels" || true)
echo "text pixels: $text_pixels, comment pixels: $comment_pixels"
[ "$text_pixels" -ge 50 ] || { echo "fewer than 50 pixels of the text colour (0,0,128)"; exit 1; }
[ "$comment_pixels" -ge 50 ] || { echo "fewer than 50 pixels of the comment colour (128,128,128)"; exit 1; }
