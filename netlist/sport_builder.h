#pragma once
// The S_PORT part: a linear two-port read from a table of S parameters (the
// file named by its FILE attribute), converted point by point to Y
// parameters and built as four Laplace table sources, one per Y element,
// each a current at one port controlled by the voltage of one port.

#include <string_view>

class CircuitObject;
struct SportRecord;

// Reads the table file into the record: the option line ("# GHz S MA R 50";
// without one these defaults hold) and up to 200 data points. 0, or 15055
// after the message for the part.
int ReadSportFile(const CircuitObject& part, std::string_view path, SportRecord& record);

// Builds the part's record and its four table sources. 0, or 15055 after the
// message.
int BuildSportDevice(CircuitObject& part);
