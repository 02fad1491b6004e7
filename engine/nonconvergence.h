#pragma once
// Which devices and nodes kept the last Newton call from converging: the loads
// and the node test record them while they run, and the report after a failed
// run writes them to the message log (the batch log in batch mode).

#include "engine/device_lists.h"

struct NonConvergenceRecord {
  const DeviceRecord* Device = nullptr;
  int Node = 0;  // for kind 25, the node in place of a device
  int RecordKind = 0;
  double RecordValue = 0;
};

constexpr int kMaxNonConvergenceRecords = 20;

struct NonConvergenceLog {
  NonConvergenceRecord Records[kMaxNonConvergenceRecords];
  double LastFailureTime = 0;
};

inline NonConvergenceLog NonConvergence;

// Appends a record while fewer than 20 exist (Engine.NonConvergenceRecordCount)
// and keeps the present time as the time of failure.
void RecordNonConvergence(const DeviceRecord* device, int kind, double value);
// The node test's record (kind 25).
void RecordNodeNonConvergence(int node, double value);

// Writes the report: "At Time= %g the following devices failed to converge."
// (to the message log only) and one line per record.
void ReportNonConvergence();
