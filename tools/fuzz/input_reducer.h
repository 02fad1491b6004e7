#pragma once
// Shrinks a failing input while it fails the same way: chunks of lines, then
// chunks of bytes, are dropped as long as the worker's outcome keeps its
// signature.

#include <string>

#include "tools/fuzz/fuzz_supervisor.h"

std::string ReduceInput(const FuzzTarget& target, const std::string& folder, const std::string& input,
                        const WorkerOutcome& failure, const WatchLimits& limits);

// A hang or a run-away memory is the same failure wherever it was stopped;
// a crash must keep its place.
bool SameFailure(const WorkerOutcome& outcome, const WorkerOutcome& failure);

// One input run in a worker of its own.
WorkerOutcome RunSingleInput(const FuzzTarget& target, const std::string& folder, const std::string& input,
                             const WatchLimits& limits);
