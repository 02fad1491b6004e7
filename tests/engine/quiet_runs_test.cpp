/*
 * Runs a quiet analysis on a small divider and checks that it records no plot points and that the
 * stepping settings come back afterwards. RunQuietAnalysis suspends the settings and leaves them
 * suspended; EndQuietAnalysis restores them, so it has to follow a failed run as well. The fixture
 * resets the run state shared through globals before and after each test.
 */
#include "engine/quiet_runs.h"

#include "core/message_sinks.h"
#include "engine/digital/event_list.h"
#include "engine/run_errors.h"
#include "engine/run_host.h"
#include "engine/transient_run.h"
#include "engine_fixture.h"
#include "tests/engine/recording_run_host.h"

namespace {

class FakeSettings : public SteppingSettings {
 public:
  int slots = 3, monteCarlo = 1, saveMode = 1;
  // Holds one set of values: a second suspend before a restore would overwrite them with zeros,
  // while a repeated restore just writes the same values again.
  int saved[3] = {};
  void SuspendStepping() override {
    saved[0] = slots, saved[1] = monteCarlo, saved[2] = saveMode;
    slots = monteCarlo = saveMode = 0;
  }
  void RestoreStepping() override { slots = saved[0], monteCarlo = saved[1], saveMode = saved[2]; }
};

class QuietRuns : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetMessageDialog(&dialog_);
    // Cleared because a flag left set by an earlier run would keep the error dialog from
    // appearing.
    RunErrorShown = 0;
    TransientRun = TransientRunValues();
    AddSource(1, 0, 2.0);
    AddResistor(1, 2, 1000);
    AddResistor(2, 0, 3000);
    Engine.NodeCount = 2;
    AllocateEngineVectors(NumberBranchEquations());
    run_.settings = &settings_;
  }
  void TearDown() override {
    SetMessageDialog(nullptr);
    Events.Clear();
    Engine.TickLength = 0;
    TimeBase = EventTimeBase();
    EngineTest::TearDown();
  }
  CapturingMessageDialog dialog_;
  RecordingRunHost host_;
  FakeSettings settings_;
  TfRun run_;
};

TEST_F(QuietRuns, OperatingPointWithoutPlotsAndSettingsPutBack) {
  host_.limits = {"1m", "0"};
  ASSERT_EQ(RunQuietAnalysis(run_, host_, 1), 0);
  EXPECT_EQ(settings_.slots, 0);
  // 2 V across 1000 and 3000 ohms puts 2 * 3000 / 4000 = 1.5 V on node 2.
  EXPECT_NEAR(Engine.Solution[2], 1.5, 1e-9);
  EXPECT_TRUE(host_.points.empty());
  EXPECT_EQ(run_.mode, 0);
  EndQuietAnalysis(run_);
  EXPECT_EQ(settings_.slots, 3);
  EXPECT_EQ(settings_.monteCarlo, 1);
  EXPECT_EQ(settings_.saveMode, 1);
  EXPECT_EQ(TransientRun.QuietRun, 0);
}

TEST_F(QuietRuns, ErrorsReachTheCaller) {
  host_.limits = {"0", "0"};
  EXPECT_EQ(RunQuietAnalysis(run_, host_, 0), 15055);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_NE(dialog_.Last().text.find("Illegal time range."), std::string::npos);
  EndQuietAnalysis(run_);
  EndQuietAnalysis(run_);  // a second end changes nothing
  EXPECT_EQ(settings_.slots, 3);
}

}  // namespace
