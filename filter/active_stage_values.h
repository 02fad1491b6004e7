#pragma once
// The resistors and capacitors of each active stage circuit, per filter type
// and topology, in normalised units (resistance in R0, capacitance in
// 1/(R0·ω0)); the design denormalises them afterwards.

#include "filter/filter_design.h"

namespace filter {

// What a stage's formulas read.
struct StageInput {
  int s = 0;            // stage number
  double a1 = 0, a0 = 0;
  double z = 0;         // zero², normalised
  double sigma = 0, omega = 0;  // the stage's prototype pole
  double g = 1;         // the stage's table gain
  double k = 0;         // band-pass and notch numerator constant
  double q0 = 1;        // the stage's table Q
  double overallGain = 1;
  int order = 0;
  bool hasZeros = false;
  bool singleOdd = false;  // the single last stage of an odd band order
};

// What a stage realises: the factor multiplied into the design's realised
// gain, and the gain factor the transformed texts write for it.
struct StageResult {
  int status = 0;
  double realised = 1;
  double textGain = 1;
};

StageResult LowPassStageValues(FilterDesign& design, int topology, const StageInput& in);
StageResult HighPassStageValues(FilterDesign& design, int topology, const StageInput& in);
StageResult BandPassStageValues(FilterDesign& design, int topology, const StageInput& in);
StageResult NotchStageValues(FilterDesign& design, int topology, const StageInput& in);
// Delay stages work in ohms and farads; w0 and q of the all-pass section.
void DelayStageValues(FilterDesign& design, int topology, const StageInput& in, double w0, double q);

// 13636 when a KHN stage asks for an overall gain below 0.5.
int CheckKhnGain(int topology, double gain);
int CheckOpenInterval(double v);
int CheckPositive(double v);

// |(U² + z)/(U² + a1·U + a0)| at U = 2πj·frequency.
double SectionMagnitude(double frequency, double z, double a1, double a0);
// The magnitude of the Sallen-Key stage with zeros (stage s's values) at the
// normalised frequency.
double StageResponseMagnitude(const FilterDesign& design, double frequency, int s);

}  // namespace filter
