#!/usr/bin/env bash
# A batch run of the real program, started on a batch file and a circuit that
# lie outside the program folder, runs its transient analysis: the numeric
# output file it opens at the run's start goes into the program's default data
# folder (the program folder's "data"), which the build makes.
# Usage: batch_data_folder_smoke.sh <quarvel> <circuit>
set -euo pipefail
program=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
circuit="$root/batchsmoke.cir"
cp "$2" "$circuit"
printf '%s /T\n' "$circuit" > "$root/one.bat"
mkdir -p "$root/home"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$root/home" "$program" "@$root/one.bat"
log="$root/one.DOC"
cat "$log"
! grep -q "Error" "$log" || { echo "the batch logged an error"; exit 1; }
iterations=$(awk '$2 == "/T" { print $4 }' "$log")
[ "${iterations:-0}" -gt 0 ] || { echo "the transient did not run"; exit 1; }
output="$(dirname "$program")/data/batchsmoke.TNO"
[ -f "$output" ] || { echo "no numeric output file in the data folder"; exit 1; }
rm -f "$output"
