; The example batch: each line names a circuit and the analyses to run,
; /T transient, /A AC, /D DC.
rc_step.ckt /T
rc_filter.ckt /A
diode_temp.ckt /D
divider.cir /T
