#pragma once
// The DSP operations of the waveform functions on whole arrays of N complex
// samples: transforms, spectra, correlations, harmonics and distortion. The
// operation codes are the functions' opcodes (FFT, HARM, CMUL, ..., and the
// waveform-domain forms of RE, IM, MAG, PH, SUM, DEL, RMS and AVG).

#include <vector>

struct DspArray {
  std::vector<double> re, im;

  explicit DspArray(int n = 0) : re(static_cast<std::size_t>(n)), im(static_cast<std::size_t>(n)) {}
  int Size() const { return static_cast<int>(re.size()); }
};

// The sampling of one transform: N, the step between the input samples (time
// in a transient run, frequency in AC) and the step between the outputs.
struct DspSampling {
  int n = 0;
  double inputStep = 0;
  double outputStep = 0;
};

// Applies the operation of `code` to `first` (and `second` for the
// two-operand functions); the result is in `first`. Codes without an
// operation (PSD, SUM, DEL, AVG) leave the arrays as they are. 0 or 15002.
int ApplyDspOperation(const DspSampling& sampling, int code, DspArray& first, const DspArray& second);
