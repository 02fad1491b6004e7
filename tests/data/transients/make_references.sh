#!/bin/sh
# Writes the reference waveforms of the device transient tests from Debian's
# ngspice: one .ref per deck, a line per ngspice time point holding the time
# and the deck's probed node voltages. Run by hand in this folder; the tests
# read only the .ref files.
set -e
cd "$(dirname "$0")"
command -v ngspice >/dev/null || sudo apt-get install -y ngspice
# deck, nodes to write. In ngspice's names a GaAsFET is the Z device with a
# Statz model, and level 8 is BSIM3 of version 3.2.
reference() {
  deck=$1
  shift
  vectors=""
  for node in "$@"; do vectors="$vectors v($node)"; done
  {
    echo "reference"
    sed -e 's/^B\([^ ]*\) /Z\1 /' -e 's/GASFET(LEVEL=2/NMF(LEVEL=1/' -e 's/(LEVEL=8 /(LEVEL=8 VERSION=3.2 /' \
      "$deck.cir"
    printf '.control\nset wr_singlescale\nset numdgt=12\nrun\nwrdata %s.out%s\n.endc\n.end\n' "$deck" "$vectors"
  } > "$deck.ngspice.cir"
  # ngspice ends with status 1 after a control block; the data file tells.
  ngspice -b "$deck.ngspice.cir" >/dev/null 2>&1 || test -s "$deck.out"
  awk '{ $1 = $1; print }' "$deck.out" > "$deck.ref"
  rm -f "$deck.ngspice.cir" "$deck.out" b3v32check.log
}
# A waveform converged in time for a deck run at the default tolerances:
# ngspice with RELTOL a thousand times tighter and steps of at most 0.05 ns,
# written at the deck's print step. ngspice at its default tolerances is
# itself off this waveform by 3.6e-3 of the swing on the ring's first edge.
converged_reference() {
  deck=$1 node=$2
  {
    echo "converged reference"
    sed -e 's/^\.TRAN \([^ ]*\) \([^ ]*\) .*/.TRAN 10N \2 0 0.05N/' "$deck.cir"
    echo ".OPTIONS RELTOL=1E-6"
    printf '.control\nset wr_singlescale\nset numdgt=12\nrun\nlinearize v(%s)\nwrdata %s.out v(%s)\n.endc\n.end\n' \
      "$node" "$deck" "$node"
  } > "$deck.ngspice.cir"
  ngspice -b "$deck.ngspice.cir" >/dev/null 2>&1 || test -s "$deck.out"
  awk '{ $1 = $1; print }' "$deck.out" > "$deck.ref"
  rm -f "$deck.ngspice.cir" "$deck.out"
}
reference mos1_overlap d
reference mos2_overlap d
reference mos3_overlap d
reference mos5_switch d
reference mos8_switch d
reference bjt_switch c b
reference bjt_transit c b
reference gaasfet_switch d
converged_reference rtl_ring101 n0
