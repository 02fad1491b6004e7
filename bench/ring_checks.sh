#!/usr/bin/env bash
# Checks the RTL ring oscillator with .IC V(N0)=0 (bench/ngspice_decks.sh) at
# large sizes against Debian's ngspice, two figures a size:
#
# 1. How far Quarvel's V(N0) lies from ngspice's at the 100 times 10 ns,
#    20 ns, ..., 1 us, as a fraction of the ring's swing (its high collector
#    minus its low one at the operating point, 4.548 V): against ngspice at
#    RELTOL=1E-5, which lies within 2e-4 of the swing of the waveform
#    converged in time (ngspice at RELTOL=1E-6 with steps of at most 0.05 ns),
#    and, for comparison, against ngspice at its default tolerances, which is
#    itself 3.6e-3 off that waveform on the first edge. Both simulators run
#    the deck as it is (.TRAN 1N 2U) at Quarvel's default tolerances.
# 2. The same ring with a second ideal source of 4 V across the 5 V supply, a
#    deck without an operating point: the whole-process wall seconds of
#    `quarvel @batch` until it reports the failure, and the message it logs.
#
# Usage: [TIMEOUT=s] bench/ring_checks.sh [STAGES ...]   (default 501 1001 3001;
#   run by hand; it never fails on a figure)
#
# Last figures (28 December 2026, the release build on a shared machine
# under load; deviations as fractions of the swing, the time of the worst
# one in seconds; fail_s the whole-process wall seconds):
#   stages  dev_tight       at_s dev_default       at_s    fail_s  message
#   501      6.59e-05      1e-08   3.56e-03      2e-08      1.00  Inductor/voltage source loop found.
#   1001     2.41e-04      1e-08   3.57e-03      2e-08      0.07  Inductor/voltage source loop found.
#   3001     3.35e-04      1e-08   3.58e-03      2e-08      0.13  Inductor/voltage source loop found.
# The conflicting pair is found by the netlist check before any analysis
# (the 1.00 s of the first row is a cold start). A deck without a solution
# that the check cannot see, the same ring with G1 0 X VALUE = {V(X)*V(X)+1}
# and RX X 0 1K (no real root), goes through every rescue and both retries
# with relaxed options before "Failed to converge": about 13000 iterations,
# 2.2 s in process at 501 stages, 4.1 s at 1001 and 17 s at 3001.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/ensure_packages.sh
ensure_packages
source bench/ngspice_decks.sh

limit=${TIMEOUT:-600}
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(501 1001 3001)

build_release
decks="$release/decks"
mkdir -p "$decks"

# ngspice's V(N0), V(N1) and V(N2) of a deck at its accepted points, as rows
# "time v0 v1 v2"; $3 is an .OPTIONS line or empty.
ngspice_waveform() {  # $1 deck, $2 output, $3 options
  local control="$decks/ring_ngspice.cir" raw="$decks/ring_ngspice.out"
  { sed -E '/^\.[eE][nN][dD]$/d' "$1"; echo "$3"
    printf '.control\nset wr_singlescale\nset numdgt=12\nrun\nwrdata %s v(n0) v(n1) v(n2)\n.endc\n.end\n' "$raw"
  } >"$control"
  timeout "$limit" ngspice -b "$control" >/dev/null 2>&1 || true
  awk '{ print $1, $2, $3, $4 }' "$raw" >"$2"
  rm -f "$control" "$raw"
}

# The worst distance of Quarvel's V(N0) from the reference's at the 100
# times, as a fraction of the swing, and the time of it; both waveforms are
# linear between their points.
worst_deviation() {  # $1 Quarvel's "time v" rows, $2 reference rows
  awk '
    function at(n, tt, vv, x,   i, f) {
      for (i = 2; i < n && tt[i] < x; i++) {}
      f = tt[i] > tt[i - 1] ? (x - tt[i - 1]) / (tt[i] - tt[i - 1]) : 0
      return vv[i - 1] + f * (vv[i] - vv[i - 1])
    }
    FNR == NR { qt[++q] = $1; qv[q] = $2; next }
    { rt[++r] = $1; rv[r] = $2; if (r == 1) swing = $3 - $4 }
    END {
      if (q < 2 || r < 2) { print "- -"; exit }
      for (k = 1; k <= 100; k++) {
        x = k * 1e-8
        d = at(q, qt, qv, x) - at(r, rt, rv, x)
        if (d < 0) d = -d
        if (d > worst) { worst = d; when = x }
      }
      printf "%.2e %g\n", worst / swing, when
    }' "$1" "$2"
}

# The ring deck with the conflicting source, as a batch of the program.
conflicting_deck() {  # $1 stages; prints the batch name
  local name=bench_ring_conflict_$1
  { rtl_ring_deck "$1" ic | sed '/^VCC /a VBAD VCC 0 4'; echo ".end"; } >"$data/$name.ckt"
  echo "$name.ckt /T" >"$data/$name.bat"
  echo "$name"
}

printf '%-6s %10s %10s %10s %10s %9s  %s\n' stages dev_tight at_s dev_default at_s fail_s message
for n in "${sizes[@]}"; do
  deck="$decks/rtl_ring_$n.cir"
  { rtl_ring_deck "$n" ic; echo ".end"; } >"$deck"
  quarvel_rows="$decks/ring_quarvel_$n.txt"
  timeout "$limit" "$bench" "$deck" 1 N0 2>/dev/null | tail -n +2 >"$quarvel_rows" || true
  ngspice_waveform "$deck" "$decks/ring_tight_$n.txt" ".OPTIONS RELTOL=1E-5"
  ngspice_waveform "$deck" "$decks/ring_default_$n.txt" ""
  read -r tight tight_at < <(worst_deviation "$quarvel_rows" "$decks/ring_tight_$n.txt")
  read -r plain plain_at < <(worst_deviation "$quarvel_rows" "$decks/ring_default_$n.txt")

  name=$(conflicting_deck "$n")
  rm -f "$data/$name.DOC" "$data/$name.TNO"
  /usr/bin/time -f '%e' -o "$decks/time.txt" timeout "$limit" "$quarvel" "@$name.bat" >/dev/null 2>&1 || true
  seconds=$(tail -n 1 "$decks/time.txt")
  # The log's error line names the circuit; the message is the line after it.
  message=$(grep -A 1 -m 1 "Error" "$data/$name.DOC" 2>/dev/null | tail -n 1 | tr -s ' \t' ' ' || true)
  printf '%-6d %10s %10s %10s %10s %9s  %s\n' "$n" "$tight" "$tight_at" "$plain" "$plain_at" "$seconds" \
    "${message:-no message}"
done
