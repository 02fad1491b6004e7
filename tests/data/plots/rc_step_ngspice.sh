#!/usr/bin/env bash
# Writes rc_step_ngspice.txt: ngspice's v(out) of examples/rc_step.ckt at
# 1, 2 and 3 ms, one "time value" pair a line, for the plot tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deck=$(mktemp --suffix=.cir)
trap 'rm -f "$deck"' EXIT
{
  grep -v -i '^\.\(print\|plot\|end\)' "$here/../../../examples/rc_step.ckt"
  cat <<'END'
.control
run
meas tran v1 find v(out) at=1m
meas tran v2 find v(out) at=2m
meas tran v3 find v(out) at=3m
.endc
.end
END
} > "$deck"
ngspice -b "$deck" 2>/dev/null | awk '/^v[123] *=/ { split($1, n, "v"); printf "%dm %s\n", n[2], $3 }' > "$here/rc_step_ngspice.txt"
