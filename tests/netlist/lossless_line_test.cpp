// The lossless transmission line from SPICE text: delays and reflections
// against ngspice's T line, the DC connection and the AC phase.

#include <cmath>
#include <numbers>
#include <string>

#include "deck_run_fixture.h"
#include "tests/devices/ngspice_oracle.h"

namespace {

using LosslessLine = DeckRun;

// ngspice rows (time, v(2), v(3)) against our run where ngspice is flat for
// 50 ps around the row: at the edges the two step grids interpolate apart.
void ExpectFollowsNgspice(const DeckRun& run, const NgspiceRows& rows, double tolerance) {
  ASSERT_GT(rows.size(), 20u);
  const auto flat = [&rows, tolerance](std::size_t i, std::size_t column) {
    for (const std::vector<double>& other : rows)
      if (std::fabs(other[0] - rows[i][0]) < 50e-12 && std::fabs(other[column] - rows[i][column]) > tolerance / 2)
        return false;
    return true;
  };
  int compared = 0;
  for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
    const double t = rows[i][0];
    for (std::size_t column : {1u, 2u}) {
      if (!flat(i, column)) continue;
      EXPECT_NEAR(run.At(t, run.Node(column == 1 ? "2" : "3")), rows[i][column], tolerance) << "t=" << t;
      ++compared;
    }
  }
  EXPECT_GT(compared, 20);
}

constexpr const char* kDrive = "V1 1 0 PULSE(0 1 0.5n 0.1n 0.1n 2n 10n)\nR1 1 2 50\n";

TEST_F(LosslessLine, MatchedLineDelaysThePulse) {
  const std::string circuit = std::string(kDrive) + "T1 2 0 3 0 Z0=50 TD=1n\nR2 3 0 50\n";
  ASSERT_EQ(Run(circuit + ".TRAN 0.01n 5n\n"), status::kOk) << MessageText();
  // Half the drive at the near end, the same one nanosecond later at the far end.
  EXPECT_NEAR(At(1.5e-9, Node("2")), 0.5, 5e-3);
  EXPECT_NEAR(At(1.4e-9, Node("3")), 0.0, 5e-3);
  EXPECT_NEAR(At(2.5e-9, Node("3")), 0.5, 5e-3);
  EXPECT_NEAR(At(4.0e-9, Node("3")), 0.0, 5e-3);
  const NgspiceRows rows = RunNgspiceDeck(circuit + ".tran 0.01n 5n\n", "v(2) v(3)");
  ExpectFollowsNgspice(*this, rows, 5e-3);
}

TEST_F(LosslessLine, OpenLineReflectsAndDoublesAtItsEnd) {
  const std::string circuit = std::string(kDrive) + "T1 2 0 3 0 Z0=50 TD=1n\nR2 3 0 1Meg\n";
  ASSERT_EQ(Run(circuit + ".TRAN 0.01n 6n\n"), status::kOk) << MessageText();
  EXPECT_NEAR(At(2.5e-9, Node("3")), 1.0, 1e-2);
  EXPECT_NEAR(At(3.2e-9, Node("2")), 0.5, 1e-2);  // the reflection back at the near end
  EXPECT_NEAR(At(5.2e-9, Node("2")), 0.0, 1e-2);
  const NgspiceRows rows = RunNgspiceDeck(circuit + ".tran 0.01n 6n\n", "v(2) v(3)");
  ExpectFollowsNgspice(*this, rows, 1e-2);
}

TEST_F(LosslessLine, OperatingPointConnectsThePorts) {
  ASSERT_EQ(Run("V1 1 0 DC 2\nR1 1 2 100\nT1 2 0 3 0 Z0=0 F=1G NL=0.25\nR2 3 0 100\n.TRAN 1n 10n\n"),
            status::kOk)
      << MessageText();
  EXPECT_NEAR(host.points.front().solution[static_cast<std::size_t>(Node("3"))], 1.0, 1e-6);
  EXPECT_NEAR(Final(Node("3")), 1.0, 1e-6);
}

TEST_F(LosslessLine, StepsStayWithinHalfTheDelay) {
  ASSERT_EQ(Run("V1 1 0 PULSE(0 1 1n 1n 1n 20n 50n)\nR1 1 2 50\nT1 2 0 3 0 Z0=50 TD=1n\n"
                "R2 3 0 50\nC2 3 0 1p\n.TRAN 5n 50n\n"),
            status::kOk)
      << MessageText();
  double longest = 0;
  for (std::size_t i = 1; i < host.points.size(); ++i)
    longest = std::max(longest, host.points[i].x - host.points[i - 1].x);
  EXPECT_LE(longest, 0.5e-9 * (1 + 1e-9));
}

TEST_F(LosslessLine, AcIsTheDelayedWave) {
  ASSERT_EQ(RunAc("V1 1 0 DC 0 AC 1\nR1 1 2 50\nT1 2 0 3 0 Z0=50 TD=1n\nR2 3 0 50\n", "100MEG"), status::kOk)
      << MessageText();
  const std::complex<double> h = AcAt(0, Node("3"));
  EXPECT_NEAR(std::abs(h), 0.5, 1e-9);
  EXPECT_NEAR(std::arg(h) * 180 / std::numbers::pi, -36.0, 1e-6);
}

// Two lines of one model, each with its own delay: each keeps its own
// (the later line's values do not reach the earlier one).
TEST_F(LosslessLine, LinesOfOneModelKeepTheirOwnValues) {
  ASSERT_EQ(RunAc("V1 1 0 DC 0 AC 1\nR1 1 2 50\nT1 2 0 3 0 TL TD=1n\nR2 3 0 50\n"
                  "R3 1 4 100\nT2 4 0 5 0 TL Z0=100 F=100MEG NL=0.2\nR4 5 0 100\n"
                  ".MODEL TL TRN(Z0=50)\n",
                  "100MEG"),
            status::kOk)
      << MessageText();
  const double w = 2 * std::numbers::pi * 1e8;
  EXPECT_NEAR(std::abs(AcAt(0, Node("3")) - std::polar(0.5, -w * 1e-9)), 0, 1e-9);
  EXPECT_NEAR(std::abs(AcAt(0, Node("5")) - std::polar(0.5, -w * 2e-9)), 0, 1e-9);
}

}  // namespace
