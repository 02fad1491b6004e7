#!/usr/bin/env bash
# A batch run of the real program without any display prints the circuit of
# its /PC line: a PDF beside a copy of the example circuit, one page with the
# circuit's part names in its text.
# Usage: batch_print_smoke.sh <quarvel> <circuit>
set -euo pipefail
program=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
circuit="$root/$(basename "$2")"
cp "$2" "$circuit"
printf '%s /T /PC\n' "$(basename "$circuit")" > "$root/print.bat"
mkdir -p "$root/home"
(cd "$root" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$root/home" "$program" @print.bat)
pdf="${circuit%.*}.pdf"
[ -f "$pdf" ] || { echo "no PDF beside the circuit"; ls "$root"; exit 1; }
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
echo "printed pages: $pages"
[ "$pages" = 1 ] || { echo "expected one page"; exit 1; }
pdftotext "$pdf" - | grep -q "R1" || { echo "the part names are not in the PDF"; exit 1; }
