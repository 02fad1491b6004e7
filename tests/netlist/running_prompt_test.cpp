// The status bar names the analysis while its points are computed, after the
// operating point's own prompts.

#include <algorithm>
#include <string>
#include <vector>

#include "core/status_sink.h"
#include "deck_run_fixture.h"
#include "engine/transient_run.h"

namespace {

class RecordedStatus : public StatusSink {
 public:
  std::vector<std::string> texts;
  void ShowStatusText(std::string_view text) override { texts.emplace_back(text); }
};

using RunningPrompt = DeckRun;

TEST_F(RunningPrompt, ATransientRunNamesItselfOnceItsOperatingPointIsFound) {
  ASSERT_EQ(Build("V1 1 0 1\nR1 1 2 1K\nC1 2 0 1U\n.TRAN 0.1M 1M\n.END\n"), status::kOk) << MessageText();
  RecordedStatus status;
  // Installed only after the build, so the recorded texts come from the run alone.
  SetStatusSink(&status);
  DeviceSourceHost host;
  host.limits = circuit.document.analysis.kinds[0].limits.texts;
  EXPECT_EQ(RunTransientAnalysis(host), status::kOk) << MessageText();
  // The recorder is a local, so the global sink lets go of it before a failed assertion can leave
  // the test.
  SetStatusSink(nullptr);
  ASSERT_FALSE(status.texts.empty());
  // Searched for anywhere in the list, since other prompts may stand around it.
  EXPECT_NE(std::find(status.texts.begin(), status.texts.end(), "Running Transient Analysis."), status.texts.end());
}

}  // namespace
