#pragma once
// The batch host of the program: the engine's host, which also prints the
// open circuit's pages when a batch line asks for it (/PC or /P). A circuit
// view of its own reads the file and prints every page, without a window or
// a dialog, on the printer the print services give a batch run.

#include "shell/engine_batch_host.h"

class CircuitBatchHost : public EngineBatchHost {
 public:
  // Text circuits have no pages: nothing is printed for them.
  void PrintCircuit() override;
};
