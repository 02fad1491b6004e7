#!/usr/bin/env bash
# Times Quarvel's transient run beside Debian's ngspice on the same generated
# decks: an RC ladder of N sections, a BJT ring oscillator of N stages (odd
# counts, so the ring oscillates) and a MOS level-1 inverter chain of N
# stages, for N = 10, 100 and 1000.
#
# Quarvel's figure is read, build and run inside one process (bench/deck_bench,
# whose host schedules the sources' breakpoints as the program's does);
# ngspice's is the sum of its own netlist loading, parsing and analysis times
# (its "rusage all" report). Both exclude process start-up. Quarvel's is the
# best of REPEATS processes (default 3) of two runs each, ngspice's the best
# of REPEATS runs, so that a busy machine disturbs the ratio less. Beside the
# times the table prints both simulators' accepted points, rejected points
# and transient Newton iterations.
#
# Usage: [REPEATS=n] bench/compare_ngspice.sh [N ...]   (run by hand; it never fails on time)
#
# Last figures (December 2026, a shared 15-core machine under heavy load from
# other builds; each simulator the best of 40 runs; seconds, ratio
# Quarvel/ngspice, then Quarvel's and ngspice's points, rejected points and
# Newton iterations):
#   deck        N   quarvel  ngspice  ratio  points     rejected  iterations
#   rc_ladder   10   0.0020   0.007   0.29   2068 2068    2   2   4138 4138
#   rc_ladder  100   0.0128   0.026   0.49   2069 2069    1   1   4138 4138
#   rc_ladder 1000   0.119    0.229   0.52   2069 2069    1   1   4138 4138
#   bjt_ring    11   0.0168   0.023   0.73   2058 2057   94  93   7039 5731
#   bjt_ring   101   0.135    0.180   0.75   2058 2056   97  91   7063 5723
#   bjt_ring  1001   1.56     3.04    0.51   2058 2056   97  91   7063 5721
#   mos_chain   10   0.0055   0.007   0.79    565  556   79  84   2030 1758
#   mos_chain  100   0.133    0.150   0.89   1057 1057  445 457   6844 5701
#   mos_chain 1000   1.28     1.56    0.82   1139 1097  392 320   7205 5426
# From 100 to 1000 sections or stages the time grows x9.3 (RC), x11.5 (BJT;
# ngspice x16.9) and x9.6 (MOS, whose accepted points grow x1.08). The BJT
# ring's step is the working set leaving the 1 MB second-level cache: its
# matrix alone is 0.7 MB at 1001 stages, and the matrix sweeps (clearing,
# stamping, resistors) grow x12 to x13 while the device evaluation grows x10.
#
# Both simulators land on the same PULSE corners with the same first steps
# after them. The RC ladder takes ngspice's points, rejections and
# iterations exactly, the BJT ring its points within 2. The MOS chain takes
# up to 4 % more points and 22 % more rejections, and the nonlinear decks
# take 15 to 33 % more Newton passes. The MOSFET and BJT loads test their
# predicted currents against the currents they have just evaluated, where
# ngspice (judging by its counts) tests them against the stored ones: with a
# test against the stored currents our MOS chain takes ngspice's points and
# rejections exactly (556/84 at 10 stages, 1057/457 at 100). About a tenth
# of the MOS chain's passes come from the damping of drain-source reversals,
# which holds a device's voltages for one pass when its drain-source voltage
# changes sign. The step control itself (truncation estimate, acceptance at
# 0.9, order and first step after a breakpoint) gives ngspice's steps where
# the solutions agree. The MOSFET passes are cheap: the loads stamp without
# building a list of values, read their per-pass values (the model's level,
# GAMMA and LAMBDA among them) from the head of a small device record
# (fetched ahead), and the truncation estimate keeps its differences in
# registers.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/ensure_packages.sh
ensure_packages

repeats=${REPEATS:-3}
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10 100 1000)

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARVEL_TESTS=OFF >/dev/null
cmake --build "$build" --target deck_bench >/dev/null
bench="$build/bench/deck_bench"
decks="$build/decks"
mkdir -p "$decks"

rc_ladder() {  # $1 sections
  echo "RC ladder of $1 sections"
  echo "V1 n0 0 PULSE(0 1 0 1n 1n 5u 10u)"
  for ((i = 1; i <= $1; i++)); do
    echo "R$i n$((i - 1)) n$i 100"
    echo "C$i n$i 0 10p"
  done
  echo ".TRAN 10n 20u 0 10n"
}

bjt_ring() {  # $1 stages, odd
  echo "BJT ring oscillator of $1 stages"
  echo "VSUP vcc 0 5"
  for ((i = 1; i <= $1; i++)); do
    local in=$((i - 1))
    [ "$i" -eq 1 ] && in=$1
    echo "RB$i c$in b$i 10k"
    echo "RC$i vcc c$i 1k"
    echo "Q$i c$i b$i 0 NPN1"
    echo "CL$i c$i 0 5p"
  done
  echo ".IC V(c1)=0"
  # The operating point this .IC gives alternates low and high collectors
  # along the ring; the node sets point both simulators at it (without them a
  # long ring needs more than GMIN stepping to get there).
  for ((i = 2; i <= $1; i++)); do
    if ((i % 2 == 0)); then
      echo ".NODESET V(c$i)=4.6 V(b$((i % $1 + 1)))=0.8"
    else
      echo ".NODESET V(c$i)=0.08"
    fi
  done
  echo ".MODEL NPN1 NPN(IS=1e-16 BF=100 BR=1 RB=10 RC=1 CJE=1p CJC=0.5p TF=0.1n TR=10n VAF=100)"
  echo ".TRAN 1n 2u 0 1n"
}

mos_chain() {  # $1 stages
  echo "MOS level-1 inverter chain of $1 stages"
  echo "VSUP vdd 0 3.3"
  echo "VIN s0 0 PULSE(0 3.3 1n 0.2n 0.2n 5n 10n)"
  for ((i = 1; i <= $1; i++)); do
    echo "MN$i s$i s$((i - 1)) 0 0 NMOS1 W=2u L=1u"
    echo "MP$i s$i s$((i - 1)) vdd vdd PMOS1 W=4u L=1u"
    echo "CL$i s$i 0 10f"
  done
  echo ".MODEL NMOS1 NMOS(LEVEL=1 VTO=0.7 KP=100u LAMBDA=0.02 CGSO=0.2n CGDO=0.2n CJ=0.5m)"
  echo ".MODEL PMOS1 PMOS(LEVEL=1 VTO=-0.7 KP=40u LAMBDA=0.02 CGSO=0.2n CGDO=0.2n CJ=0.5m)"
  echo ".TRAN 0.1n 40n 0 0.1n"
}

# Quarvel's seconds for a deck, the best of REPEATS processes (each the
# better of two runs in one process, the second with warm caches), and its
# accepted and rejected points and transient Newton iterations. Separate
# processes, as for ngspice, land on more than one core of a shared machine.
quarvel_figures() {
  local deck=$1 best="" counts="" seconds run_counts
  for ((r = 0; r < repeats; r++)); do
    read -r seconds run_counts < <("$bench" "$deck" 2 |
      sed -E 's/.*seconds=([^ ]+) points=([^ ]+) rejected=([^ ]+) iterations=([^ ]+).*/\1 \2 \3 \4/')
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
    counts=$run_counts
  done
  echo "$best $counts"
}

# ngspice's own loading, parsing and analysis seconds for a deck (the best
# of the repeats), its accepted and rejected points and its transient Newton
# iterations.
ngspice_figures() {
  local deck=$1 control="$decks/ngspice.cir" best="" counts="" seconds run_counts
  { sed '/^\.end$/d' "$deck"; printf '.control\nrun\nrusage all\n.endc\n.end\n'; } >"$control"
  for ((r = 0; r < repeats; r++)); do
    read -r seconds run_counts < <(ngspice -b "$control" 2>&1 | awk -F= '
      /Netlist loading time|Subckt and Param expansion time|Netlist parsing time|Total analysis time/ { s += $2 }
      /Accepted timepoints/ { points = $2 + 0 }
      /Rejected timepoints/ { rejected = $2 + 0 }
      /Transient iterations =/ { iterations = $2 + 0 }
      END { printf "%.3f %d %d %d\n", s, points, rejected, iterations }')
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
    counts=$run_counts
  done
  echo "$best $counts"
}

# Beside the times: accepted points, rejected points and transient Newton
# iterations, Quarvel's and ngspice's.
printf '%-10s %5s %9s %9s %6s %7s %7s %6s %6s %6s %6s\n' deck N quarvel_s ngspice_s ratio \
  q_points n_points q_rej n_rej q_iter n_iter
for kind in rc_ladder bjt_ring mos_chain; do
  for n in "${sizes[@]}"; do
    stages=$n
    [ "$kind" = bjt_ring ] && [ $((n % 2)) -eq 0 ] && stages=$((n + 1))
    deck="$decks/${kind}_$stages.cir"
    { "$kind" "$stages"; echo ".end"; } >"$deck"
    read -r q_seconds q_points q_rejected q_iterations < <(quarvel_figures "$deck")
    read -r n_seconds n_points n_rejected n_iterations < <(ngspice_figures "$deck")
    ratio=$(awk -v q="$q_seconds" -v s="$n_seconds" 'BEGIN { if (s > 0) printf "%.2f", q / s; else print "-" }')
    printf '%-10s %5d %9.4f %9.3f %6s %7d %7d %6d %6d %6d %6d\n' "$kind" "$stages" "$q_seconds" "$n_seconds" \
      "$ratio" "$q_points" "$n_points" "$q_rejected" "$n_rejected" "$q_iterations" "$n_iterations"
  done
done
