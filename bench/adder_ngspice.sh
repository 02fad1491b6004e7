#!/usr/bin/env bash
# Times the 4-bit CMOS ripple adder of tests/data/spice/cmos_ripple_adder.cir
# (BSIM3 defaults, every PMOS with its bulk at the supply) as a user runs it:
# the whole process of `quarvel @batch` against `ngspice -b`, the best of
# REPEATS runs each (default 3), at the default tolerances and converged
# (RELTOL 1E-5 and a tenth of the print step as the largest step).
#
# Usage: [REPEATS=n] [QUARVEL=program] bench/adder_ngspice.sh
#   (run by hand from the checkout's root; without QUARVEL it builds the
#   release program first; it never fails on time)
#
# Last figures (29 December 2026, the shared machine under a load of 60 to
# 80, the RelWithDebInfo build as QUARVEL, REPEATS=3), seconds:
#   run          quarvel  ngspice
#   default         0.30     0.43
#   converged       2.09     2.17
set -euo pipefail
source bench/ngspice_decks.sh
[ -n "${QUARVEL:-}" ] || { build_release; QUARVEL=$quarvel; }
QUARVEL=$(realpath "$QUARVEL")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
circuit=tests/data/spice/cmos_ripple_adder.cir

best() {  # the least wall time of REPEATS runs of the command
  local least=""
  for ((r = 0; r < ${REPEATS:-3}; r++)); do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    least=$(echo "$start $end ${least:-1e9}" | awk '{d = $2 - $1; print (d < $3 ? d : $3)}')
  done
  echo "$least"
}

printf '%-10s %8s %8s\n' run quarvel ngspice
for form in default converged; do
  options=""
  tran=".TRAN 0.02N 16N"
  if [ "$form" = converged ]; then options=".OPTIONS RELTOL=1E-5"; tran=".TRAN 0.02N 16N 0 0.002N"; fi
  { echo "cmos ripple adder"; cat "$circuit"; echo "$options"; echo "$tran"; echo ".PRINT TRAN V(S0) V(S1) V(S2) V(S3) V(COUT)"; echo ".END"; } \
    >"$work/adder_$form.ckt"
  cp "$work/adder_$form.ckt" "$work/adder_$form.cir"
  echo "adder_$form.ckt /T" >"$work/$form.bat"
  ours=$(cd "$work" && best "$QUARVEL" "@$form.bat")
  theirs=$(cd "$work" && best ngspice -b "adder_$form.cir")
  printf '%-10s %8.2f %8.2f\n' "$form" "$ours" "$theirs"
done
