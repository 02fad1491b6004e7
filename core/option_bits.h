#pragma once
// OptionBits: the program-wide preference bit word. The shell loads it from the
// preferences file; the services below read it.

inline int OptionBits = 0;

constexpr int kOptionBeepWithMessages = 0x1;       // the message box sounds its icon's beep
constexpr int kOptionStrictConnections = 0x10;     // count connections strictly
constexpr int kOptionTimeStamp = 0x800;            // stamps carry the time
constexpr int kOptionDateStamp = 0x1000;           // stamps carry the date
constexpr int kOptionDigitalSimulatorFlag = 0x4000; // copied by the netlist build for the digital simulator
