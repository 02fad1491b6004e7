# Shared by the benchmarks that set Quarvel beside Debian's ngspice (sourced,
# not run): the release build of ./run with the deck bench beside it, and the
# RTL ring oscillator deck. Needs the working folder at the checkout's root.

# Builds and installs the release program with BUILD_JOBS parallel jobs
# (default 4, the machine is shared); sets release, bench, quarvel and data
# (the program's data folder, where batch files and circuits live).
build_release() {
  release=build/release
  cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARVEL_TESTS=OFF -DQUARVEL_BENCH=ON \
    -DCMAKE_INSTALL_PREFIX="$PWD/$release" >/dev/null
  cmake --build "$release" -j "${BUILD_JOBS:-4}" >/dev/null
  cmake --install "$release" >/dev/null
  bench="$release/bench/deck_bench"
  quarvel="$release/bin/quarvel"
  data="$release/bin/data"
  mkdir -p "$data"
}

# The RTL ring (a 10k base resistor, an NPN with a 100 ohm base resistance
# and its junction capacitances, a 1k collector resistor and 10p per stage);
# $2 is its form: ic (.IC V(N0)=0), plain (no .IC) or nodeset (.IC and node
# sets alternating high and low collectors after N0).
rtl_ring_deck() {  # $1 stages, $2 form
  echo "RTL ring oscillator $1 stages"
  echo ".MODEL QN NPN(BF=80 RB=100 CJE=3P CJC=2P TF=0.3N TR=6N VAF=50 IS=1E-16)"
  echo "VCC VCC 0 5"
  for ((i = 0; i < $1; i++)); do
    local next=$(((i + 1) % $1))
    echo "RB$i N$i B$i 10K"
    echo "Q$i N$next B$i 0 QN"
    echo "RC$i VCC N$next 1K"
    echo "C$i N$next 0 10P"
  done
  [ "$2" = plain ] || echo ".IC V(N0)=0"
  if [ "$2" = nodeset ]; then
    for ((i = 1; i < $1; i++)); do
      if ((i % 2)); then echo ".NODESET V(N$i)=4.6"; else echo ".NODESET V(N$i)=0.1"; fi
    done
  fi
  echo ".TRAN 1N 2U 0 1N"
  echo ".PRINT TRAN V(N0)"
}
