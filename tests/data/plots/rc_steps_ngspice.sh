#!/usr/bin/env bash
# Writes ngspice's figures of the RC step (V1 pulse 0 to 1 V, R1 1k, C1 1u)
# with its parts stepped, for the 3D and performance plot tests:
# rc_stepped_3d_ngspice.txt, v(2) of R1 = 1k, 2k, 3k (tran 10u 5m) at the 21
# times 0, 0.25m ... 5m, interpolated linearly in ngspice's own points ("ohms
# seconds volts" a line); and rc_steps_rise_ngspice.txt, the 10-90 % rise
# time of R1 = 1k, 2k, 3k by C1 = 1u, 2u (tran 10u 20m; "ohms farads
# seconds" a line).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/rc.cir" <<'END'
RC step
V1 1 0 PULSE(0 1 0 1n 1n 1 2)
R1 1 2 1k
C1 2 0 1u
.control
foreach r 1k 2k 3k
  alter R1 = $r
  tran 10u 5m
  wrdata rc_$r v(2)
end
foreach c 1u 2u
  alter C1 = $c
  foreach r 1k 2k 3k
    alter R1 = $r
    tran 10u 20m
    echo rise $r $c
    meas tran tr TRIG v(2) VAL=0.1 RISE=1 TARG v(2) VAL=0.9 RISE=1
  end
end
.endc
.end
END
# ngspice's batch mode may end with a status other than 0 after its runs.
(cd "$work" && ngspice -b rc.cir > log.txt 2>/dev/null) || true
awk '
  function value(text) { sub(/k$/, "e3", text); sub(/u$/, "e-6", text); return text + 0 }
  /^rise / { r = value($2); c = value($3) }
  /^tr *=/ { printf "%g %g %s\n", r, c, $3 }' "$work/log.txt" > "$here/rc_steps_rise_ngspice.txt"
: > "$here/rc_stepped_3d_ngspice.txt"
for r in 1k 2k 3k; do
  awk -v ohms="${r%k}000" '
    { t[n] = $1; v[n] = $2; n++ }
    END {
      k = 0
      for (j = 0; j <= 20; j++) {
        x = 5e-3 * j / 20
        while (k + 1 < n - 1 && t[k + 1] < x) k++
        y = t[k + 1] == t[k] ? v[k] : v[k] + (v[k + 1] - v[k]) * (x - t[k]) / (t[k + 1] - t[k])
        printf "%s %.6g %.9f\n", ohms, x, y
      }
    }' "$work/rc_$r" >> "$here/rc_stepped_3d_ngspice.txt"
done
