#!/usr/bin/env bash
# The response plot of a low-pass design by its band edges on an X server of
# its own, beside a stand-in for the designer: the window "Graph" appears and
# its plot shows the gain curve over the requirement's mask. The screenshot is
# kept.
# Usage: response_plot_smoke.sh <filter_qt tests> <screenshot.png>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1280x800x24 "$0" "$@"
fi
mark_xvfb_started
tests=$1 screenshot=$2
work=$(mktemp -d)
done_file="$work/done"
trap 'touch "$done_file"; kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$(dirname "$screenshot")"
QT_QPA_PLATFORM=xcb QUARVEL_FILTER_PLOT_DONE=$done_file \
  LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/xcb_leaks.supp" \
  "$tests" --gtest_filter=FilterPlotDialogTest.StaysOpenForTheScreenshot > "$work/log" 2>&1 &
pid=$!
window=""
for _ in $(seq 1 150); do
  window=$(xwininfo -root -tree | awk 'index($0, "\"Graph\":") { print $1; exit }')
  [ -n "$window" ] && xwininfo -id "$window" | grep -q "IsViewable" && break
  window=""
  kill -0 "$pid" || { cat "$work/log"; echo "the test ended"; exit 1; }
  sleep 0.2
done
[ -n "$window" ] || { echo "no window titled 'Graph'"; exit 1; }
sleep 1  # the first paint
import -window root "$screenshot"
import -window "$window" "$work/plot.png"
# The gain curve shows in its colour (the test names it), over the mask.
colour=$(sed -n 's/^gain curve colour //p' "$work/log")
[ -n "$colour" ] || { cat "$work/log"; echo "the test named no curve colour"; exit 1; }
curve=$(convert "$work/plot.png" -fill black +opaque "$colour" -fill white -opaque "$colour" -format "%[fx:int(w*h*mean)]" info:)
echo "pixels of the gain curve ($colour): $curve"
[ "$curve" -gt 400 ] || { echo "the plot shows no gain curve"; exit 1; }
touch "$done_file"
wait "$pid"
