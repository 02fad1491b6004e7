#pragma once
// The waveform pass of a DSP curve after its run: the expression evaluated on
// whole arrays. Its run-value tokens read the recorded operands resampled at
// the transform's points; the tokens before the first waveform function are
// evaluated point by point, the function is applied to the arrays of its
// operands, and its result takes the place of those tokens, until no
// waveform function is left and the rest gives one array.

#include <vector>

#include "analysis/dsp_operands.h"
#include "analysis/dsp_operations.h"
#include "expr/compiled_expression.h"

// `result` gets N samples. 0, an evaluation status or 15002.
int EvaluateWaveformPass(const CompiledExpression& expression, const DspOperands& operands,
                         const std::vector<double>& positions, const DspSampling& sampling, DspArray& result);

// What a curve shows of a sample: its magnitude when the imaginary part is
// not 0, else its real part.
double DspSampleValue(const DspArray& array, int k);
