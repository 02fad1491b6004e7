#include "analysis/run_temperature.h"

#include "analysis/monte_carlo_models.h"
#include "devices/circuit_temperatures.h"
#include "engine/coupling_devices.h"
#include "engine/device_lists.h"
#include "netlist/coupling_builders.h"

namespace {

// A line's Z0, TD, R, L ... given on its part live in its model's copy; the
// copy made anew from the model has lost them.
int RestoreLineValues() {
  for (TlineRecord& line : Devices.TlineList.As<TlineRecord>())
    if (const int st = UpdateLosslessTline(line)) return st;
  for (LossyLineRecord& line : Devices.LtraList.As<LossyLineRecord>()) UpdateLossyTline(line);
  return 0;
}

}  // namespace

int BringModelsToTemperature(ModelCircuit& circuit, double celsius) {
  SyncModelBlocks(circuit);
  if (const int st = RestoreLineValues()) return st;
  if (const int st = UpdateModelTemperatures(celsius)) return st;
  return UpdateInstanceTemperatures(celsius);
}
