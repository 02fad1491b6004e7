#!/usr/bin/env bash
# Writes NAME.ref beside every NAME.cir of this folder: the swept value and
# the .PRINT quantity at each point of the deck's .DC sweep, as Debian's
# ngspice computes them. The tolerances are tightened a thousandfold, so that
# the figures are the solutions themselves rather than ngspice's converged
# approximations of them, and the run temperature (with TNOM) is the one at
# which ngspice's thermal voltage equals this program's at 27 degrees: its
# Boltzmann constant and electron charge are newer, and kT/q differs by
# 2.8e-5 relative, which an exponential junction current multiplies by
# V/(kT/q). Run by hand when a deck changes; the tests read the .ref files.
set -euo pipefail
cd "$(dirname "$0")"
temp=26.99152147385081
for deck in *.cir; do
  name=${deck%.cir}
  quantity=$(sed -n 's/^\.PRINT DC //p' "$deck")
  work=$(mktemp -d)
  {
    sed -e '/^\.PRINT/d' -e '/^\.END/d' "$deck"
    echo ".OPTIONS RELTOL=1E-6 VNTOL=1E-9 ABSTOL=1E-15 TEMP=$temp TNOM=$temp"
    printf '.control\nset wr_singlescale\nset numdgt=12\nrun\nwrdata %s/out.txt %s\n.endc\n.end\n' "$work" "$quantity"
  } >"$work/deck.cir"
  # ngspice ends with status 1 for a deck without .PRINT lines; the data file
  # tells whether it ran.
  ngspice -b "$work/deck.cir" >"$work/log.txt" 2>&1 || true
  [[ -s $work/out.txt ]] || { cat "$work/log.txt"; exit 1; }
  awk '{ printf "%.12g %.12g\n", $1, $2 }' "$work/out.txt" >"$name.ref"
  rm -r "$work"
done
