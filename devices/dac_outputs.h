#pragma once
// The analog outputs of the D/A converters: one voltage source per converter
// between its output and ground nodes, whose value is the converter's code
// times the reference's half least-significant bit, ramping linearly from the
// previous code's value over the converter's switching time.

// One output source per converter of the digital set-up, in its order.
void AddDacOutputs();
// Reserves each output's branch. 0, or 15002.
int SetupDacOutputs();
// Takes the input codes as the present codes while an operating point is
// computed, then stamps every output. 0.
int LoadDacOutputs();
// Ties every output's branch in the AC system (no AC value). 0, or 15002.
int LoadDacOutputsAc();
