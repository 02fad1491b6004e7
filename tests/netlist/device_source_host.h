#pragma once
// The recording run host with the device layer's sources, their breakpoints
// and the AC loads and noise: the headless host of a built deck.

#include "devices/ac_loads.h"
#include "devices/device_noise.h"
#include "devices/independent_sources.h"
#include "netlist/node_table_lookups.h"
#include "engine/run_host.h"
#include "tests/engine/recording_run_host.h"

class DeviceSourceHost : public RecordingRunHost {
 public:
  DeviceSourceHost() {
    updateSources = [] { return ::UpdateSourceValues(); };
    prepareSources = [] { return ::PreparePwlSources(); };
    maxStep = [] { return ::MaxStepFromSources(); };
    loadAc = [] { return ::LoadAllDevicesAc(); };
    acCurrents = [] { return ::ComputeAcDeviceCurrents(); };
    scheduleBreakpoints = [this] { return ::ScheduleSourceBreakpoints(*this); };
    addDeviceNoise = [] { return ::AddDeviceNoiseSources(); };
    findNoiseInput = [](std::string_view name, NoiseInputSource& source) {
      return ::FindNoiseInputSource(name, source);
    };
    noiseNode = [](std::string_view name) { return NoiseNodeByName(name); };
  }
};
