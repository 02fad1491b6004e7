#pragma once
// Runs a target on inputs in a forked worker and watches it: a worker that
// dies (a crash or a sanitizer report), stops making progress within the time
// limit of one input, or grows past the memory limit is ended and its input
// kept. The parent never runs a target itself.

#include <cstdint>
#include <functional>
#include <string>

#include "tools/fuzz/fuzz_targets.h"

struct WatchLimits {
  double secondsPerInput = 10;
  std::size_t memoryMegabytes = 3000;
};

// What became of one worker (or one input).
struct WorkerOutcome {
  enum Kind { kFinished, kCrash, kHang, kMemory } kind = kFinished;
  std::string signature;  // where it failed: the report's first frames of our code
  std::string input;      // the input being run when it failed
  std::string log;        // the worker's standard error
  std::uint64_t inputs = 0;  // the inputs the worker began
};

const char* OutcomeName(WorkerOutcome::Kind kind);

// The input source of a worker: the next input into `text`, false when the
// worker has done its share.
using NextInput = std::function<bool(std::string& text)>;

// Forks a worker that prepares the target in the folder and runs it on every
// input the source gives, and waits for it.
WorkerOutcome RunWorker(const FuzzTarget& target, const std::string& folder, const NextInput& next,
                        const WatchLimits& limits);
