#!/usr/bin/env bash
# Writes ngspice's measurements of examples/rc_step.ckt for the plot tests:
# rc_step_ngspice.txt, v(out) at 1, 2 and 3 ms ("time value" a line), and
# rc_step_rise_ngspice.txt, when v(out) first rises through 0.1 and 0.9
# ("name seconds" a line).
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
meas tran t10 when v(out)=0.1 rise=1
meas tran t90 when v(out)=0.9 rise=1
.endc
.end
END
} > "$deck"
ngspice -b "$deck" 2>/dev/null | awk -v values="$here/rc_step_ngspice.txt" -v rises="$here/rc_step_rise_ngspice.txt" '
  /^v[123] *=/ { split($1, n, "v"); printf "%dm %s\n", n[2], $3 > values }
  /^t[19]0 *=/ { printf "%s %s\n", $1, $3 > rises }'
