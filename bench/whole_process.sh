#!/usr/bin/env bash
# What a user waits for: the whole-process wall time of `quarvel @batch` (the
# release build of ./run, build/release) beside `ngspice -b deck.cir` on the
# same deck file with the same .PRINT lines. The two run in turn, A B A B,
# after one run of each that is not counted; each pair gives the ratio
# Quarvel/ngspice, and the table quotes the median of those ratios with its
# smallest and largest (the pair spread), the median seconds of each program,
# the larger peak memory of each (/usr/bin/time -f %M), whether every run
# completed, and the machine's load average before and after the deck.
# Pairing keeps the ratio meaningful when a shared machine's speed drifts:
# quote the ratio with its load, not the seconds.
#
# Decks (bench/ngspice_decks.sh): an RC ladder of 1000 sections (10 ns steps
# to 50 us), the RTL ring of 301 stages with .IC V(N0)=0, the same ring of
# 101 stages without .IC, a CMOS inverter chain (level 1) of 999 stages to
# 100 ns, and the RTL ring of 3001 stages with .IC. Each prints the voltage
# of its last node (the rings V(N0)). The ten lossy-line decks of
# bench/lossy_decks.sh (DECK "lossy" for all of them) give ngspice the same
# circuit with its LTRA lines.
#
# Usage: [PAIRS=n] [TIMEOUT=s] bench/whole_process.sh [DECK ...]
#   DECK one of rc_ladder_1000 rtl_ring_301 rtl_ring_plain_101 mos_chain_999
#   rtl_ring_3001, lossy or one of the lossy decks (default the five above); PAIRS at least 5 (default 5); a run is
#   stopped after TIMEOUT seconds (default 600). Run by hand; it never fails
#   on a figure.
#
# Last figures (29 December 2026, the release build on the shared 15-core
# machine under a load of 12 to 17 from other builds; medians of 5 pairs):
#   deck               pairs  ratio  r_min  r_max quarvel_s ngspice_s   q_MB   n_MB q_run  n_run  load
#   rc_ladder_1000         5   0.84   0.76   1.20      0.71      0.82   12.5   14.8 ok     ok     15.33-16.33
#   rtl_ring_301           5   1.58   1.33   2.63      1.25      0.79   12.8   14.8 ok     ok     16.33-16.69
#   rtl_ring_plain_101     5   1.00   0.80   1.04      0.25      0.25   10.0   13.3 ok     ok     16.69-16.69
#   mos_chain_999          5   0.82   0.79   1.07      4.58      5.30   21.9   18.3 ok     ok     16.69-13.57
#   rtl_ring_3001          5   1.19   0.91   1.22     14.59     12.53   48.4   33.2 ok     ok     13.57-12.01
# The ring without .IC now reaches its operating point without a rescue
# (before: every rescue, about 1 s against ngspice's 0.4).
# The lossy-line decks (30 December 2026, the Release build of build/optimised
# on the same machine under a load of 10 to 25; median wall seconds of 5
# pairs and the median of the pair ratios, whole process, ngspice printing
# its .PRINT table; "before" is the build before the convolution lists were
# made faster, with the same points, iterations and printed values):
#   deck          before  ratio   now  ratio  ngspice  points
#   rlc_matched     0.12   2.81  0.04   0.99     0.04    1020
#   rlc_open        0.40   3.03  0.13   1.00     0.13    2038
#   rlc_long        0.16   2.53  0.05   0.88     0.06    1292
#   rc_line         0.28   2.72  0.10   1.16     0.09    2032
#   lc_line         0.02   0.91  0.02   0.88     0.02    2032
#   rlc_cascade     1.41   3.15  0.40   0.92     0.43    2214
#   rlc_bus         0.45   7.35  0.07   1.17     0.06    1109
#   rlc_clock       3.21   3.15  0.96   0.86     1.11    5855
#   rlc_diode       0.14   2.47  0.05   0.95     0.05    1170
#   rc_tree         0.22   3.22  0.08   1.18     0.08    1032
# Their time goes to the convolution lists, remade at every time point over
# all the stored points (as ngspice's are), which makes a run's cost grow
# with the square of its points. Each response is now evaluated once a
# point instead of up to four times, the three RLC responses share their
# exponential and the Bessel functions theirs, the RC responses share their
# erfc, the cubes of the line integrals are products instead of powers, the
# convolutions of a line run in one pass, and lines of equal values share
# one set of lists. The LC line has no lists; its figures are noise. In
# process (deck_bench) the RLC line under a clock went from 3.2 s to 0.84 s.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/ensure_packages.sh
ensure_packages
source bench/ngspice_decks.sh
source bench/lossy_decks.sh

pairs=${PAIRS:-5}
[ "$pairs" -ge 5 ] || pairs=5
limit=${TIMEOUT:-600}
chosen=("$@")
[ ${#chosen[@]} -gt 0 ] || chosen=(rc_ladder_1000 rtl_ring_301 rtl_ring_plain_101 mos_chain_999 rtl_ring_3001)
[ "${chosen[*]}" != lossy ] || chosen=("${lossy_decks[@]}")

rc_ladder_1000() { rc_ladder_deck 1000 50u; echo ".PRINT TRAN V(n1000)"; }
rtl_ring_301() { rtl_ring_deck 301 ic; }
rtl_ring_plain_101() { rtl_ring_deck 101 plain; }
mos_chain_999() { mos_chain_deck 999 100n; echo ".PRINT TRAN V(s999)"; }
rtl_ring_3001() { rtl_ring_deck 3001 ic; }

build_release
decks="$release/decks"
mkdir -p "$decks"

# One timed run: prints "seconds kilobytes outcome". Quarvel reads the batch
# from its data folder, so the deck is copied there anew before each run
# (outside the time), with the log and output of the run before removed.
quarvel_run() {  # $1 deck
  local name
  name=bench_$(basename "$1" .cir)
  cp "$1" "$data/$name.ckt"
  echo "$name.ckt /T" >"$data/$name.bat"
  rm -f "$data/$name.DOC" "$data/$name.TNO"
  /usr/bin/time -f '%e %M' -o "$decks/time.txt" timeout "$limit" "$quarvel" "@$name.bat" >/dev/null 2>&1 || true
  local outcome=ok
  grep -q "Error" "$data/$name.DOC" 2>/dev/null && outcome=failed
  [ -s "$data/$name.DOC" ] || outcome=failed
  echo "$(tail -n 1 "$decks/time.txt") $outcome"
}

ngspice_run() {  # $1 deck
  local output="$decks/$(basename "$1" .cir).ngspice.out"
  /usr/bin/time -f '%e %M' -o "$decks/time.txt" timeout "$limit" ngspice -b "$1" >"$output" 2>&1 || true
  local outcome=ok
  grep -qE "aborted|Error|run simulation\(s\) aborted" "$output" && outcome=failed
  echo "$(tail -n 1 "$decks/time.txt") $outcome"
}

load() { cut -d ' ' -f 1 /proc/loadavg; }

printf '%-18s %5s %6s %6s %6s %9s %9s %6s %6s %-6s %-6s %s\n' deck pairs ratio r_min r_max quarvel_s ngspice_s \
  q_MB n_MB q_run n_run load
for kind in "${chosen[@]}"; do
  deck="$decks/$kind.cir"
  ndeck=$deck  # ngspice's form of the deck
  if [[ " ${lossy_decks[*]} " == *" $kind "* ]]; then
    ndeck="$decks/$kind.ngspice.cir"
    { "$kind" quarvel; echo ".end"; } >"$deck"
    { "$kind" ngspice; echo ".end"; } >"$ndeck"
  else
    { "$kind"; echo ".end"; } >"$deck"
  fi
  before=$(load)
  quarvel_run "$deck" >/dev/null
  ngspice_run "$ndeck" >/dev/null
  rows="$decks/$kind.pairs"
  : >"$rows"
  for ((p = 0; p < pairs; p++)); do
    echo "$(quarvel_run "$deck") $(ngspice_run "$ndeck")" >>"$rows"
  done
  # Rows: quarvel seconds, kB, outcome, ngspice seconds, kB, outcome.
  awk -v kind="$kind" -v load="$before-$(load)" '
    function median(v, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
      return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    {
      n++; q[n] = $1; s[n] = $4; r[n] = $4 > 0 ? $1 / $4 : 0
      if ($2 > qm) qm = $2
      if ($5 > nm) nm = $5
      if ($3 != "ok") qo = "failed"
      if ($6 != "ok") no = "failed"
    }
    END {
      for (i = 1; i <= n; i++) ratios[i] = r[i]
      rm = median(ratios, n)
      printf "%-18s %5d %6.2f %6.2f %6.2f %9.2f %9.2f %6.1f %6.1f %-6s %-6s %s\n", kind, n, rm, ratios[1], ratios[n],
        median(q, n), median(s, n), qm / 1024, nm / 1024, qo ? qo : "ok", no ? no : "ok", load
    }' "$rows"
done
