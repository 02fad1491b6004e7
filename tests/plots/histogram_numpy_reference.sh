#!/bin/sh
# NumPy and Python's statistics module as the outside reference of the Monte
# Carlo histogram: 1000 values on multiples of 2^-10 in 0 ... 16, both ends
# present, in k = 2, 3, 5, 9, 17, 33, 65, 129 intervals. A fresh window shows
# the range 0 ... 16 with interval width w = 16 / (k - 1) and the last
# interval starting at 16, so its counts must equal
# numpy.histogram(values, bins=k, range=(0, 16 + w)) exactly (every interval
# start is a binary fraction, so a value on a start counts in the interval it
# starts); Low, Mean, High and Sigma must equal min, statistics.fmean, max and
# statistics.pstdev within 1e-12 relative.
# Usage: histogram_numpy_reference.sh <histogram_reference_tool> <work folder>
set -eu
tool=$1
work=$2
# Debian's interpreter, which python3-numpy serves.
python=/usr/bin/python3
mkdir -p "$work"
"$python" - "$tool" "$work/histogram_values.txt" <<'PY'
import random
import statistics
import subprocess
import sys

import numpy

tool, values_path = sys.argv[1], sys.argv[2]
generator = random.Random(56)
values = [0.0, 16.0] + [generator.randint(0, 16 * 1024) / 1024 for _ in range(998)]
generator.shuffle(values)
with open(values_path, "w") as out:
    out.write("".join(f"{v!r}\n" for v in values))

intervals = [2, 3, 5, 9, 17, 33, 65, 129]
lines = subprocess.run([tool, values_path] + [str(k) for k in intervals], check=True, capture_output=True,
                       text=True).stdout.splitlines()
failures = []
counted = {}
for line in lines:
    fields = line.split()
    if fields[0] == "counts":
        counted[int(fields[1])] = [int(c) for c in fields[2:]]
    elif fields[0] == "statistics":
        ours = [float(f) for f in fields[1:]]
for k in intervals:
    w = 16 / (k - 1)
    expected = numpy.histogram(values, bins=k, range=(0, 16 + w))[0].tolist()
    if counted.get(k) != expected:
        failures.append(f"k={k}: counts {counted.get(k)}, numpy {expected}")
reference = [min(values), statistics.fmean(values), max(values), statistics.pstdev(values)]
for name, got, want in zip(["Low", "Mean", "High", "Sigma"], ours, reference):
    if abs(got - want) > 1e-12 * abs(want):
        failures.append(f"{name}: {got!r}, reference {want!r}")
for failure in failures:
    print(failure)
if failures:
    sys.exit(1)
print(f"{len(intervals)} interval counts and the four statistics agree with numpy and statistics")
PY
