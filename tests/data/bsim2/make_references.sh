#!/bin/sh
# Writes the reference numbers of the level-5 MOSFET tests from Debian's
# ngspice. Run by hand in this folder; the tests read only the .ref files.
set -e
cd "$(dirname "$0")"
command -v ngspice >/dev/null || sudo apt-get install -y ngspice
# VBS VGS VDS, then the NMOS drain current and the PMOS one at the mirrored
# bias, one point a line
ngspice -b level5_dc.cir 2>/dev/null | grep -E '^-?[0-9.]+ -?[0-9.]+ -?[0-9.]+ ' > level5_dc.ref
# the drain voltage of the inverter's operating point
ngspice -b level5_inverter.cir 2>/dev/null | awk '/^v\(d\) =/ { print $3 }' > level5_inverter.ref
