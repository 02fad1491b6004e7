# Shared by the benchmarks that set Quarvel beside Debian's ngspice (sourced,
# not run): the release build of ./run with the deck bench beside it, the RC
# ladder, the MOS level-1 inverter chain and the RTL ring oscillator decks. Needs the working folder at the checkout's root.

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

# An RC ladder driven by a pulse, printing nothing; $2 is the stop time.
rc_ladder_deck() {  # $1 sections, $2 stop time
  echo "RC ladder of $1 sections"
  echo "V1 n0 0 PULSE(0 1 0 1n 1n 5u 10u)"
  for ((i = 1; i <= $1; i++)); do
    echo "R$i n$((i - 1)) n$i 100"
    echo "C$i n$i 0 10p"
  done
  echo ".TRAN 10n $2 0 10n"
}

# A chain of CMOS inverters (level 1) driven by a pulse, printing nothing;
# $2 is the stop time.
mos_chain_deck() {  # $1 stages, $2 stop time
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
  echo ".TRAN 0.1n $2 0 0.1n"
}
