#!/usr/bin/env bash
# Where a Newton iteration's work goes, phase by phase, for three decks of
# bench/ngspice_decks.sh run by `quarvel @batch` under callgrind: an RC ladder
# of 1000 sections (10 ns steps to 5 us), a CMOS inverter chain (level 1) of
# 300 stages to 100 ns and the RTL ring of 101 stages with .IC V(N0)=0 to 2 us.
# callgrind counts instructions, not seconds, so the figures repeat on a loaded
# machine. Each phase is the inclusive count of the function that runs it,
# divided by the run's Newton iterations (the batch log's "Total Iterations"):
#   loads      LoadAllDevices: every device's evaluation and its matrix stamps
#   factor     FactorRealMatrix (a reused order; new orders are rare)
#   solve      SolveMatrix: forward and back substitution
#   converge   NodeMoved: the node-voltage convergence test
#   truncate   TruncationErrorStep: the next step from the charges
#   step       the rest of the time loop: breakpoints, acceptance, the points
#              handed to the output
#   outside    everything outside the time loop: reading, building the
#              netlist, the operating-point tables, process start and end
# The last column is the whole process's count per iteration.
#
# Usage: [QUARVEL=program] bench/iteration_profile.sh [DECK ...]
#   DECK one of rc_ladder mos_chain rtl_ring (default all); without QUARVEL it
#   builds the release program first. Run by hand.
#
# Figures of 29 December 2026 (the RelWithDebInfo build of build/optimised as
# QUARVEL), instructions per Newton iteration. Before this round, after a
# matrix stamped with unchanged values stopped being factored again and the
# operating-point tables stopped searching every later device for a model
# once per device:
#   deck        iters   loads  factor   solve converge truncate   step outside  total
#   rc_ladder    1058  316177   36363  103772    21612    31130   9408  176126 684750
#   mos_chain   15808  835768   69903   37601        1    30318  18442   25096 1019598
#   rtl_ring     4891  234727  186394   49412     5499    11222   4423   38557 529815
# After it (the short value helpers, convergence tests, conductance and
# MOSFET stamps and the factor clamp inlined; the record prefetches and the
# gate-charge integration unrolled; the capacitor load reading its flags
# once; the unchanged-matrix check one memcmp over the values):
#   rc_ladder    1058  210654   17913   83885    13577    31130   9109  175397 532613
#   mos_chain   15808  623184   48820   31533        1    30318  14248   25047 774677
#   rtl_ring     4891  210506  155331   41959        2    11222   4416   38453 464977
# The time loops take 30 % (RC ladder), 25 % (MOS chain) and 13 % (ring)
# fewer instructions (the whole processes 22, 24 and 12 %), and every probed
# node voltage, point and iteration count of the three decks stays the same.
# Where the node test is inlined into the Newton loop (the ring) it has no
# function of its own to count, so its column shows nearly nothing and its
# work lies outside every column. Earlier, before the two changes of the
# first table, the RC ladder's factor was 109381 (its values change only
# where the step does) and its outside 231455. The MOS chain's loads now
# spend about 1040 instructions a MOSFET evaluation (1390 before); the ring's
# BJT matrix changes at every iteration, so its factor stays.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/ensure_packages.sh
ensure_packages
source bench/ngspice_decks.sh

chosen=("$@")
[ ${#chosen[@]} -gt 0 ] || chosen=(rc_ladder mos_chain rtl_ring)

rc_ladder() { rc_ladder_deck 1000 5u; echo ".PRINT TRAN V(n1000)"; }
mos_chain() { mos_chain_deck 300 100n; echo ".PRINT TRAN V(s300)"; }
rtl_ring() { rtl_ring_deck 101 ic; }

if [ -n "${QUARVEL:-}" ]; then
  quarvel=$(realpath "$QUARVEL")
  data=$(dirname "$quarvel")/data
  mkdir -p "$data"
else
  build_release
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The inclusive instruction count of the first function whose name matches.
inclusive() {  # $1 annotate output, $2 function pattern
  awk -v pattern="$2" '$0 ~ pattern { gsub(",", "", $1); print $1; found = 1; exit } END { if (!found) print 0 }' "$1"
}

printf '%-10s %6s %7s %7s %7s %8s %8s %6s %7s %6s\n' deck iters loads factor solve converge truncate step outside total
for deck in "${chosen[@]}"; do
  { "$deck"; echo ".END"; } >"$data/profile_$deck.ckt"
  echo "profile_$deck.ckt /T" >"$data/profile_$deck.bat"
  rm -f "$data/profile_$deck.DOC"
  valgrind --tool=callgrind --callgrind-out-file="$work/$deck.out" "$quarvel" "@profile_$deck.bat" >/dev/null 2>&1
  callgrind_annotate --inclusive=yes "$work/$deck.out" >"$work/$deck.txt" 2>/dev/null
  iterations=$(awk '$2 == "/T" { print $4; exit }' "$data/profile_$deck.DOC")
  total=$(inclusive "$work/$deck.txt" "PROGRAM TOTALS")
  loop=$(inclusive "$work/$deck.txt" "TransientTimeLoop\\(RunHost&\\)")
  newton=$(inclusive "$work/$deck.txt" ":NewtonSolve\\(RunFrame")
  loads=$(inclusive "$work/$deck.txt" ":LoadAllDevices\\(\\)")
  factor=$(inclusive "$work/$deck.txt" ":FactorRealMatrix\\(")
  solve=$(inclusive "$work/$deck.txt" ":SolveMatrix\\(")
  converge=$(inclusive "$work/$deck.txt" "NodeMoved\\(\\)")
  truncate=$(inclusive "$work/$deck.txt" ":TruncationErrorStep\\(\\)")
  echo "$deck $iterations $total $loop $newton $loads $factor $solve $converge $truncate" | awk '{
    n = $2; step = $4 - $5 - $10; outside = $3 - $4
    printf "%-10s %6d %7d %7d %7d %8d %8d %6d %7d %6d\n", $1, n, $6 / n, $7 / n, $8 / n, $9 / n, $10 / n, step / n, outside / n, $3 / n
  }'
done
