#pragma once
// The whole headless road of a text circuit: the deck read and built into the
// engine's lists, the device families plugged in, and a transient or AC run
// driven by a recording host whose sources and AC loads are the device
// layer's.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <utility>

#include "core/status_codes.h"
#include "devices/ac_loads.h"
#include "devices/circuit_temperatures.h"
#include "devices/device_families.h"
#include "devices/device_noise.h"
#include "devices/independent_sources.h"
#include "engine/ac_analysis.h"
#include "engine/behavioural_devices.h"
#include "engine/device_lists.h"
#include "engine/device_passes.h"
#include "engine/engine_state.h"
#include "engine/newton_solve.h"
#include "engine/run_errors.h"
#include "engine/run_host.h"
#include "engine/time_step_loop.h"
#include "engine/transient_run.h"
#include "expr/compile_request.h"
#include "expr/expression_engine.h"
#include "netlist/netlist_build.h"
#include "netlist/run_expression_circuit.h"
#include "device_source_host.h"
#include "spice_test_circuit.h"

// Circuit is the circuit class the runs build (a text circuit, or one with
// scopes of its own).
template <class Circuit>
class DeckRunOf : public ::testing::Test, public SpiceReaderFixtureOf<Circuit> {
 protected:
  DeckRunOf() {
    InstallExpressionEngine();
    Reset();
    InstallDeviceFamilies();
    RunErrorShown = 0;
    TransientRun = TransientRunValues();
    TimeLoop = TimeLoopCounts();
    AcRun = AcRunValues();
  }
  ~DeckRunOf() override { Reset(); }

  static void Reset() {
    ResetSimulationData();
    ResetEngineState();
    Options = SimulatorOptions();
    ClearFamilyHooks();
  }

  int Build(std::string deck) {
    this->circuit.deck.SetText("deck run\n" + std::move(deck));
    this->circuit.title = "deck.cir";
    return BuildAtNominalTemperature({});
  }

  // Builds the circuit as it stands.
  int BuildAtNominalTemperature(const NetlistBuildSettings& settings) {
    if (const int st = BuildNetlist(this->circuit, settings)) return st;
    // As the run preparation does: models and devices at the nominal 27 degrees.
    if (const int st = UpdateModelTemperatures(27.0)) return st;
    return UpdateInstanceTemperatures(27.0);
  }

  // A sample-and-hold added to the built circuit (no deck line makes one),
  // from the output node to ground, its input (and trigger, when given)
  // reading the built circuit. Its branch row sizes the engine's vectors
  // again after the build compiled the deck's own expressions.
  int AddSampleHold(int output, const std::string& input, const std::string& trigger, double period) {
    auto* s = Devices.SampleHoldList.AddNew<SampleHoldRecord>();
    s->Kind = kSampleHoldKind;
    s->OutputPlus = output;
    s->Period = period;
    AllocateEngineVectors(NumberBranchEquations());
    RunExpressionCircuitScope scope(0);
    for (auto [text, target] : {std::pair{input, &s->Input}, {trigger, &s->Sample}}) {
      if (text.empty()) continue;
      CompileRequest request;
      CompileRequest::Init(request, text, target, 1, 0x800);
      if (const int st = CompileExpression(request)) return st;
    }
    return status::kOk;
  }

  // Builds the deck and runs its transient analysis with its .TRAN limits.
  int Run(std::string deck) {
    if (const int st = Build(std::move(deck))) return st;
    host.limits = this->circuit.document.analysis.kinds[0].limits.texts;
    return RunTransientAnalysis(host);
  }

  // Builds the deck and runs an AC analysis at the listed frequencies
  // ("f1,f2,...", the List method).
  int RunAc(std::string deck, const std::string& frequencies) {
    Engine.CurrentAnalysisKind = 1;
    if (const int st = Build(std::move(deck))) return st;
    return RunAcList(frequencies);
  }

  // The same for the drawn circuit (the parts of the circuit's document).
  int RunDrawnAc(const std::string& frequencies) {
    Engine.CurrentAnalysisKind = 1;
    this->circuit.text = nullptr;  // a drawn circuit has no SPICE text
    NetlistBuildSettings settings;
    settings.windowType = 1;
    if (const int st = BuildAtNominalTemperature(settings)) return st;
    return RunAcList(frequencies);
  }

  int RunAcList(const std::string& frequencies) {
    CAcRun run;
    run.texts[kAcRange] = frequencies;
    host.optionWord = 0x3000;
    return RunAcAnalysis(run, host);
  }


 public:
  static int Node(std::string_view name) {
    for (const NodeRecord& record : RunNodeTable().records)
      if (record.name == name) return record.number;
    return -1;
  }

  // The node's voltage at time t, linear between the points around it.
  double At(double t, int node) const {
    const auto& p = host.points;
    for (std::size_t i = 1; i < p.size(); ++i) {
      if (p[i].x < t) continue;
      const double f = (t - p[i - 1].x) / (p[i].x - p[i - 1].x);
      const auto n = static_cast<std::size_t>(node);
      return p[i - 1].solution[n] + f * (p[i].solution[n] - p[i - 1].solution[n]);
    }
    return NAN;
  }

  // The DC operating point of the built circuit: the solution at the node.
  static double OperatingPoint(int node) {
    EXPECT_EQ(InitAnalogEngine(1, Engine.DcPair), 0);
    EXPECT_EQ(UpdateSourceValues(), 0);
    Engine.LoadMode = LoadDc;
    Engine.DcKind = DcOperatingPoint;
    Engine.InitState = InitJunction;
    EXPECT_EQ(NewtonSolve(nullptr, Options.ITL1, Options.GMIN), 0);
    return Engine.Solution[static_cast<std::size_t>(node)];
  }

  // The last point's value of a node (an operating point, or the run's end).
  double Final(int node) const { return host.points.back().solution[static_cast<std::size_t>(node)]; }

  std::complex<double> AcAt(std::size_t point, int node) const {
    const auto& x = host.points[point].acSolution;
    return {x[2 * static_cast<std::size_t>(node)], x[2 * static_cast<std::size_t>(node) + 1]};
  }

  std::string MessageText() const {
    return this->dialog.Messages().empty() ? "(no message)" : this->dialog.Messages().front().text;
  }

  DeviceSourceHost host;
};

using DeckRun = DeckRunOf<TestSpiceCircuit>;
