#pragma once
// Diodes, bipolar transistors, JFETs, GaAsFETs and MOSFETs: the record, the
// model, the VALUE text (area or geometry, OFF, initial conditions) and the
// internal nodes behind the model's series resistances.

#include <string_view>

class CircuitObject;
struct BjtRecord;
struct DiodeRecord;
struct JfetRecord;

// Diode from anode to cathode; a diode whose pins are one node builds
// nothing (null record, status 0).
DiodeRecord* BuildDiode(int anode, int cathode, std::string_view value, CircuitObject& part, int& status);
// Kinds 6, 7 (substrate 0) and 36, 38.
BjtRecord* BuildBjt(int base, int emitter, int collector, int substrate, std::string_view value, int kind,
                    CircuitObject& part, int& status);
JfetRecord* BuildJfet(int gate, int drain, int source, int kind, std::string_view value, CircuitObject& part,
                      int& status);
// The current part of the build state.
int BuildGaAsFet();
int BuildMosfet(int kind);
