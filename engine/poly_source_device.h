#pragma once
// The record of a polynomial controlled source (E, F, G and H parts, linear
// or in the SPICE POLY form): the output pair, the controlling inputs and
// the coefficients p0, p1, ... of the polynomial in them.

#include <string>
#include <vector>

#include "engine/device_lists.h"
#include "expr/complex_value.h"

// One controlling input: a node pair (E, G) or a source's branch current (F, H).
struct PolyControlEntry {
  int NodePlus = 0;
  int NodeMinus = 0;
  std::string SourceName;  // F and H until resolved, upper case
  int BranchRow = 0;       // the controlling source's branch once resolved
  double Value = 0;        // the load's controlling value and partial derivative
  double Derivative = 0;
  double InitialValue = 0;  // the value the junction initialisation starts from
};

struct PolySourceRecord : PolySourceHead {
  int OutputPlus = 0;
  int OutputMinus = 0;
  double OutputValue = 0;            // of the last evaluation
  std::vector<double> Coefficients;  // p0, p1, ...
  int Dimension = 1;
  std::vector<PolyControlEntry> Controls;  // one per dimension
  int Scope = 1;
  // Kept by the load.
  double Power = 0;
  ComplexValue AcCurrent;  // the output current of a G or F source in the last AC solution
  int Limited = 0;
  std::vector<int> Exponents;  // scratch of the evaluation, sized by the set-up
};
