// Switching transients of the semiconductor devices through the whole road,
// against Debian's ngspice on the same decks (tests/data/transients, whose
// make_references.sh writes the .ref waveforms).

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "deck_run_fixture.h"
#include "tests/devices/ngspice_oracle.h"

namespace {

struct TransientCase {
  std::string deck;
  std::vector<std::string> nodes;
  double quietUntil;  // the input does not move before this time
};

// Volts between the waveforms, once an edge may move by the time window.
constexpr double kWaveformTolerance = 5e-3;

void PrintTo(const TransientCase& c, std::ostream* os) { *os << c.deck; }

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class DeviceTransient : public DeckRun, public ::testing::WithParamInterface<TransientCase> {
 protected:
  // How far the reference value lies outside our waveform over the time
  // window around t: an edge placed by other time steps moves by a step or
  // so, which a flat comparison would count as a difference.
  double Miss(double t, double window, int node, double expected) const {
    double low = At(t, node), high = low;
    for (int k = -4; k <= 4; ++k) {
      const double v = At(std::clamp(t + k * window / 4, 0.0, host.points.back().x), node);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    return std::max({0.0, low - expected, expected - high});
  }
};

TEST_P(DeviceTransient, FollowsNgspice) {
  const TransientCase& c = GetParam();
  const std::string base = std::string(QUARVEL_TEST_DATA) + "/transients/" + c.deck;
  ASSERT_EQ(Run(FileText(base + ".cir")), status::kOk) << MessageText();
  const NgspiceRows rows = ReadNgspiceRows(base + ".ref");
  ASSERT_GT(rows.size(), 100u);
  const double stop = rows.back()[0];
  for (std::size_t k = 0; k < c.nodes.size(); ++k) {
    const int node = Node(c.nodes[k]);
    ASSERT_GT(node, 0) << c.nodes[k];
    const double start = host.points.front().solution[static_cast<std::size_t>(node)];
    EXPECT_NEAR(start, rows.front()[k + 1], 1e-4) << c.nodes[k] << " operating point";
    for (const std::vector<double>& row : rows) {
      const double t = row[0], expected = row[k + 1];
      // Before the input moves the node holds its operating point: the first
      // steps must not kick it (5e-5 relative, as junction voltages may differ).
      if (t < c.quietUntil) {
        EXPECT_NEAR(At(t, node), start, 5e-5 * std::max(1.0, std::fabs(start))) << c.nodes[k] << " t=" << t;
        continue;
      }
      EXPECT_LE(Miss(t, 2e-3 * stop, node, expected), kWaveformTolerance) << c.nodes[k] << " t=" << t;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, DeviceTransient,
                         ::testing::Values(TransientCase{"mos1_overlap", {"D"}, 2e-9},
                                           TransientCase{"mos2_overlap", {"D"}, 2e-9},
                                           TransientCase{"mos3_overlap", {"D"}, 2e-9},
                                           TransientCase{"mos5_switch", {"D"}, 1e-9},
                                           TransientCase{"mos8_switch", {"D"}, 1e-9},
                                           TransientCase{"bjt_switch", {"C", "B"}, 10e-9},
                                           TransientCase{"bjt_transit", {"C", "B"}, 5e-9},
                                           TransientCase{"gaasfet_switch", {"D"}, 1e-9}));

}  // namespace
