#pragma once
// Laplace sources (a gain in S) and Laplace table sources (a gain by
// frequency): linear controlled sources with their gain at almost zero
// frequency in operating points and DC sweeps; in a transient run the
// convolution of the input history with an impulse response computed once
// per run by an inverse FFT of the gain; in AC the complex gain.

#include <complex>

#include "engine/behavioural_devices.h"

int SetupLaplaceSources();
int SetupLaplaceTableSources();
// 0, 15002, or the evaluator's status of a gain that cannot be evaluated.
int LoadLaplaceSources();
int LoadLaplaceTableSources();

// The impulse responses of every source of the family for the run's
// sampling (TransientRun.FftPointCount points, Engine.FftTimeStep apart).
int ComputeLaplaceImpulseResponses();
int ComputeLaplaceTableImpulseResponses();
// Frees the responses and histories of both families; the next transient
// load builds them again.
void FreeFrequencySourceBuffers();
// With keep 0 every source's operating-point input and output become 0.
void ResetFrequencySourceHistories(int keep);

// The gain of a Laplace source at S = sigma + j 2 pi f, the analysis
// frequency and damping restored after. 0 or the evaluator's status.
int LaplaceGain(LaplaceSourceRecord& source, double frequency, double sigma, std::complex<double>& gain);
// The gain of a table between rows j-1 and j at the frequency, by its
// magnitude and phase formats.
std::complex<double> LaplaceTableValue(const LaplaceTableRecord& source, int row, double frequency);
// A column of the table interpolated linearly in log frequency between rows
// j-1 and j (extrapolated beyond them); the phase column unwrapped first.
double InterpolateLaplaceTable(const LaplaceTableRecord& source, int row, int column, double frequency);
// The first row at or above the frequency, at least 1 and at most the last.
int LaplaceTableRow(const LaplaceTableRecord& source, double frequency);

// The AC rows: the complex gain at the analysis frequency; mode 1 keeps the
// output current of the current-output types. 0 or a status.
int LoadLaplaceSourcesAc(int mode);
int LoadLaplaceTablesAc(int mode);
