#!/usr/bin/env bash
# Picture objects in the real program on an X server of its own: the bundled
# circuit with a GIF (red, its white corner transparent), a JPEG (blue), a
# BMP (green, a yellow quarter) and a placeable metafile (magenta, a white
# ellipse) opens, each picture shows its colour, and Edit
# > Copy Picture > Copy Window as Bitmap puts a PNG of the window on the
# clipboard, read back with xclip; Save Picture writes the window as .BMP,
# as a .WMF that libwmf's wmf2gd draws with the BMP picture's colours, and as
# an .EMF whose header holds; Copy Window as WMF and as EMF put the metafiles
# on the clipboard; a selected metafile picture copied with Ctrl+C puts its
# file there. The screenshot is kept.
# Usage: pictures_smoke.sh <quarvel> <examples folder> <screenshot.png>
set -euo pipefail
source "$(dirname "$0")/../own_xvfb.sh"
if [ -z "${QUARVEL_SMOKE_INNER:-}" ]; then
  run_on_own_xvfb 1280x1024x24 "$0" "$@"
fi
mark_xvfb_started
program=$1 examples=$2 screenshot=$3
root=$(mktemp -d)
keep_tip_off "$root"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$(dirname "$screenshot")"
cp -r "$examples/pictures" "$examples/pictures.cir" "$root/"
cd "$root"
"$program" "$root/pictures.cir" "/ROOT:$root" &
pid=$!
window=$(focus_window "Quarvel 7.0.0 - pictures.cir" "$pid")
# Pixels of about one colour (JPEG's rounding allowed) in an image.
count_in() { convert "$1" -fuzz 6% -fill black +opaque "$2" -fill white -opaque "$2" -format "%[fx:round(mean*w*h)]" info:; }
count_colour() { count_in "$screenshot" "$1"; }
shown() {
  import -window root "$screenshot"
  [ "$(count_colour '#ff0000')" -gt 2000 ] && [ "$(count_colour '#0000ff')" -gt 2000 ] &&
    [ "$(count_colour '#00c000')" -gt 2000 ] && [ "$(count_colour '#ffff00')" -gt 500 ] &&
    [ "$(count_colour '#ff00ff')" -gt 2000 ]
}
wait_until 120 shown || {
  echo "pictures not shown: red $(count_colour '#ff0000'), blue $(count_colour '#0000ff')," \
    "green $(count_colour '#00c000'), yellow $(count_colour '#ffff00'), magenta $(count_colour '#ff00ff')"
  exit 1
}
echo "red $(count_colour '#ff0000'), blue $(count_colour '#0000ff'), green $(count_colour '#00c000')," \
  "yellow $(count_colour '#ffff00'), magenta $(count_colour '#ff00ff') pixels"
# The GIF's transparent corner shows the page: red fills less than the BMP's
# green and yellow together.
red=$(count_colour '#ff0000') bmp=$(($(count_colour '#00c000') + $(count_colour '#ffff00')))
[ "$red" -lt "$bmp" ] || { echo "the GIF's transparent corner is not transparent"; exit 1; }
xdotool windowfocus --sync "$window"
# Edit opens on its first enabled item, Copy Picture (nothing can be undone
# or cut yet); Right opens it on Copy Window as Bitmap.
xdotool key --clearmodifiers alt+e
sleep 0.5
xdotool key --clearmodifiers Right
sleep 0.5
xdotool key --clearmodifiers Return
clipboard_png() { xclip -o -selection clipboard -t image/png >"$root/clip.png" 2>/dev/null && identify "$root/clip.png" >/dev/null 2>&1; }
wait_until 60 clipboard_png || { echo "no image on the clipboard"; exit 1; }
echo "clipboard image: $(identify -format '%wx%h' "$root/clip.png")"
[ "$(count_in "$root/clip.png" '#0000ff')" -gt 2000 ] ||
  { echo "the copied window lacks the JPEG's blue"; exit 1; }
# Edit > Copy Picture > Save Picture... with a .BMP name writes the window as
# a bitmap that ImageMagick reads with the page's colours.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+e
sleep 0.5
xdotool key --clearmodifiers Right
sleep 0.5
xdotool key --clearmodifiers s
focus_window "Save Picture" >/dev/null || { echo "no Save Picture dialog"; exit 1; }
xdotool key --clearmodifiers ctrl+a
xdotool type "$root/window.bmp"
xdotool key --clearmodifiers Return
wait_until 60 test -s "$root/window.bmp" || { echo "no .BMP file written"; exit 1; }
echo "saved: $(identify "$root/window.bmp")"
[ "$(head -c 2 "$root/window.bmp")" = BM ] || { echo "the .BMP file has no BM header"; exit 1; }
[ "$(count_in "$root/window.bmp" '#ff00ff')" -gt 2000 ] || { echo "the saved window lacks the metafile's magenta"; exit 1; }
# Edit > Copy Picture: the menu's keys of its items.
copy_picture() {
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers alt+e
  sleep 0.5
  xdotool key --clearmodifiers Right
  sleep 0.5
  xdotool key --clearmodifiers "$1"
}
save_picture() {
  copy_picture s
  focus_window "Save Picture" >/dev/null || { echo "no Save Picture dialog"; exit 1; }
  xdotool key --clearmodifiers ctrl+a
  xdotool type "$1"
  xdotool key --clearmodifiers Return
  wait_until 60 test -s "$1" || { echo "no $1 written"; exit 1; }
}
# The placeable file: its key, and libwmf draws the BMP picture's green.
save_picture "$root/window.wmf"
[ "$(od -An -tx1 -N4 "$root/window.wmf" | tr -d ' ')" = d7cdc69a ] || { echo "the .WMF file has no placeable key"; exit 1; }
cp "$root/window.wmf" /tmp/debug-window.wmf
wmf2gd -o "$root/window-wmf.png" "$root/window.wmf"
echo "the .WMF drawn by wmf2gd: $(identify -format '%wx%h' "$root/window-wmf.png")"
cp "$root/window-wmf.png" "${screenshot%.png}-wmf.png"
[ "$(count_in "$root/window-wmf.png" '#00c000')" -gt 500 ] || { echo "wmf2gd draws no BMP picture from the .WMF"; exit 1; }
# The enhanced metafile: its signature and its size as the header says.
save_picture "$root/window.emf"
[ "$(od -An -c -j40 -N4 "$root/window.emf" | tr -d ' ')" = EMF ] || { echo "the .EMF file has no signature"; exit 1; }
[ "$(od -An -tu4 -j48 -N4 "$root/window.emf" | tr -d ' ')" = "$(stat -c %s "$root/window.emf")" ] ||
  { echo "the .EMF file's size differs from its header"; exit 1; }
echo "saved: window.wmf $(stat -c %s "$root/window.wmf") bytes, window.emf $(stat -c %s "$root/window.emf") bytes"
# Copy Window as WMF and as EMF.
on_clipboard() { xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -x "$1" >/dev/null; }
copy_picture m
wait_until 60 on_clipboard image/x-wmf || { echo "Copy Window as WMF put no metafile on the clipboard"; exit 1; }
[ "$(xclip -o -selection clipboard -t image/x-wmf | od -An -tx1 -N4 | tr -d ' ')" = d7cdc69a ] ||
  { echo "the clipboard's WMF has no placeable key"; exit 1; }
copy_picture e
wait_until 60 on_clipboard image/x-emf || { echo "Copy Window as EMF put no metafile on the clipboard"; exit 1; }
echo "the window's metafiles are on the clipboard"
xdotool windowfocus --sync "$window"
# A click selects the metafile picture (right of the others, the first
# magenta pixel's column and row plus 30); Ctrl+C puts its file's bytes on
# the clipboard as image/x-wmf.
read -r mx my < <(convert "$screenshot" -fuzz 6% -fill white +opaque '#ff00ff' -fill black -opaque '#ff00ff' -trim -format "%X %Y\n" info: | tr -d '+')
xdotool mousemove $((mx + 30)) $((my + 30)) click 1
sleep 0.5
xdotool key --clearmodifiers ctrl+c
wmf_on_clipboard() { xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -x "image/x-wmf" >/dev/null; }
wait_until 60 wmf_on_clipboard || { echo "the metafile picture is not on the clipboard"; exit 1; }
xclip -o -selection clipboard -t image/x-wmf >"$root/clip.wmf"
cmp "$root/clip.wmf" "$root/pictures/magenta.wmf" || { echo "the clipboard holds other bytes than the file"; exit 1; }
echo "the metafile picture's $(stat -c %s "$root/clip.wmf") bytes are on the clipboard"
