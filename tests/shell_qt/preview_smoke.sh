#!/usr/bin/env bash
# Starts the real program on an X server of its own with a text that has
# comments, chooses File > Print Preview with the keyboard, and checks the
# screenshot for the text colour and the comment colour on the page (the
# screenshot is kept); then Print in the preview and OK in the Print dialog
# write the PDF beside the text, whose text holds the lines in order.
# Usage: preview_smoke.sh <quarvel> <text file> <screenshot.png>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1024x768x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 screenshot=$3
root=$(mktemp -d)
keep_tip_off "$root"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$(dirname "$screenshot")"
text="$root/$(basename "$2")"
cp "$2" "$text"
pdf="${text%.*}.pdf"
expected="Quarvel 7.0.0 - $(basename "$text")"
"$program" "$text" "/ROOT:$root" &
pid=$!
focus_window "$expected" "$pid" >/dev/null
xdotool key alt+f
xdotool key v
# The preview opens over the work area and draws its page.
focus_window "Print Preview" >/dev/null
# The pixels of exactly the colour: white in a black picture, counted.
count() {
  convert "$screenshot" -alpha off -fill black +opaque "$1" -fill white -opaque "$1" -colorspace gray \
    -format "%[fx:round(mean*w*h)]" info:
}
page_drawn() {
  import -window root "$screenshot"
  text_pixels=$(count '#000080')
  comment_pixels=$(count '#808080')
  [ "$text_pixels" -ge 50 ] && [ "$comment_pixels" -ge 50 ]
}
wait_until 120 page_drawn || true
echo "text colour pixels: $text_pixels, comment colour pixels: $comment_pixels"
[ "$text_pixels" -ge 50 ] || { echo "fewer than 50 pixels of the text colour (0,0,128)"; exit 1; }
[ "$comment_pixels" -ge 50 ] || { echo "fewer than 50 pixels of the comment colour (128,128,128)"; exit 1; }
# One page: the page buttons are disabled, so Print has the focus.
xdotool key space
focus_window "Print" >/dev/null
xdotool key Return
# grep reads the whole text, so that pdftotext never writes into a closed pipe.
pdf_written() { pdftotext -layout "$pdf" - 2>/dev/null | grep -E '^ *\.END' >/dev/null; }
wait_until 120 pdf_written || { echo "no complete PDF at $pdf"; exit 1; }
lines=$(pdftotext -layout "$pdf" - | grep -c -E 'V1 1 0|R1 1 2|R2 2 0|\.TRAN|\.END' || true)
order=$(pdftotext -layout "$pdf" - | grep -n -E '^ *(V1|R1|R2|C1|\.TRAN|\.PRINT|\.END)' | cut -d: -f1 | tr '\n' ' ')
echo "PDF lines found: $lines, at $order"
[ "$lines" -eq 5 ] || { echo "the PDF does not hold the text's lines"; exit 1; }
sorted=$(echo "$order" | tr ' ' '\n' | grep . | sort -n | tr '\n' ' ')
[ "$order" = "$sorted" ] || { echo "the PDF's lines are out of order"; exit 1; }
echo "preview and PDF as expected"
