#!/bin/sh
# Writes the reference numbers of the run-loop tests from Debian's ngspice.
# Run by hand in this folder; the tests read only the .ref files it writes.
set -e
cd "$(dirname "$0")"
command -v ngspice >/dev/null || sudo apt-get install -y ngspice
ngspice -b diode_dc.cir >/dev/null
# sweep value and v(2), one point a line
awk '{ printf "%.1f %.9e\n", $1, $2 }' diode_dc_raw > diode_dc.ref
rm -f diode_dc_raw
