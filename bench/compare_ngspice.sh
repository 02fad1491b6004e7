#!/usr/bin/env bash
# Times Quarvel beside Debian's ngspice on the same generated decks: an RC
# ladder of N sections, a BJT ring oscillator of N stages (odd counts, so the
# ring oscillates) and a MOS level-1 inverter chain of N stages, for N = 10,
# 100 and 1000; and an RTL ring oscillator (a 10k base resistor, an NPN with
# a 100 ohm base resistance and its junction capacitances, a 1k collector
# resistor and 10p per stage) of 101, 301, 1001 and 3001 stages in three
# forms: with .IC V(N0)=0 (the deck as a user writes it), without the .IC
# line, and with the .IC line and node sets that point at the alternating
# operating point (the form whose operating point every size reaches, for
# the matrix figures).
#
# Two tables. The first is in-process, as before: Quarvel's read, build and
# run inside one process (bench/deck_bench, whose host schedules the sources'
# breakpoints as the program's does) against the sum of ngspice's own
# netlist loading, parsing and analysis times (its "rusage all" report), both
# without process start-up; Quarvel's the best of REPEATS processes (default
# 3) of two runs each, ngspice's the best of REPEATS runs; beside the times
# both simulators' accepted points, rejected points and transient Newton
# iterations. The second is what a user waits for: the whole-process wall
# time of `quarvel @batch` (the release build of ./run, build/release) against
# `ngspice -b`, each the best of REPEATS processes under /usr/bin/time, with
# all Newton iterations of the run (operating point and transient), the
# wall time per iteration in microseconds, the peak memory in megabytes
# (/usr/bin/time -f %M) and whether the run completed. A run is stopped after
# TIMEOUT seconds (default 300).
#
# Usage: [REPEATS=n] [TIMEOUT=s] bench/compare_ngspice.sh [N ...] [-- RING_N ...]
#   (run by hand; it never fails on time)
#
# Last figures (28 December 2026, after the fixes of the long rings'
# operating points; the MOS chain rows rerun later the same day; a shared 15-core
# machine under a load of 20 to 30 from other builds and landings;
# REPEATS=1, so single runs whose ratios move by tens of percent from one
# run to the next, and whole-process times by up to 2.5 times; TIMEOUT=300).
# In process, seconds, ratio Quarvel/ngspice, then Quarvel's and ngspice's
# points, rejected points and transient iterations (ngspice's 0 points: it
# found no operating point):
#   deck                 N quarvel_s ngspice_s  ratio q_points n_points  q_rej  n_rej q_iter n_iter
#   rc_ladder           10  0.010467     0.016   0.65    2068    2068      2      2   4138   4138
#   rc_ladder          100  0.037327     0.075   0.50    2069    2069      1      1   4138   4138
#   rc_ladder         1000  0.407451     0.720   0.57    2069    2069      1      1   4138   4138
#   bjt_ring            11  0.078714     0.105   0.75    2058    2057     94     93   7044   5731
#   bjt_ring           101  0.430182     0.440   0.98    2059    2056     93     91   7073   5723
#   bjt_ring          1001  4.136269    11.393   0.36    2059    2056     93     91   7073   5721
#   mos_chain           10  0.017600     0.016   1.10     564     556     84     84   2053   1758
#   mos_chain          100  0.307858     0.353   0.87    1057    1057    457    457   6889   5701
#   mos_chain         1000  2.557650     3.726   0.69    1096    1097    315    320   6656   5426
#   rtl_ring           101  0.377968     1.024   0.37    2009    2008      1      0   4902   4166
#   rtl_ring           301  1.310361     3.137   0.42    2009    2008      1      0   4908   4166
#   rtl_ring          1001  4.470973    24.318   0.18    2010    2008      1      0   4898   4166
#   rtl_ring          3001 27.060958   136.911   0.20    2011    2008      1      0   4901   4166
#   rtl_ring_plain     101  0.771717     0.966   0.80    2008    2008      0      0   5970   4542
#   rtl_ring_plain     301  3.112550     4.066   0.77    2008    2008      0      0   4578   4915
#   rtl_ring_plain    1001  3.066055    23.100   0.13    2008       0      0      0   5079      0
#   rtl_ring_plain    3001 11.471316   123.941   0.09    2008       0      0      0   5074      0
#   rtl_ring_nodeset   101  0.263982     0.810   0.33    2009    2008      0      0   4900   4166
#   rtl_ring_nodeset   301  0.746242     2.886   0.26    2009    2008      0      0   4900   4166
#   rtl_ring_nodeset  1001  2.501970    17.475   0.14    2009    2008      0      0   4900   4166
#   rtl_ring_nodeset  3001  9.172836   186.915   0.05    2009    2008      0      0   4900   4166
# Whole process (seconds, ratio, all Newton iterations, microseconds per
# iteration, peak MB, outcome); the decks below 300 stages with REPEATS=3 in
# a second run (RC ladder of 10 sections 0.02 s against 0.04 s, BJT ring of
# 101 stages 0.43 against 0.42, MOS chain of 100 stages 0.35 against 0.36,
# RTL ring of 101 stages 0.44 against 0.66, with node sets 0.30 against
# 0.58):
#   deck                 N quarvel_s ngspice_s  ratio  q_iter  n_iter q_us/it n_us/it   q_MB   n_MB q_run  n_run
#   rc_ladder           10     0.04     0.04   1.00    4138    4141     9.7     9.7    8.7   12.7 ok     ok
#   rc_ladder          100     0.10     0.08   1.25    4138    4141    24.2    19.3    9.2   14.5 ok     ok
#   rc_ladder         1000     0.70     0.57   1.23    4138    4141   169.2   137.6   12.3   30.7 ok     ok
#   bjt_ring            11     0.06     0.11   0.55    7044    5745     8.5    19.1    8.9   12.8 ok     ok
#   bjt_ring           101     1.09     0.47   2.32    7073    5737   154.1    81.9   10.1   16.6 ok     ok
#   bjt_ring          1001     4.81    16.70   0.29    7073    5735   680.1  2911.9   22.2   52.8 ok     ok
#   mos_chain           10     0.03     0.02   1.50    2053    1789    14.6    11.2    8.9   12.6 ok     ok
#   mos_chain          100     0.37     0.36   1.03    6889    5963    53.7    60.4   10.1   13.8 ok     ok
#   mos_chain         1000     3.21     4.49   0.71    6656    5972   482.3   751.8   21.8   26.9 ok     ok
#   rtl_ring           101     0.51     0.69   0.74    4902    5113   104.0   135.0    9.9   16.5 ok     ok
#   rtl_ring           301     1.22     2.45   0.50    4908    5298   248.6   462.4   12.8   24.8 ok     ok
#   rtl_ring          1001     4.51    15.71   0.29    4898    5511   920.8  2850.7   21.1   51.9 ok     ok
#   rtl_ring          3001    24.41   103.46   0.24    4901    5721  4980.6 18084.3   46.8  130.3 ok     ok
#   rtl_ring_plain     101     0.87     0.65   1.34    5970    4547   145.7   143.0    9.8   16.7 ok     ok
#   rtl_ring_plain     301     3.33     2.23   1.49    4578    5051   727.4   441.5   25.6   24.6 ok     ok
#   rtl_ring_plain    1001     3.77    14.24   0.26    5079    4624   742.3  3079.6   20.3   20.2 ok     failed
#   rtl_ring_plain    3001    13.37   137.86   0.10    5074    4770  2635.0 28901.5   43.7   36.3 ok     failed
#   rtl_ring_nodeset   101     0.85     0.68   1.25    4900    4180   173.5   162.7   10.0   16.6 ok     ok
#   rtl_ring_nodeset   301     1.02     2.06   0.50    4900    4180   208.2   492.8   12.3   24.6 ok     ok
#   rtl_ring_nodeset  1001     3.70    13.95   0.27    4900    4180   755.1  3337.3   20.4   51.9 ok     ok
#   rtl_ring_nodeset  3001    14.37   192.29   0.07    4900    4180  2932.7 46002.4   43.7  131.4 ok     ok
# The time per iteration of the ring with node sets, in process: 152, 511
# and 1872 us at 301, 1001 and 3001 stages, N^1.09 (N^1.01 from 301 to 1001,
# N^1.18 from 1001 to 3001); peak memory of the ring with .IC at 3001
# stages 47 MB against ngspice's 130 (39 MB at 1001 stages before, when the
# relaxed options' retry ran first, now 21).
# The RTL ring's transient matrix keeps 4 fill-ins a stage (1198, 3998 and
# 11998 at 301, 1001 and 3001 stages) under one ordering, so what grew faster
# than the circuit was the memory traffic once the circuit outgrew the caches.
# Each device list keeps its records side by side in blocks and the load
# passes ask for the records a few ahead of the one they load; the matrix
# keeps its values side by side in the order they were reserved, the real
# parts apart from the imaginary ones. deck_bench on the ring with node sets,
# CPU time of the whole process (read, build, run, 4900 iterations), medians
# of 5 runs interleaved with the build before (December 2026, load about 25):
#   stages  before_s  after_s  ratio  after_us/it
#      301     0.809    0.787   0.97          161
#     1001     2.534    2.254   0.89          460
#     3001    11.674    8.428   0.72         1720
# so the time per iteration grows as N^1.03 from 301 to 3001 stages (before:
# N^1.16), N^0.88 from 301 to 1001 and N^1.20 from 1001 to 3001 (before:
# N^1.39); peak memory 10 and 43 MB at 301 and 3001 stages, unchanged.
# At RELTOL=1E-6 with ABSTOL=1E-15 the 101-stage ring with .IC completes
# (tests/data/transients/rtl_ring101.cir with .TRAN 1N 1U): 1499 points, 216
# rejected, 5784 transient iterations, against ngspice's 1495, 193 and 4001;
# the current tests allow for the rounding of the charge currents at steps
# below a picosecond. With .IC the ring reaches its operating point at every
# size in the first attempt, without relaxed options: from about 400 stages
# Newton's iterates overflow the factors (each stage amplifies about 7
# times and the ring closes over all of them), and the adaptive GMIN
# stepping retries such a step with a smaller factor, as ngspice's does;
# source stepping hands a step to full sources that overflowed after a lower
# fraction converged to the next rescue at once, instead of making its
# ITL1 x ITL1 iterations at full sources (the ring without .IC at 3001
# stages: operating point in 1.4 s instead of 24 s). bench/ring_checks.sh
# compares V(N0) of the ring at 501, 1001 and 3001 stages with ngspice's.
# Without .IC the ring completes at every size (ngspice finds no operating
# point at 1001 and does not finish at 3001; at 501 Quarvel needs the relaxed
# options). The batch program loads no toolkit library, so a
# process start costs Quarvel no more than ngspice's; the whole-process rows
# of decks that finish within a tenth of a second are decided by the disk.
#
# Both simulators land on the same PULSE corners with the same first steps
# after them. The RC ladder takes ngspice's points, rejections and
# iterations exactly, the BJT ring its points within 2. The MOS chain takes
# 17 to 23 % more Newton passes than ngspice: a MOSFET whose drain-source
# voltage changes sign keeps its old voltages for one more pass, a damping
# ngspice's load does not have (without it the chain took 3 to 7 % more and
# ngspice's points and rejections at 10 and 100 stages).
# The BJT ring takes 23 % more passes than ngspice; the RTL ring 18 %. The
# current tests are not what makes the difference: a test after each solve
# of the currents predicted from the last load to the new solution (SPICE3's
# device convergence test) took 2748 passes on the 10-stage MOS chain
# instead of 2053 (both with the damping), and no current test at all 2016;
# on the BJT ring no current test would save 13 % (still 7 % above
# ngspice's) at the price of the accuracy the tests give. The step control
# itself (truncation estimate, acceptance at 0.9, order and first step after
# a breakpoint) gives ngspice's steps where the solutions agree. The MOSFET
# passes are cheap: the loads stamp without
# building a list of values, read their per-pass values (the model's level,
# GAMMA and LAMBDA among them) from the head of a small device record
# (fetched ahead), and the truncation estimate keeps its differences in
# registers.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/ensure_packages.sh
ensure_packages

repeats=${REPEATS:-3}
limit=${TIMEOUT:-300}
sizes=()
ring_sizes=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do sizes+=("$1"); shift; done
[ $# -gt 0 ] && shift
ring_sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10 100 1000)
[ ${#ring_sizes[@]} -gt 0 ] || ring_sizes=(101 301 1001 3001)

source bench/ngspice_decks.sh
build_release
decks="$release/decks"
mkdir -p "$decks"

rc_ladder() { rc_ladder_deck "$1" 20u; }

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

mos_chain() { mos_chain_deck "$1" 40n; }
rtl_ring() { rtl_ring_deck "$1" ic; }
rtl_ring_plain() { rtl_ring_deck "$1" plain; }
rtl_ring_nodeset() { rtl_ring_deck "$1" nodeset; }

smaller() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# Quarvel's seconds for a deck, the best of REPEATS processes (each the
# better of two runs in one process, the second with warm caches), and its
# accepted and rejected points and transient Newton iterations; "failed"
# figures when the run does not complete.
quarvel_figures() {
  local deck=$1 best="" counts="- - -" line seconds run_counts
  for ((r = 0; r < repeats; r++)); do
    line=$(timeout "$limit" "$bench" "$deck" 2 2>/dev/null) || { echo "failed - - -"; return; }
    read -r seconds run_counts < <(sed -E 's/.*seconds=([^ ]+) points=([^ ]+) rejected=([^ ]+) iterations=([^ ]+).*/\1 \2 \3 \4/' <<<"$line")
    if [ -z "$best" ] || smaller "$seconds" "$best"; then best=$seconds; fi
    counts=$run_counts
  done
  echo "$best $counts"
}

# ngspice's control deck for a deck: the run and its resource report.
ngspice_control() {  # $1 deck, $2 control deck
  { sed -E '/^\.[eE][nN][dD]$/d' "$1"; printf '.control\nrun\nrusage all\n.endc\n.end\n'; } >"$2"
}

# ngspice's own loading, parsing and analysis seconds for a deck (the best
# of the repeats), its accepted and rejected points and its transient Newton
# iterations.
ngspice_figures() {
  local deck=$1 control="$decks/ngspice.cir" best="" counts="" seconds run_counts
  ngspice_control "$deck" "$control"
  for ((r = 0; r < repeats; r++)); do
    read -r seconds run_counts < <(timeout "$limit" ngspice -b "$control" 2>&1 | awk -F= '
      /Netlist loading time|Subckt and Param expansion time|Netlist parsing time|Total analysis time/ { s += $2 }
      /Accepted timepoints/ { points = $2 + 0 }
      /Rejected timepoints/ { rejected = $2 + 0 }
      /Transient iterations =/ { iterations = $2 + 0 }
      END { printf "%.3f %d %d %d\n", s, points, rejected, iterations }')
    if [ -z "$best" ] || smaller "$seconds" "$best"; then best=$seconds; fi
    counts=$run_counts
  done
  echo "$best $counts"
}

# Whole-process figures of `quarvel @batch` for a deck: the best wall seconds
# of the repeats, the peak memory of that run in kilobytes, the Newton
# iterations of the batch log and "ok" or "failed".
quarvel_process() {
  local deck=$1 name seconds memory best="" best_memory=0 iterations=0 outcome=ok
  name=bench_$(basename "$deck" .cir)
  cp "$deck" "$data/$name.ckt"
  echo "$name.ckt /T" >"$data/$name.bat"
  for ((r = 0; r < repeats; r++)); do
    # Each repeat writes its log and output file anew, as a first run does:
    # truncating the files of the repeat just before would wait for the
    # disk to write them out.
    rm -f "$data/$name.DOC" "$data/$name.TNO"
    /usr/bin/time -f '%e %M' -o "$decks/time.txt" timeout "$limit" "$quarvel" "@$name.bat" >/dev/null 2>&1 || true
    read -r seconds memory < <(tail -n 1 "$decks/time.txt")
    if [ -z "$best" ] || smaller "$seconds" "$best"; then best=$seconds best_memory=$memory; fi
    # The log shortens the circuit's name; its one figures line is the /T one.
    iterations=$(awk '$2 == "/T" { print $4 }' "$data/$name.DOC" 2>/dev/null)
    grep -q "Error" "$data/$name.DOC" 2>/dev/null && outcome=failed
    [ -n "$iterations" ] || { iterations=0; outcome=failed; }
  done
  echo "$best $best_memory $iterations $outcome"
}

# The same for `ngspice -b` on the deck with its resource report, whose
# total iterations count the operating point's with the transient's.
ngspice_process() {
  local deck=$1 control="$decks/ngspice_process.cir" seconds memory best="" best_memory=0 iterations=0 outcome
  ngspice_control "$deck" "$control"
  for ((r = 0; r < repeats; r++)); do
    /usr/bin/time -f '%e %M' -o "$decks/time.txt" timeout "$limit" ngspice -b "$control" >"$decks/ngspice.log" 2>&1 || true
    read -r seconds memory < <(tail -n 1 "$decks/time.txt")
    if [ -z "$best" ] || smaller "$seconds" "$best"; then best=$seconds best_memory=$memory; fi
    iterations=$(awk -F= '/^Total iterations =/ { print $2 + 0 }' "$decks/ngspice.log")
    outcome=ok
    grep -qE "aborted|Error" "$decks/ngspice.log" && outcome=failed
    [ -n "$iterations" ] || iterations=0
  done
  echo "$best $best_memory $iterations $outcome"
}

# Writes the deck of a kind and size and prints its path.
make_deck() {  # $1 kind, $2 size
  local stages=$2
  [ "$1" = bjt_ring ] && [ $((stages % 2)) -eq 0 ] && stages=$((stages + 1))
  local deck="$decks/${1}_$stages.cir"
  { "$1" "$stages"; echo ".end"; } >"$deck"
  echo "$deck"
}

deck_list=()
for kind in rc_ladder bjt_ring mos_chain; do
  for n in "${sizes[@]}"; do deck_list+=("$(make_deck "$kind" "$n")"); done
done
for kind in rtl_ring rtl_ring_plain rtl_ring_nodeset; do
  for n in "${ring_sizes[@]}"; do deck_list+=("$(make_deck "$kind" "$n")"); done
done

echo "In-process seconds, accepted points, rejected points and transient Newton iterations:"
printf '%-16s %5s %9s %9s %6s %7s %7s %6s %6s %6s %6s\n' deck N quarvel_s ngspice_s ratio \
  q_points n_points q_rej n_rej q_iter n_iter
for deck in "${deck_list[@]}"; do
  name=$(basename "$deck" .cir) kind=${name%_*} stages=${name##*_}
  read -r q_seconds q_points q_rejected q_iterations < <(quarvel_figures "$deck")
  read -r n_seconds n_points n_rejected n_iterations < <(ngspice_figures "$deck")
  ratio=$(awk -v q="$q_seconds" -v s="$n_seconds" 'BEGIN { if (q + 0 > 0 && s > 0) printf "%.2f", q / s; else print "-" }')
  printf '%-16s %5d %9s %9.3f %6s %7s %7d %6s %6d %6s %6d\n' "$kind" "$stages" "$q_seconds" "$n_seconds" \
    "$ratio" "$q_points" "$n_points" "$q_rejected" "$n_rejected" "$q_iterations" "$n_iterations"
done

echo
echo "Whole process: wall seconds, Newton iterations, microseconds per iteration, peak MB, outcome:"
printf '%-16s %5s %8s %8s %6s %7s %7s %7s %7s %6s %6s %-6s %-6s\n' deck N quarvel_s ngspice_s ratio \
  q_iter n_iter q_us/it n_us/it q_MB n_MB q_run n_run
for deck in "${deck_list[@]}"; do
  name=$(basename "$deck" .cir) kind=${name%_*} stages=${name##*_}
  read -r q_seconds q_memory q_iterations q_outcome < <(quarvel_process "$deck")
  read -r n_seconds n_memory n_iterations n_outcome < <(ngspice_process "$deck")
  awk -v kind="$kind" -v n="$stages" -v qs="$q_seconds" -v ns="$n_seconds" -v qi="$q_iterations" \
    -v ni="$n_iterations" -v qm="$q_memory" -v nm="$n_memory" -v qo="$q_outcome" -v no="$n_outcome" '
    function per(s, i) { return i > 0 ? sprintf("%.1f", 1e6 * s / i) : "-" }
    BEGIN {
      ratio = ns > 0 ? sprintf("%.2f", qs / ns) : "-"
      printf "%-16s %5d %8.2f %8.2f %6s %7d %7d %7s %7s %6.1f %6.1f %-6s %-6s\n", kind, n, qs, ns, ratio,
        qi, ni, per(qs, qi), per(ns, ni), qm / 1024, nm / 1024, qo, no
    }'
done
