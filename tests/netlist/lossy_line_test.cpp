// The lossy transmission line from SPICE text against ngspice's LTRA line:
// the RLC line's step response, the RC line, and the model refusals.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/message_reporter.h"
#include "deck_run_fixture.h"
#include "devices/lossy_lines.h"
#include "engine/coupling_devices.h"
#include "engine/device_lists.h"
#include "engine/transient_device_hooks.h"
#include "engine/simulator_options.h"
#include "tests/devices/ngspice_oracle.h"
#include "tests/engine/recording_run_host.h"

namespace {

using LossyLine = DeckRun;

// Our far-end voltage at the ngspice rows, within the fraction of the
// full-scale value; rows on a steep edge (ngspice moving more than that
// within 0.1 ns) are left out, where the two step grids sample apart.
void ExpectFollowsNgspice(const DeckRun& run, const NgspiceRows& rows, double fraction, double scale,
                          const std::string& node = "3") {
  ASSERT_GT(rows.size(), 20u);
  const auto steep = [&](const std::vector<double>& row) {
    for (const std::vector<double>& other : rows)
      if (std::fabs(other[0] - row[0]) < 0.1e-9 && std::fabs(other[1] - row[1]) > fraction * scale) return true;
    return false;
  };
  int compared = 0;
  for (const std::vector<double>& row : rows) {
    if (steep(row)) continue;
    const double ours = run.At(row[0], run.Node(node));
    if (std::isnan(ours)) continue;
    EXPECT_NEAR(ours, row[1], fraction * scale) << "t=" << row[0];
    ++compared;
  }
  EXPECT_GT(compared, 20);
}

std::string Drive(const std::string& load) {
  return "V1 1 0 PULSE(0 1 1n 0.1n 0.1n 20n 100n)\nR1 1 2 50\nR2 3 0 " + load + "\n";
}

TEST_F(LossyLine, RlcStepFollowsNgspiceLtra) {
  const std::string drive = Drive("50");
  ASSERT_EQ(Run(drive + "T1 2 0 3 0 LEN=1 R=5 L=250n C=100p\n.TRAN 0.05n 30n 0 0.05n\n"), status::kOk) << MessageText();
  const NgspiceRows rows =
      RunNgspiceDeck(drive + "O1 2 0 3 0 LMOD\n.model LMOD ltra R=5 L=250n C=100p LEN=1\n.tran 0.05n 30n 0 0.05n\n", "v(3)");
  ExpectFollowsNgspice(*this, rows, 0.01, 0.5);
  EXPECT_NEAR(At(4e-9, Node("3")), 0.0, 1e-3);  // before the delay of 5 ns has passed
}

TEST_F(LossyLine, RcLineFollowsNgspiceLtra) {
  const std::string drive = Drive("1k");
  ASSERT_EQ(Run(drive + "T1 2 0 3 0 LEN=1 R=100 C=100p\n.TRAN 0.1n 60n 0 0.1n\n"), status::kOk) << MessageText();
  const NgspiceRows rows =
      RunNgspiceDeck(drive + "O1 2 0 3 0 LMOD\n.model LMOD ltra R=100 C=100p LEN=1\n.tran 0.1n 60n 0 0.1n\n", "v(3)");
  ExpectFollowsNgspice(*this, rows, 0.01, 1.0);
}

TEST_F(LossyLine, LcLineReflectsLikeNgspiceLtra) {
  const std::string drive = Drive("200");
  ASSERT_EQ(Run(drive + "T1 2 0 3 0 LEN=1 L=250n C=100p\n.TRAN 0.05n 40n 0 0.05n\n"), status::kOk) << MessageText();
  const NgspiceRows rows = RunNgspiceDeck(
      drive + "O1 2 0 3 0 LMOD\n.model LMOD ltra L=250n C=100p LEN=1\n.tran 0.05n 40n 0 0.05n\n", "v(3)");
  ExpectFollowsNgspice(*this, rows, 0.01, 1.0);
}

// Two lines of equal values share their coefficient lists; the third one
// differs. Each far end, under its own load, follows ngspice.
TEST_F(LossyLine, LinesOfEqualValuesFollowNgspiceLtra) {
  const std::string drive = "V1 1 0 PULSE(0 1 1n 0.1n 0.1n 20n 100n)\nR1 1 2 20\nR3 3 0 50\nR4 4 0 1k\nR5 5 0 100\n";
  const char* lines[] = {"2 0 3 0", "2 0 4 0", "2 0 5 0"};
  const char* values[] = {"R=5 L=250n C=100p", "R=5 L=250n C=100p", "R=10 L=200n C=120p"};
  std::string ours = drive, theirs = drive;
  for (int i = 0; i < 3; ++i) {
    const std::string name = std::to_string(i + 1);
    ours += "T" + name + " " + lines[i] + " LEN=1 " + values[i] + "\n";
    theirs += "O" + name + " " + lines[i] + " M" + name + "\n.model M" + name + " ltra " + values[i] + " LEN=1\n";
  }
  ASSERT_EQ(Run(ours + ".TRAN 0.05n 30n 0 0.05n\n"), status::kOk) << MessageText();
  for (const char* node : {"3", "4", "5"})
    ExpectFollowsNgspice(*this, RunNgspiceDeck(theirs + ".tran 0.05n 30n 0 0.05n\n", std::string("v(") + node + ")"),
                         0.01, 1.0, node);
}

// The lines of a run are freed with the simulation data; the next circuit's
// transient must not reach back into them when it ends.
TEST_F(LossyLine, ARunAfterTheLinesWereFreedLeavesThemAlone) {
  ASSERT_EQ(Run("V1 1 0 DC 1\nR1 1 2 50\nT1 2 0 3 0 LEN=2 R=5 L=250n C=100p\nR2 3 0 50\n.TRAN 1n 10n\n"),
            status::kOk)
      << MessageText();
  Reset();
  InstallDeviceFamilies();
  // A run that ends before any preparation made the line models again.
  TransientHooks().RunEnded();
  EXPECT_TRUE(Devices.LtraList.Empty());
}

// A case whose points stop converging at 8 ns (ITL4 1 from there on) is
// restarted by the too small step with ITL4 50. The restarted case starts the
// line's histories afresh and runs as a case that needed no restart.
TEST_F(LossyLine, ARestartedCaseStartsTheLineHistoriesAfresh) {
  const std::string deck = Drive("50") + "T1 2 0 3 0 LEN=1 R=5 L=250n C=100p\n.TRAN 0.1n 12n 0 0.1n\n";
  std::vector<RecordingRunHost::Point> reference;
  for (const bool failing : {false, true}) {
    Reset();
    InstallDeviceFamilies();
    host = DeviceSourceHost();
    host.updateSources = [failing] {
      if (failing && !TransientRun.StepRetryDone && Engine.CurrentTime > 8e-9) Options.ITL4 = 1;
      return ::UpdateSourceValues();
    };
    TransientRun = TransientRunValues();
    ASSERT_EQ(Build(deck), status::kOk) << MessageText();
    Options.ITL4 = 50;
    host.limits = circuit.document.analysis.kinds[0].limits.texts;
    ASSERT_EQ(RunTransientAnalysis(host), status::kOk) << MessageText();
    if (!failing) reference = host.points;
  }
  EXPECT_EQ(TransientRun.StepRetryDone, 1);
  ASSERT_EQ(host.points.size(), reference.size());
  const auto far = static_cast<std::size_t>(Node("3"));
  for (std::size_t i = 0; i < reference.size(); ++i) {
    EXPECT_DOUBLE_EQ(host.points[i].x, reference[i].x) << i;
    EXPECT_NEAR(host.points[i].solution[far], reference[i].solution[far], 1e-9) << "t=" << reference[i].x;
  }
}

// In the operating point the line is its series resistance R x LEN.
TEST_F(LossyLine, OperatingPointIsTheSeriesResistance) {
  ASSERT_EQ(Run("V1 1 0 DC 1\nR1 1 2 50\nT1 2 0 3 0 LEN=2 R=5 L=250n C=100p\nR2 3 0 50\n.TRAN 1n 10n\n"),
            status::kOk)
      << MessageText();
  EXPECT_NEAR(host.points.front().solution[static_cast<std::size_t>(Node("3"))], 50.0 / 110.0, 1e-9);
}

TEST_F(LossyLine, AcOfAnRlcLineFollowsNgspiceLtra) {
  const std::string drive = "V1 1 0 DC 0 AC 1\nR1 1 2 50\nR2 3 0 50\n";
  ASSERT_EQ(RunAc(drive + "T1 2 0 3 0 LEN=1 R=5 L=250n C=100p\n", "10MEG,65MEG,120MEG"), status::kOk)
      << MessageText();
  const NgspiceRows rows = RunNgspiceDeck(
      drive + "O1 2 0 3 0 LMOD\n.model LMOD ltra R=5 L=250n C=100p LEN=1\n.ac lin 3 10MEG 120MEG\n", "v(3)");
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::complex<double> theirs(rows[i][1], rows[i][2]);
    EXPECT_NEAR(std::abs(AcAt(i, Node("3")) - theirs), 0, 1e-3 * std::abs(theirs)) << rows[i][0];
  }
}

// The delay of an LC line is that of its whole length: the AC phase is
// -w TD, not -w TD LEN.
TEST_F(LossyLine, AcOfALongLcLineIsDelayedByItsWholeDelay) {
  const std::string drive = "V1 1 0 DC 0 AC 1\nR1 1 2 50\nR2 3 0 50\n";
  ASSERT_EQ(RunAc(drive + "T1 2 0 3 0 LEN=2 L=250n C=100p\n", "10MEG"), status::kOk) << MessageText();
  const std::complex<double> h = AcAt(0, Node("3"));
  EXPECT_NEAR(std::abs(h - std::polar(0.5, -2 * std::numbers::pi * 1e7 * 10e-9)), 0, 1e-9);
  const NgspiceRows rows = RunNgspiceDeck(
      drive + "O1 2 0 3 0 LMOD\n.model LMOD ltra L=250n C=100p LEN=2\n.ac lin 1 10MEG 10MEG\n", "v(3)");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NEAR(std::abs(h - std::complex<double>(rows[0][1], rows[0][2])), 0, 1e-6);
}

// Two matched LC lines of one model, 1 and 2 long: each is delayed by its
// own length.
TEST_F(LossyLine, LinesOfOneModelKeepTheirOwnLengths) {
  ASSERT_EQ(RunAc("V1 1 0 DC 0 AC 1\nR1 1 2 50\nT1 2 0 3 0 LM LEN=1\nR2 3 0 50\n"
                  "R3 1 4 50\nT2 4 0 5 0 LM LEN=2\nR4 5 0 50\n.MODEL LM TRN(L=250n C=100p)\n",
                  "10MEG"),
            status::kOk)
      << MessageText();
  const double w = 2 * std::numbers::pi * 1e7;
  EXPECT_NEAR(std::abs(AcAt(0, Node("3")) - std::polar(0.5, -w * 5e-9)), 0, 1e-9);
  EXPECT_NEAR(std::abs(AcAt(0, Node("5")) - std::polar(0.5, -w * 10e-9)), 0, 1e-9);
}

// With TRYTOCOMPACT the histories of straight port waveforms keep two
// points; a step at the input bends them, and the points pile up.
TEST_F(LossyLine, CompactionKeepsStraightHistoriesShort) {
  class IndexHost : public DeviceSourceHost {
   public:
    int AcceptPoint(int kind, double x) override {
      highest = std::max(highest, LtraTimeIndex());
      return DeviceSourceHost::AcceptPoint(kind, x);
    }
    int highest = -1;
  };
  const std::string line = "R1 1 2 50\nT1 2 0 3 0 LEN=1 R=5 L=250n C=100p\nR2 3 0 50\n.TRAN 0.1n 20n 0 0.1n\n";
  struct Case {
    const char* source;
    bool compact;
    bool steady;  // the line stays at its operating point
  };
  std::vector<int> highest;
  for (const Case c : {Case{"V1 1 0 DC 1\n", true, true}, Case{"V1 1 0 DC 1\n", false, true},
                       Case{"V1 1 0 PULSE(0 1 1n 0.1n 0.1n 20n 100n)\n", true, false}}) {
    Reset();
    InstallDeviceFamilies();
    IndexHost counting;
    ASSERT_EQ(Build(std::string(c.source) + line), status::kOk) << MessageText();
    MoreOptions.TRYTOCOMPACT = c.compact ? 1 : 0;  // the build set the options of the deck
    counting.limits = circuit.document.analysis.kinds[0].limits.texts;
    ASSERT_EQ(RunTransientAnalysis(counting), status::kOk) << MessageText();
    ASSERT_GT(counting.points.size(), 20u);
    if (c.steady) {
      EXPECT_NEAR(counting.points.back().solution[static_cast<std::size_t>(Node("3"))], 50.0 / 105.0, 1e-6)
          << "compact " << c.compact;
    }
    highest.push_back(counting.highest);
  }
  MoreOptions = MoreSimulatorOptions();
  EXPECT_LE(highest[0], 2) << "straight histories are compacted after every point";
  EXPECT_GT(highest[1], 20) << "without the option every point stays";
  EXPECT_GT(highest[2], 2) << "the step's edges are kept";
}

struct LossyFault {
  const char* values;
  const char* message;
};

class LossyFaults : public DeckRun, public ::testing::WithParamInterface<LossyFault> {};

TEST_P(LossyFaults, AreRefusedByTheModelPreparation) {
  const int st = Build(std::string("V1 1 0 DC 1\nR1 1 2 50\nT1 2 0 3 0 ") + GetParam().values + "\nR2 3 0 50\n");
  EXPECT_NE(st, status::kOk);
  if (st != status::kAlreadyReported) ReportMessage("E", st);
  EXPECT_TRUE(MessageText().starts_with(GetParam().message)) << MessageText();
}

INSTANTIATE_TEST_SUITE_P(
    LossyLine, LossyFaults,
    ::testing::Values(
        LossyFault{"LEN=1 G=1m", "In lossy transmission lines, at least two of R,L,G,C must be specified and nonzero."},
        LossyFault{"LEN=1 R=5", "In lossy transmission lines, at least two of R,L,G,C must be specified and nonzero."},
        LossyFault{"LEN=1 R=5 L=1u", "RLCG, RL, GL, and GC lossy transmission lines are not supported."},
        LossyFault{"LEN=1 G=1m C=1p", "RLCG, RL, GL, and GC lossy transmission lines are not supported."},
        LossyFault{"R=5 L=250n C=100p", "Lossy transmission line length missing."}));

}  // namespace
