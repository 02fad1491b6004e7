#pragma once
// A clean digital simulator for each test: circuits are given as the rows the
// netlist build will hand over, the time base is 1 us (1 ns = 1e6 ticks), and
// messages and digital warnings are captured.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/message_table.h"
#include "engine/device_lists.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/digital_run.h"
#include "engine/digital/digital_setup.h"
#include "engine/digital/digital_warnings.h"
#include "engine/digital/event_list.h"
#include "engine/digital/stimulus.h"
#include "engine/engine_state.h"
#include "expr/define_circuit.h"

constexpr double kNs = 1e-9;
constexpr double kRunEnd = 1e-6;
inline uint32_t NsTick(double ns) { return static_cast<uint32_t>(ns * 1e6 + 0.5); }

class CapturedWarnings : public DigitalWarningOutput {
 public:
  void Write(std::string_view text) override { text_.append(text); }
  std::string text_;
};

// Parts stand for themselves: the circuit reads the PART name the test put
// behind the pointer.
class NamingCircuit : public DefineCircuit {
 public:
  std::optional<std::string> PartAttribute(const CircuitObject* part, int) const override {
    return *reinterpret_cast<const std::string*>(part);
  }
};

class DigitalTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    Options = SimulatorOptions{};
    DigitalSettings = DigitalOptions{};
    Engine.CurrentAnalysisKind = 0;
    Engine.LoadMode = LoadTransient;
    Events.Clear();
    SetMessageLog(&log_);
    SetBatchLog(nullptr);
    SetDigitalWarningOutput(&warnings_);
    SetActiveDefineCircuit(&naming_);
  }
  void TearDown() override {
    Events.Clear();
    ResetDigitalCircuit();
    FreeStimuli();
    SetMessageLog(nullptr);
    SetDigitalWarningOutput(nullptr);
    SetActiveDefineCircuit(nullptr);
  }

  // A part whose name is the text (the part namer reads it back).
  const CircuitObject* Part(const std::string& name) {
    names_.push_back(std::make_unique<std::string>(name));
    return reinterpret_cast<const CircuitObject*>(names_.back().get());
  }

  static DigitalPartSpec Device(int kind, std::vector<int> pins, std::vector<double> timing = {}) {
    DigitalPartSpec spec;
    spec.kind = kind;
    spec.pins = std::move(pins);
    spec.timing = std::move(timing);
    return spec;
  }
  DigitalPartSpec Stim(std::vector<int> pins, const std::string& command, const std::string& format) {
    DigitalPartSpec spec = Device(digital_kind::kStim, std::move(pins));
    spec.part = Part("U_STIM");
    spec.command = command;
    spec.format = format;
    return spec;
  }
  // A UGATE timing model: TPLH and TPHL triples in ns (negative: not given).
  static std::vector<double> GateTiming(double lh, double hl) {
    return {lh * kNs, lh * kNs, lh * kNs, hl * kNs, hl * kNs, hl * kNs};
  }

  int Build(int nodeCount, std::vector<DigitalPartSpec> parts, bool inertial = false) {
    circuit_.nodeCount = nodeCount;
    circuit_.parts = std::move(parts);
    circuit_.inertialCancel = inertial;
    if (const int status = SetupDigitalSimulation(circuit_)) return status;
    Events.Clear();
    return StartDigitalRun(0, kRunEnd);
  }

  // Whether the message of the number was reported (its text up to the
  // first value), in the log from the offset on.
  bool Reported(int code, size_t from = 0) const {
    std::string_view text = FindMessageText(code);
    if (text.substr(0, 2) == "%E" || text.substr(0, 2) == "%W") text.remove_prefix(2);
    text = text.substr(0, text.find('%'));
    return !text.empty() && log_.Text().find(text, from) != std::string::npos;
  }

  // The pending events of a node as (tick, level) pairs in list order.
  static std::vector<std::pair<uint32_t, int>> PendingOf(int node) {
    std::vector<std::pair<uint32_t, int>> found;
    for (EventEntry* e = Events.Head(); e; e = e->next)
      if (e->Node == node) found.emplace_back(e->Tick, LevelOf(e->NewState));
    return found;
  }

  StringTextSink log_;
  CapturedWarnings warnings_;
  NamingCircuit naming_;
  DigitalCircuitSpec circuit_;
  std::vector<std::unique_ptr<std::string>> names_;
};
