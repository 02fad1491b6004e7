/*
 * Keeps one shared set of hooks, created on the first call and empty until installed.
 */
#include "shell/demo_schematic.h"

DemoCircuitHooks& DemoCircuits() {
  static DemoCircuitHooks hooks;
  return hooks;
}
