// Tracing every path of a digital circuit: a stimulus driving a binary
// fan-out tree of buffers, built straight into the simulator's tables. Depth
// 15 gives 32 768 paths of 16 gates; depth 16 (65 536 paths of 17 gates)
// passes the million stored entries at which tracing stops as out of memory.
// A stop asked for is seen within one poll of the trace.

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_setup.h"
#include "schematic/digital_paths.h"

namespace {

// Device 1 is the stimulus on node 1; every buffer reads its parent's
// output node and drives a node of its own.
void BuildTree(int depth) {
  FreeDigitalSimulation();
  DigitalCircuit& d = Digital;
  std::vector<int> inputOf{0, 0};  // by device
  std::vector<std::vector<int>> readers{{}, {}};  // by node
  int devices = 1, nodes = 1;
  std::vector<int> level{1};
  for (int l = 1; l <= depth; ++l) {
    std::vector<int> next;
    for (const int node : level)
      for (int child = 0; child < 2; ++child) {
        ++devices;
        inputOf.push_back(node);
        readers[static_cast<size_t>(node)].push_back(devices);
        readers.emplace_back();
        next.push_back(++nodes);
      }
    level = std::move(next);
  }
  d.DeviceCount = devices;
  d.NodeCount = d.CircuitNodeCount = nodes;
  d.PinStart = {0, 1};
  d.PinList = {0};
  d.DeviceModelType = {digital_model::kNone, digital_model::kNone};
  d.DeviceKindOf = {0, digital_kind::kStim};
  d.DevicePart.assign(static_cast<size_t>(devices) + 2, nullptr);
  d.DeviceTimingMode.assign(static_cast<size_t>(devices) + 2, 2);
  d.PinList.insert(d.PinList.end(), {1, 1});  // the stimulus: output node 1, one output
  d.PinStart.push_back(static_cast<int32_t>(d.PinList.size()));
  for (int device = 2; device <= devices; ++device) {
    d.PinList.insert(d.PinList.end(), {inputOf[static_cast<size_t>(device)], device, 1});
    d.PinStart.push_back(static_cast<int32_t>(d.PinList.size()));
    d.DeviceModelType.push_back(digital_model::kUgate);
    d.DeviceKindOf.push_back(digital_kind::kBuf);
  }
  d.FanoutStart.assign(1, 0);
  d.FanoutDevice.clear();
  for (int node = 0; node <= nodes; ++node) {
    if (node > 0)
      for (const int reader : readers[static_cast<size_t>(node)]) d.FanoutDevice.push_back(reader);
    d.FanoutStart.push_back(static_cast<int32_t>(d.FanoutDevice.size()));
  }
  d.FanoutStart.push_back(static_cast<int32_t>(d.FanoutDevice.size()));
}

void AllPaths(benchmark::State& state) {
  BuildTree(static_cast<int>(state.range(0)));
  DigitalPathList list;
  int status = 0;
  for (auto _ : state) {
    status = list.TraceAll();
    benchmark::DoNotOptimize(list.Paths().size());
  }
  state.counters["paths"] = static_cast<double>(list.Paths().size());
  state.counters["status"] = status;
}
BENCHMARK(AllPaths)->Arg(15)->Arg(16)->Unit(benchmark::kMillisecond);

// From the moment the stop is asked for to the return of the trace.
void StopDuringTrace(benchmark::State& state) {
  BuildTree(15);
  DigitalPathList list;
  using Clock = std::chrono::steady_clock;
  double worst = 0;
  for (auto _ : state) {
    const Clock::time_point asked = Clock::now() + std::chrono::milliseconds(2);
    list.stopRequested = [&] { return Clock::now() >= asked; };
    list.TraceAll();
    worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
  }
  state.counters["ms_after_stop"] = worst;
}
BENCHMARK(StopDuringTrace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
