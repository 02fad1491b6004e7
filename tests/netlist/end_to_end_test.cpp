// The whole headless road of a text circuit: the deck read and built into the
// engine's lists, the device families plugged in, the transient run driven by
// a recording host whose sources are the device layer's.

#include <gtest/gtest.h>

#include <cmath>

#include "core/status_codes.h"
#include "devices/circuit_temperatures.h"
#include "devices/device_families.h"
#include "devices/independent_sources.h"
#include "engine/device_passes.h"
#include "engine/engine_state.h"
#include "engine/run_errors.h"
#include "engine/run_host.h"
#include "engine/time_step_loop.h"
#include "engine/transient_run.h"
#include "expr/expression_engine.h"
#include "netlist/netlist_build.h"
#include "spice_test_circuit.h"

namespace {

// The recording host with the circuit's own limit texts and the device
// layer's sources.
class DeviceSourceHost : public RecordingRunHost {
 public:
  DeviceSourceHost() {
    updateSources = [] { return ::UpdateSourceValues(); };
    maxStep = [] { return ::MaxStepFromSources(); };
  }
};

class EndToEnd : public ::testing::Test, public SpiceReaderFixture {
 protected:
  EndToEnd() {
    InstallExpressionEngine();
    Reset();
    InstallDeviceFamilies();
    RunErrorShown = 0;
    TransientRun = TransientRunValues();
    TimeLoop = TimeLoopCounts();
  }
  ~EndToEnd() override { Reset(); }

  static void Reset() {
    ResetSimulationData();
    ResetEngineState();
    Options = SimulatorOptions();
    ClearFamilyHooks();
  }

  // Builds the deck and runs its transient analysis with its .TRAN limits.
  int Run(std::string deck) {
    circuit.deck.SetText("end to end\n" + std::move(deck));
    circuit.title = "deck.cir";
    if (const int st = BuildNetlist(circuit, {})) return st;
    // As the run preparation does: models and devices at the nominal 27 degrees.
    if (const int st = UpdateModelTemperatures(27.0)) return st;
    if (const int st = UpdateInstanceTemperatures(27.0)) return st;
    host.limits = circuit.document.analysis.kinds[0].limits.texts;
    return RunTransientAnalysis(host);
  }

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

  std::string MessageText() const {
    return dialog.Messages().empty() ? "(no message)" : dialog.Messages().front().text;
  }

  DeviceSourceHost host;
};

TEST_F(EndToEnd, RcStepDeckFollowsTheExponential) {
  ASSERT_EQ(Run("V1 1 0 PULSE(0 1 0 1n 1n 1 2)\n"
                "R1 1 2 1k\n"
                "C1 2 0 1u\n"
                ".TRAN 10u 3m\n"),
            status::kOk)
      << MessageText();
  const int out = Node("2");
  ASSERT_GT(out, 0);
  ASSERT_GT(host.points.size(), 20u);
  EXPECT_EQ(host.points.front().x, 0.0);
  EXPECT_NEAR(At(1e-3, out), 0.632121, 1e-3);
  EXPECT_DOUBLE_EQ(host.points.back().x, 3e-3);
  EXPECT_NEAR(host.points.back().solution[static_cast<std::size_t>(out)], 0.950213, 1e-3);
}

// Junction devices go through the same road: their own arithmetic (an
// exponential that underflows at reverse bias) must not fail the load pass.
TEST_F(EndToEnd, BjtInverterSwitchesBetweenTheRails) {
  ASSERT_EQ(Run("VCC vcc 0 5\n"
                "VIN in 0 PULSE(0 5 1u 10n 10n 2u 4u)\n"
                "RB in b 10k\n"
                "RC vcc c 1k\n"
                "Q1 c b 0 NPN1\n"
                "D1 0 in DCLAMP\n"
                ".MODEL NPN1 NPN(IS=1e-16 BF=100 CJE=1p CJC=0.5p TF=0.1n)\n"
                ".MODEL DCLAMP D(IS=1e-14)\n"
                ".TRAN 10n 4u\n"),
            status::kOk)
      << MessageText();
  const int out = Node("C");
  ASSERT_GT(out, 0);
  EXPECT_NEAR(At(0.5e-6, out), 5.0, 1e-3);  // base off: no collector current
  EXPECT_LT(At(2.5e-6, out), 0.3);          // base driven: saturated
}

}  // namespace
