#pragma once
// The value of a QV4 resistor, inductor or capacitor: temperature coefficients
// ("TC a,b") and lot tolerances ("LOT 5%") written in the value move into a
// model of their own, appended to the text area as a .MODEL line.

class CircuitDocument;
class CircuitObject;

// For parts of device kinds 2 to 4 (others are left alone). modelCounter
// numbers the models made during one conversion; it is raised before use, so
// the first model of a conversion made from 0 is number 1.
void ConvertQv4PassiveValue(CircuitDocument& document, CircuitObject& part, int& modelCounter);
