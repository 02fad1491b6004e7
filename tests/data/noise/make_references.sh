#!/bin/sh
# Writes the reference numbers of the noise tests from Debian's ngspice: for
# every one-device stage here, the output noise at node 3 (node 2 for the
# diode) and the input noise of V1, per decade from 10 Hz to 100 kHz. Run by
# hand in this folder; the tests read only the .ref files it writes. The
# GaAsFET deck is the same stage with ngspice's name for the device (Z) and
# for its model (NMF of level 1, the Statz model).
set -e
cd "$(dirname "$0")"
command -v ngspice >/dev/null || sudo apt-get install -y ngspice
for deck in *.cir; do
  name=${deck%.cir}
  output=3
  [ "$name" = diode ] && output=2
  {
    echo "$name noise reference"
    sed -e 's/^B1 /Z1 /' -e 's/GASFET(LEVEL=2/NMF(LEVEL=1/' "$deck"
    echo ".NOISE V($output) V1 DEC 1 10 100k"
    echo ".control"
    echo "set wr_singlescale"
    echo "set numdgt=10"
    echo "run"
    echo "setplot noise1"
    echo "wrdata ${name}_raw onoise_spectrum inoise_spectrum"
    echo "quit"
    echo ".endc"
    echo ".end"
  } > "${name}_ngspice.cir"
  ngspice -b "${name}_ngspice.cir" >/dev/null
  # frequency, output noise (V/sqrt(Hz)), input noise (V/sqrt(Hz)), one a line
  awk '{ printf "%.6e %.9e %.9e\n", $1, $2, $3 }' "${name}_raw" > "$name.ref"
  rm -f "${name}_raw" "${name}_ngspice.cir"
done
