# Ten lossy-line transient decks, each in two forms that describe the same
# circuit: Quarvel's (T parts with a length and R, L, G, C) and ngspice's (O
# parts with an LTRA model). Sourced, not run. Every deck function takes the
# form (quarvel or ngspice) and prints the deck without its .end; each prints
# the voltage of its far ends with .PRINT TRAN.
lossy_decks=(rlc_matched rlc_open rlc_long rc_line lc_line rlc_cascade rlc_bus rlc_clock rlc_diode rc_tree)

# One line: form, name, port nodes, the per-length values ("R=5 L=250n
# C=100p") and the length. ngspice takes the length into a model of the
# line's own.
lossy_line() {  # $1 form, $2 name, $3-$6 nodes, $7 values, $8 length
  if [ "$1" = quarvel ]; then
    echo "T$2 $3 $4 $5 $6 LEN=$8 $7"
  else
    echo "O$2 $3 $4 $5 $6 M$2"
    echo ".model M$2 ltra $7 LEN=$8"
  fi
}

# Several lines of one model: form, model name, values, length, then the
# lines as "name p1 n1 p2 n2" words.
lossy_lines_of_model() {  # $1 form, $2 model, $3 values, $4 length, $5... lines
  local form=$1 model=$2 values=$3 len=$4
  shift 4
  for line in "$@"; do
    read -r name p1 n1 p2 n2 <<<"$line"
    if [ "$form" = quarvel ]; then echo "T$name $p1 $n1 $p2 $n2 $model LEN=$len"; else echo "O$name $p1 $n1 $p2 $n2 $model"; fi
  done
  if [ "$form" = quarvel ]; then echo ".MODEL $model TRN($values)"; else echo ".model $model ltra $values LEN=$len"; fi
}

lossy_step_drive() {  # $1 source resistance
  echo "V1 1 0 PULSE(0 1 1n 0.1n 0.1n 20n 100n)"
  echo "R1 1 2 $1"
}

rlc_matched() {
  echo "RLC line, matched ends"
  lossy_step_drive 50
  lossy_line "$1" 1 2 0 3 0 "R=5 L=250n C=100p" 1
  echo "R2 3 0 50"
  echo ".TRAN 0.1n 100n 0 0.1n"
  echo ".PRINT TRAN V(3)"
}

rlc_open() {
  echo "RLC line, nearly open far end"
  lossy_step_drive 50
  lossy_line "$1" 1 2 0 3 0 "R=5 L=250n C=100p" 1
  echo "R2 3 0 10k"
  echo ".TRAN 0.1n 200n 0 0.1n"
  echo ".PRINT TRAN V(2) V(3)"
}

rlc_long() {
  echo "Long RLC line of 50 ns delay"
  lossy_step_drive 50
  lossy_line "$1" 1 2 0 3 0 "R=0.5 L=250n C=100p" 10
  echo "R2 3 0 100"
  echo ".TRAN 1n 1u 0 1n"
  echo ".PRINT TRAN V(3)"
}

rc_line() {
  echo "RC line"
  lossy_step_drive 50
  lossy_line "$1" 1 2 0 3 0 "R=100 C=100p" 1
  echo "R2 3 0 1k"
  echo ".TRAN 0.1n 200n 0 0.1n"
  echo ".PRINT TRAN V(3)"
}

lc_line() {
  echo "LC line, mismatched"
  lossy_step_drive 50
  lossy_line "$1" 1 2 0 3 0 "L=250n C=100p" 1
  echo "R2 3 0 200"
  echo ".TRAN 0.1n 200n 0 0.1n"
  echo ".PRINT TRAN V(3)"
}

rlc_cascade() {
  echo "Three RLC lines in cascade"
  lossy_step_drive 50
  lossy_line "$1" 1 2 0 3 0 "R=5 L=250n C=100p" 1
  echo "R3 3 4 10"
  lossy_line "$1" 2 4 0 5 0 "R=2 L=300n C=80p" 2
  echo "R4 5 6 10"
  lossy_line "$1" 3 6 0 7 0 "R=10 L=200n C=120p" 0.5
  echo "R2 7 0 75"
  echo ".TRAN 0.1n 200n 0 0.1n"
  echo ".PRINT TRAN V(3) V(5) V(7)"
}

rlc_bus() {
  echo "Four RLC lines of one model from one driver"
  lossy_step_drive 20
  lossy_lines_of_model "$1" LBUS "R=5 L=250n C=100p" 1 "1 2 0 3 0" "2 2 0 4 0" "3 2 0 5 0" "4 2 0 6 0"
  echo "R3 3 0 25"
  echo "R4 4 0 50"
  echo "R5 5 0 100"
  echo "R6 6 0 1k"
  echo ".TRAN 0.1n 100n 0 0.1n"
  echo ".PRINT TRAN V(3) V(4) V(5) V(6)"
}

rlc_clock() {
  echo "RLC line under a clock"
  echo "V1 1 0 PULSE(0 1 1n 0.5n 0.5n 4n 10n)"
  echo "R1 1 2 50"
  lossy_line "$1" 1 2 0 3 0 "R=5 L=250n C=100p" 0.5
  echo "R2 3 0 100"
  echo "C2 3 0 5p"
  echo ".TRAN 0.1n 500n 0 0.1n"
  echo ".PRINT TRAN V(3)"
}

rlc_diode() {
  echo "RLC line into a diode clamp"
  echo "V1 1 0 PULSE(0 5 1n 0.2n 0.2n 20n 100n)"
  echo "R1 1 2 25"
  lossy_line "$1" 1 2 0 3 0 "R=5 L=250n C=100p" 1
  echo "D1 3 4 DCLAMP"
  echo "V4 4 0 DC 3.3"
  echo "D2 0 3 DCLAMP"
  echo "R2 3 0 1k"
  echo ".MODEL DCLAMP D(IS=1e-14 CJO=2p)"
  echo ".TRAN 0.1n 100n 0 0.1n"
  echo ".PRINT TRAN V(3)"
}

rc_tree() {
  echo "RC interconnect tree"
  echo "V1 1 0 PULSE(0 1 0.1n 50p 50p 2n 5n)"
  echo "R1 1 2 100"
  lossy_line "$1" 1 2 0 3 0 "R=10k C=100p" 0.01
  lossy_line "$1" 2 3 0 4 0 "R=10k C=100p" 0.02
  lossy_line "$1" 3 3 0 5 0 "R=20k C=80p" 0.01
  echo "C4 4 0 20f"
  echo "C5 5 0 50f"
  echo ".TRAN 10p 10n 0 10p"
  echo ".PRINT TRAN V(4) V(5)"
}
