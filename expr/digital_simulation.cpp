/*
 * Keeps the program-wide simulation pointer, which starts at a default object and returns to it on
 * null.
 */
#include "expr/digital_simulation.h"

namespace {
DigitalSimulation gNoSimulation;
DigitalSimulation* gSimulation = &gNoSimulation;
}  // namespace

DigitalSimulation& CurrentDigitalSimulation() { return *gSimulation; }
void SetDigitalSimulation(DigitalSimulation* simulation) {
  gSimulation = simulation != nullptr ? simulation : &gNoSimulation;
}
