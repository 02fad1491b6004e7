#pragma once
// The variables of a DC sweep: what a name text of the analysis limits
// controls (a source's present value, a .define/.param value, the
// temperature or a model parameter), and writing the swept values there.

#include <string>
#include <vector>

class RunHost;

enum DcVariableKind : int { DcVarNone = 0, DcVarParam = 1, DcVarTemp = 2, DcVarModelParam = 3, DcVarSource = 4 };

// Sweep methods (the 0x3000 bits of an option word); the second variable's
// method 0 means no second variable.
enum SweepMethod : int { kSweepAuto = 0, kSweepLinear = 0x1000, kSweepLog = 0x2000, kSweepList = 0x3000 };

struct DcSweepVariable {
  int kind = DcVarNone;
  int method = kSweepAuto;
  std::string paramName;
  double* target = nullptr;
  double high = 0, low = 0;
  double step = 0;       // added (Linear, Auto) or multiplied (Log)
  double givenStep = 0;  // of the range text, or its default
  std::vector<double> list;
  int listCount = 0;  // the List values, else the point count
  int listIndex = 0;
  std::string modelName;
  int modelType = -1;   // of a model parameter
  int paramIndex = -1;  // in the model type's table
  double scratch = 0;  // the target of a PARAM variable
};

// The DC limit texts, as analysis control keeps them.
enum DcLimitText : int {
  kDcSecondRange = 0,
  kDcSecondName = 1,
  kDcFirstRange = 2,
  kDcFirstName = 3,
  kDcPoints = 4,
  kDcTemperature = 5,
  kDcMaxChange = 6,
};

struct CDcRun {
  DcSweepVariable var[2];
  int tempSwept = 0;
  int reprepare = 0;
  std::string texts[7];
  int firstPoint = 1;
};

// The present values of the first and second variable.
inline double DcSweepValue[2] = {1.0, 1.0};

// Resolves the name text (3 for the first variable, 1 for the second) into
// the variable's kind and target; null after an error, which is reported on
// the name text when report is set (13582, 13583, 13584, 13530; the run then
// ends).
double* ParseDcSweepVariable(CDcRun& run, RunHost& host, int nameTextIndex, int report);

// Writes the present sweep values into their targets; a PARAM, TEMP or model
// parameter sweep prepares the circuit again through the host, which puts a
// model parameter into its models. 0 or a failure.
int ApplyDcSweepValues(CDcRun& run, RunHost& host);
