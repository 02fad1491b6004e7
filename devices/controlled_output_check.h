#pragma once
// The convergence test the behavioural controlled sources share: a new
// output (or input) against the one of the previous iteration, with the
// current tolerance for current-output types and the voltage tolerance
// otherwise.

// Type 0 or 1 (current output) or the current-output function source
// compares with ABSTOL, every other type with VNTOL. A change beyond
// RELTOL x the larger magnitude plus that tolerance raises the engine's
// non-convergence count and gives 1. The new value is stored.
int CheckControlledOutput(int type, double& previous, double value);
// The output test, then the same test on the input; 1 when either failed.
int CheckControlledSource(int type, double& previousOutput, double output, double input, double& previousInput);
