#pragma once
// The digital parts of a built netlist handed to the digital set-up: per part
// its kind, pins, timing and I/O model values, texts and interface states;
// the DtoA interfaces get their two branch resistors here, before the
// engine's vectors are sized.

class CircuitObject;
class SpiceCircuit;
struct Model;

// MNTYMXDLY and IO_LEVEL of the part: an empty text or one whose number
// truncates to 0 gives the DIGMNTYMX or DIGIOLVL option (raised to 1 first).
int ReadTimingModeValue(SpiceCircuit& circuit, const CircuitObject& part);
int ReadIoModelValue(SpiceCircuit& circuit, const CircuitObject& part);

// The UIO model named by the part's I/O MODEL attribute; null after the
// lookup reported its failure.
const Model* GetIoModel(SpiceCircuit& circuit, const CircuitObject& part);

// Whether the circuit has parts the digital simulator runs.
bool HasDigitalParts(const SpiceCircuit& circuit);

// Gathers the digital parts and runs the digital set-up over the circuit's
// digital nodes 1..digitalNodeCount. 0, or 15055 after the message.
int SetupDigitalParts(SpiceCircuit& circuit, int digitalNodeCount);
