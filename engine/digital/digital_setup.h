#pragma once
// The digital set-up: every digital part of the netlist becomes a numbered
// digital device with its pin slice, its records and its drive strengths;
// then the output slots, the driver and fan-out ranges and the node states
// are built. The netlist build hands the parts over as DigitalPartSpec rows
// (the values it read from the part, its component entry and its models).
//
// Entry points: SetupDigitalSimulation after the analog devices are in place;
// SetDigitalTimeBase and ConvertDigitalDelays at the start of every transient
// run, then InitFlipFlopStates (flip_flops.h) and the stimuli (stimulus.h).

#include <string>
#include <vector>

#include "engine/digital/analog_digital.h"

class CircuitObject;
struct ResistorRecord;

// One digital part as the netlist build gives it.
struct DigitalPartSpec {
  const CircuitObject* part = nullptr;
  int kind = 0;           // row of the device-kind table
  std::vector<int> pins;  // node numbers in pin order
  std::vector<std::string> pinNames;  // the component's pin names (LOGICEXP, PINDLY, CONSTRAINT)
  std::vector<char> pinTypes;  // their type letters: 'i' input, 'o' output, 'e' enable, 'r' reference
  int firstCount = 0;     // inputs (LOGICEXP, PINDLY, PLA), data bits (ADC, DAC), inputs per group (AO..)
  int secondCount = 0;    // outputs (LOGICEXP, PINDLY, PLA)
  // The timing model's parameter values in its order, seconds for times; a
  // negative value is not given. Empty: the part has no timing model.
  std::vector<double> timing;
  // The I/O model: drive resistances, input and output loads, switching
  // times TSWLH1..4 and TSWHL1..4.
  double drvl = 50, drvh = 50, inld = 0, outld = 0;
  double tswlh[4] = {}, tswhl[4] = {};
  int timingMode = 0;  // MNTYMXDLY; 0: DIGMNTYMX
  int ioLevel = 0;     // IO_LEVEL; 0: DIGIOLVL
  bool isDtoaGate = false;  // the hidden " ISDTOA " attribute begins with 'T'
  // Texts the kind reads: STIM COMMAND and FORMAT; LOGIC, PINDELAY or
  // CONSTRAINT; FSTIM FILE and SIGNAMES; PLA FILE and DATA; the switch state
  // of a DIGITAL SWITCH and the VALUE of a DIGITAL STATE.
  std::string command, format, text, file, signalNames, data;
  double timeStep = 0;  // STIM TIMESTEP
  bool switchOn = false;
  // The DOUTPUT (AtoD) or DINPUT (DtoA) model's states; SXNAME's index.
  std::vector<AtodState> atodStates;
  int atodOutsideState = -1;
  std::vector<DtoaState> dtoaStates;
  std::string modelName, modelFile;
  // A DtoA's RLO and RHI branch resistors, made by the netlist build.
  ResistorRecord* rloBranch = nullptr;
  ResistorRecord* rhiBranch = nullptr;
  // PLA file programs: the UPLD model's OFFSET, COMPOFFSET, INSCALE, OUTSCALE.
  double plaOffset = 0, plaCompOffset = 1, plaInScale = 0, plaOutScale = 0;
};

struct DigitalCircuitSpec {
  int nodeCount = 0;
  std::vector<DigitalPartSpec> parts;  // the non-excluded digital parts in netlist order
  int highNode = 0, lowNode = 0, unknownNode = 0;  // "$D_HI", "$D_LO", "$D_X"
  bool inertialCancel = false;  // bit 0x4000 of the global settings word
};

// 0, or 15055 after the failure has been reported.
int SetupDigitalSimulation(const DigitalCircuitSpec& circuit);
// Empties the digital tables, the interface records and the event list (a
// build without digital parts leaves nothing of an earlier one).
void FreeDigitalSimulation();
// EndTick, TickOrigin = tmin and the engine's TickLength = tmax x 1e-9.
void SetDigitalTimeBase(double tmin, double tmax);
// The timing values of every device in ticks, interface switching times
// taken off, load delays added.
void ConvertDigitalDelays();
// The strength 0..63 of a drive resistance under DIGDRVF and DIGDRVZ.
int DriveStrengthOf(double resistance);

// Appends a device made of the part with its pin entries (node numbers,
// negative for an inverted input) and output count; returns its number.
int AppendDigitalDevice(const DigitalPartSpec& spec, int kind, int modelType, const std::vector<int>& entries,
                        int outputs);

// Device n's timing values in seconds, in its model's order, with every
// delay triple completed as the conversion to ticks completes it; empty for
// a device without timing model.
std::vector<double> DeviceTimingSeconds(int device);

// The parts the set-up was built from (device n's spec), for the run start.
const DigitalPartSpec* DevicePartSpec(int device);
