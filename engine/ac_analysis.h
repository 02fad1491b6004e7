#pragma once
// The AC small-signal sweep: the operating point, then at each frequency
// (Linear, Log, List or Auto) one small-signal load into the complex matrix
// and a solve; with noise the right-hand side is a unit current at the noise
// output and the noise sources are built at every frequency.

#include <string>
#include <vector>

class RunHost;

enum AcLimitText : int {
  kAcRange = 0,  // "Fmax[,Fmin]", or the list of frequencies
  kAcPoints = 1,
  kAcTemperature = 2,
  kAcMaxChange = 3,
  kAcNoiseInput = 4,
  kAcNoiseOutput = 5,
};

struct CAcRun {
  std::string texts[6] = {"1E8,1Meg", "51", "27", "5", "NONE", "2"};
  std::vector<double> list;
  int listIndex = 0;
};

struct AcRunValues {
  double Fmax = 0, Fmin = 0, FrequencyTolerance = 0;
  int AcSweepMethod = 0;  // the 0x3000 bits of the option word
  int AcPointCount = 0;
  double AcStepFactor = 0;
  double AcAutoStep = 0;
  double AcMaxChange = 0;
  int AutoRejections = 0, AutoPointCounter = -2;
  double PreviousX = 0, PreviousY = 0, PreviousAngle = 0;
  double AcAcceptedFrequency = 0;  // the frequency and omega are the engine's
  int NoiseInput[2] = {0, 0};
  double InputSourceMagnitude = 1;  // the noise input source's AC magnitude
  // The excitation of the sources at the present frequency, kept while a
  // noise run solves for the unit current at its output instead.
  std::vector<double> NoiseExcitation;
  double FilterCornerFrequencies[2] = {0, 0};
  // An expression of the run reads the AC currents the device records keep:
  // every solution is followed by the devices' current pass.
  int AcDeviceCurrentsNeeded = 0;
  // What the stored operating point was computed for.
  double OperatingPointTemperature = 0;
  int OperatingPointNoise = 0;
  int OperatingPointNoiseInput[2] = {0, 0};
};
inline AcRunValues AcRun;

// A noise input source as the host finds it.
struct NoiseInputSource {
  int node1 = 0, node2 = 0;
  int branchRow = 0;     // voltage sources: the row of their branch current
  double magnitude = 1;  // its AC magnitude (1 for the sources without one)
};

// The variable-class bits of a noise function and the classes that may be
// plotted with one.
inline constexpr unsigned kNoiseClass = 0x8000;

void NextAcFrequency(CAcRun& run);
bool MoreAcFrequencies(const CAcRun& run);

// The whole run. 0, 15055 after a reported error, 15056 stopped by Esc.
int RunAcAnalysis(CAcRun& run, RunHost& host);

// The gain from the noise input to the output at the present frequency: the
// sum over the unknowns of the magnitudes of excitation times adjoint
// response, over the input source's magnitude (1 when that is 0).
double NoiseInputGain();
