#pragma once
// The program variables that expression names read: the run values the engine
// keeps (time, frequency, temperature, ...) and the analysis limits. Compiled
// expressions hold pointers to these fields, so they never move.

struct RunVariables {
  double analysis = 0;        // ANALYSIS: the current analysis kind
  double dcInput1 = 0;        // DCINPUT1: the first swept DC variable
  double tmin = 0, tmax = 0;  // TMIN, TMAX: the transient limits
  double fmin = 0, fmax = 0;  // FMIN, FMAX: the AC limits
  double gmin = 1e-12;        // GMIN
  double timeStep = 0;        // DT
  double thermalVoltage = 0.025864186384551461;  // VT at 27 degrees
  double temperature = 27;    // TEMP, degrees Celsius
  double time = 0;            // T, TIME
  double frequency = 0;       // F
  double powerGenerated = 0, powerDissipated = 0, powerStored = 0;  // PGT, PDT, PST
  double dcStart = 0, dcEnd = 0;  // the DC sweep's start and end values

  // The AC run's frequency history: the previous frequency point, the one
  // before it, and the AC point counter (0 at the first frequency).
  double previousFrequency = 0;
  double frequencyBeforePrevious = 0;
  int acPointIndex = 0;

  // The real part of S in transient analysis (the Laplace damping value).
  double laplaceDamping = 0;
};

extern RunVariables gRunVariables;
