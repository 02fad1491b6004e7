/*
 * Holds the one settings object, built on the first call.
 */
#include "circuit/circuit_settings.h"

CircuitSettings& GlobalCircuitSettings() {
  static CircuitSettings settings;
  return settings;
}
