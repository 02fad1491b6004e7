#pragma once
// The point record of a simulation save file: R consecutive doubles holding
// the X value, the engine's point flag, the solution vector, the digital
// node states, the integration states and the quantities the device
// families keep, in the file's fixed order. One walk over that order counts
// R, gathers a record from the engine and the devices, or spreads a record
// back into them, so the three always agree.

#include <cstddef>
#include <vector>

// Content levels: 1 states, voltages and currents only; 2 everything.
inline constexpr int kSaveVoltagesAndCurrents = 1;
inline constexpr int kSaveAll = 2;

enum class RecordTransfer { kCount, kGather, kSpread };

// Walks the record of the present circuit. kGather writes into `record`
// (resized to R) with x and the solution given; kSpread reads from it,
// gives back x and fills the solution (the engine's, when solution is null).
// Returns R.
// unknowns: the circuit's analog unknowns (the solution without element 0).
std::size_t TransferSaveRecord(RecordTransfer transfer, std::vector<double>& record, double& x,
                               std::vector<double>* solution, int unknowns, int level, bool ac);
