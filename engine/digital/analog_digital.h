#pragma once
// The analog/digital interface devices: AtoD interfaces (O devices, DOUTPUT
// models) map a voltage to a state through voltage windows, DtoA interfaces
// (N devices, DINPUT models) map a state to two resistances that move over
// the state's switching time, ADCs convert on a rising convert pin and DACs
// keep the code their analog source follows.
//
// Entry points: the load pass calls CheckAtodCrossings, RunAdcConversions and
// LoadDtoaResistances; the transient loop calls StartDtoaTransitions at each
// time point, UpdateAtods, RunAdcConversions and UpdateDacs at an accepted
// point and RestoreDacsAt after a rejected step; the run start calls the
// Reset functions.

#include <string>
#include <vector>

class CircuitObject;
struct ResistorRecord;

struct AtodState {
  char name = 0;  // a state letter
  double vlo = 0, vhi = 0;
};

struct DtoaState {
  char name = 0;
  double tsw = 0, rlo = 0, rhi = 0;
};

struct AtodRecord {
  const CircuitObject* part = nullptr;
  int digitalNode = 0, interfaceNode = 0, referenceNode = 0;
  int present = 0, next = 0, last = 0;  // state indexes
  int hazardReported = 0;
  int device = 0;
  std::vector<AtodState> states;
  int outsideState = -1;  // SXNAME's state, -1 when not given
  // The DOUTPUT model's statement, for the message of a bad state letter
  // (an empty name: the model has no statement).
  std::string modelName, modelFile;
};

struct DtoaRecord {
  const CircuitObject* part = nullptr;
  int digitalNode = 0, interfaceNode = 0, highNode = 0, lowNode = 0;
  int present = 0, previous = 0, last = 0;
  int initialState = 0;
  int device = 0;
  std::vector<DtoaState> states;
  double tsw = 0, changeTime = 0, rloTarget = 0, rloStart = 0, rhiTarget = 0, rhiStart = 0;
  // What LoadDtoaResistances gives the RLO and RHI branch resistors (the
  // resistor records the netlist build made; null in engine-only tables).
  double rlo = 0, rhi = 0;
  ResistorRecord* rloBranch = nullptr;
  ResistorRecord* rhiBranch = nullptr;
};

struct AdcRecord {
  int inputNode = 0, referenceNode = 0, groundNode = 0;
  int convertNode = 0, statusNode = 0, overRangeNode = 0;
  int bits = 0;
  int device = 0;
  std::vector<int> dataNodes;  // entry 0 the least significant bit
  int code = 0, previousCode = 0;
  int convertFlag = 0;
  double tpcs[3] = {}, tpsd[3] = {}, tpds[3] = {};  // seconds
  int timingMode = 2;
};

struct DacRecord {
  int outputNode = 0, referenceNode = 0, groundNode = 0;
  int bits = 0;
  std::vector<int> inputNodes;  // pin order: the last is the least significant
  double lastChange = 0, changeBefore = 0;
  int device = 0;
  int previousCode = 0, presentCode = 0, olderCode = 0, codeBefore = 0;
  int inputCode = 0;  // read from the nodes, in half-LSB units
  bool hasTiming = false;
  double tsw[3] = {};  // seconds
  int timingMode = 2;
};

struct InterfaceTables {
  std::vector<AtodRecord> atods;
  std::vector<DtoaRecord> dtoas;
  std::vector<AdcRecord> adcs;
  std::vector<DacRecord> dacs;
  double dtoaStepFraction = 0.05;
  int dtoaStepLimited = 0;
  double dtoaStepLimit = 1e30;
};
inline InterfaceTables Interfaces;

// The time a DAC's output takes to move to a new code: its timing model's
// value for its timing mode, 10 ns without a timing model.
double DacSwitchTime(const DacRecord& r);

// A digital change of a node that feeds a DtoA interface or a DAC.
int UpdateCoupledNode(int node);
// The RLO and RHI targets of every DtoA in order, for telling whether a
// digital settling moved one of them.
std::vector<double> DtoaTargets();
int UpdateDtoaState(int node);
void ReadDacInputCodes();
// An input of the ADC changed: a rising convert pin asks for a conversion.
void MarkAdcConversion(int device);

int CheckAtodCrossings();
int RunAdcConversions();
void LoadDtoaResistances();
int UpdateAtods();
int UpdateDacs();
int StartDtoaTransitions();
void RestoreDacsAt(double time);
void ResetAdcs();
void ResetDacs(bool full);
int ResetAtods(bool full);
int ResetDtoas(bool full);
// The level of a state letter of the I/O models ("0" 0, "R" 1, "F" 2, "1" 3,
// "X" 4, "?" 5), -1 for any other character.
int IoStateLevel(char letter);
// The fraction of a DtoA switching time that bounds the step during it.
double DtoaStepFractionFor(double reltol);
