// The output and input noise of one-device stages against Debian's ngspice
// (the numbers in tests/data/noise, written by its make_references.sh).

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "deck_run_fixture.h"
#include "devices/mosfet_instance.h"
#include "engine/noise_sources.h"

namespace {

struct NoiseReference {
  double frequency, output, input;
};

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<NoiseReference> ReadReference(const std::string& path) {
  std::ifstream in(path);
  std::vector<NoiseReference> rows;
  for (NoiseReference r{}; in >> r.frequency >> r.output >> r.input;) rows.push_back(r);
  return rows;
}

class DeviceNoiseForms : public DeckRun {
 protected:
  // The deck's AC noise run at the listed frequencies, V1 the input.
  int RunNoise(const std::string& deck, const std::string& frequencies, const std::string& output) {
    Engine.CurrentAnalysisKind = 1;
    if (const int st = Build(deck)) return st;
    CAcRun run;
    run.texts[kAcRange] = frequencies;
    run.texts[kAcNoiseInput] = "V1";
    run.texts[kAcNoiseOutput] = output;
    host.optionWord = 0x3000;
    host.curveClasses = {kNoiseClass, 0x2000};
    return RunAcAnalysis(run, host);
  }
};

class DeviceNoise : public DeviceNoiseForms, public ::testing::WithParamInterface<const char*> {};

TEST_P(DeviceNoise, MatchesNgspice) {
  const std::string name = GetParam();
  const std::string folder = std::string(QUARVEL_TEST_DATA) + "/noise/";
  const std::vector<NoiseReference> expected = ReadReference(folder + name + ".ref");
  ASSERT_EQ(expected.size(), 5u) << name;
  ASSERT_EQ(RunNoise(FileText(folder + name + ".cir"), "10,100,1k,10k,100k", name == "diode" ? "2" : "V(3)"),
            status::kOk) << MessageText();
  ASSERT_EQ(host.points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& p = host.points[i];
    EXPECT_DOUBLE_EQ(p.x, expected[i].frequency);
    // Within the difference of the two programs' physical constants and
    // operating points.
    EXPECT_NEAR(p.outputNoise, expected[i].output, 1e-3 * expected[i].output) << name << " at " << p.x;
    EXPECT_NEAR(p.inputNoise, expected[i].input, 1e-3 * expected[i].input) << name << " at " << p.x;
  }
}

INSTANTIATE_TEST_SUITE_P(Families, DeviceNoise,
                         ::testing::Values("diode", "bjt", "jfet", "gaasfet", "mos1", "mos2", "mos3", "bsim3_noimod2",
                                           "bsim3_noimod3", "bsim3_weak", "bsim3_a0", "bsim3_linear", "bsim3_pmos"),
                         [](const auto& info) { return std::string(info.param); });

// The MOSFET flicker forms by NLEV (ngspice has none of them): the channel
// entry's density squared falls between two frequencies by the flicker
// power, KF |ID|^AF / (Cox L^2 f) with NLEV 0, KF |ID|^AF / (Cox W L f) with
// NLEV 1 and KF gm^2 / (Cox W L f^AF) with NLEV 2.
TEST_F(DeviceNoiseForms, MosfetFlickerFollowsNlev) {
  constexpr double kKf = 1e-25, kAf = 1.5, kW = 10e-6, kL = 2e-6;
  const double cox = 3.45314379969e-11 / 20e-9;
  for (int nlev : {0, 1, 2}) {
    ResetSimulationData();
    host.points.clear();
    std::vector<NoiseSourceTable> tables;
    host.groupY = [&tables] {
      tables.push_back(NoiseSources);
      return 0.0;
    };
    const std::string deck = "VDD 4 0 DC 5\nV1 1 0 DC 1.5 AC 1\nM1 3 1 0 0 MM W=10u L=2u\nRD 4 3 10k\n"
                             ".MODEL MM NMOS(LEVEL=1 VTO=0.7 KP=50u TOX=20n KF=1e-25 AF=1.5 NLEV=" +
                             std::to_string(nlev) + ")\n";
    ASSERT_EQ(RunNoise(deck, "100,1k", "3"), status::kOk) << MessageText();
    ASSERT_EQ(tables.size(), 2u);
    const MosfetInstance& m = *Devices.MosfetList.As<MosfetInstance>().begin();
    const auto channel = [&m](const NoiseSourceTable& t) {
      for (int i = 0; i < t.Count(); ++i)
        if (t.node1[i] == m.DrainPrime && t.node2[i] == m.SourcePrime) return t.densities[i] * t.densities[i];
      return -1.0;
    };
    const double id = std::pow(std::fabs(m.Cd), kAf);
    const double expected = nlev == 0   ? kKf * id / (cox * kL * kL) * (1 / 100.0 - 1 / 1000.0)
                            : nlev == 1 ? kKf * id / (cox * kW * kL) * (1 / 100.0 - 1 / 1000.0)
                                        : kKf * m.Gm * m.Gm / (cox * kW * kL) *
                                              (std::pow(100.0, -kAf) - std::pow(1000.0, -kAf));
    EXPECT_NEAR(channel(tables[0]) - channel(tables[1]), expected, 1e-9 * expected) << "NLEV " << nlev;
  }
}

}  // namespace
