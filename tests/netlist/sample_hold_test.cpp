// The sample-and-hold in a built circuit: periodic samples held between the
// instants with breakpoints on them, and triggered sampling.

#include <cmath>
#include <string>

#include "deck_run_fixture.h"
#include "engine/device_lists.h"
#include "engine/matrix_reservation.h"

namespace {

class SampleHold : public DeckRun {
 protected:
  // The deck built, then a sample-and-hold added from node "2" to ground
  // whose input (and trigger) read the built circuit's nodes.
  int RunWithSampleHold(const std::string& deck, const std::string& input, const std::string& trigger,
                        double period) {
    if (const int st = Build(deck)) return st;
    if (const int st = AddSampleHold(Node("2"), input, trigger, period)) return st;
    host.limits = circuit.document.analysis.kinds[0].limits.texts;
    return RunTransientAnalysis(host);
  }
};

// 1 V/ms from 0 to 10 ms.
constexpr const char* kRamp = "V1 1 0 PULSE(0 10 0 10m 1u 1 2)\nR1 1 0 1k\nR2 2 0 1k\n.TRAN 10u 10m\n";

TEST_F(SampleHold, PeriodicSamplesAreHeldBetweenTheInstants) {
  ASSERT_EQ(RunWithSampleHold(kRamp, "V(1)", "", 1e-3), status::kOk) << MessageText();
  const int out = Node("2");
  // Held at the sample of the last whole millisecond: the ramp is 1 V/ms.
  for (double t : {0.5e-3, 1.5e-3, 2.7e-3, 6.2e-3, 9.9e-3})
    EXPECT_NEAR(At(t, out), std::floor(t / 1e-3 + 1e-9), 2e-3) << "t=" << t;
  // Every instant is a time point.
  for (double instant : {1e-3, 2e-3, 5e-3}) {
    bool found = false;
    for (const auto& p : host.points) found = found || std::fabs(p.x - instant) < 1e-12;
    EXPECT_TRUE(found) << instant;
  }
}

TEST_F(SampleHold, ATriggerTracksTheInputWhileTrue) {
  ASSERT_EQ(RunWithSampleHold(kRamp, "V(1)", "T<3m", 0), status::kOk) << MessageText();
  const int out = Node("2");
  EXPECT_NEAR(At(1.5e-3, out), 1.5, 2e-2);  // tracking
  EXPECT_NEAR(At(6e-3, out), 3.0, 2e-2);    // held since the trigger fell
}

// The sample-and-hold's loads stamp the elements its set-up reserved (debug
// builds check each stamp's position) and consume the reservations exactly.
TEST_F(SampleHold, StampsTheElementsItsSetupReserved) {
  ASSERT_EQ(RunWithSampleHold(kRamp, "V(1)", "", 1e-3), status::kOk) << MessageText();
  EXPECT_EQ(ReservationsConsumed(), static_cast<int>(Engine.ActivePair->Reservations.size()));
}

}  // namespace
