// Every offered combination of filter type, response and stage circuit (the
// first-order sections, the gain-adjust stage, the special last stages of
// odd band designs with zeros and both ladders included), built with exact
// values and run in our AC analysis: the gain follows the design's ideal
// response text. A combination whose stage drawing FILTER.BIN lacks is
// skipped and named.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <complex>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/format_text.h"
#include "filter/stage_macro_names.h"
#include "tests/filter/generation_fixture.h"
#include "tests/filter/response_text.h"

namespace filter {
namespace {

constexpr double kTolerance = 0.01;  // dB
constexpr double kFloor = -60;       // dB: below this the ideal is not compared

struct Combination {
  Variant variant;
  int type, response, topology, order;
  int oddChoice = 0;
};

std::string Describe(const Combination& c) {
  std::ostringstream text;
  text << (c.variant == Variant::kActive ? "active " : "passive ") << kTypeNames[c.type] << " "
       << kResponseNames[c.response] << " "
       << kTopologyNames[c.variant == Variant::kActive ? c.topology : 9 + c.topology] << " order " << c.order
       << " odd stage " << c.oddChoice;
  return text.str();
}

// The combinations the designer offers: each active topology that has a
// drawing name for the type and response, at an even and an odd order (the
// odd ones with each first-order section), and the passive ladders.
std::vector<Combination> OfferedCombinations() {
  std::vector<Combination> all;
  for (int type = 0; type < kTypeCount; ++type) {
    const bool band = type == kBandPass || type == kNotch;
    const bool lowHigh = type == kLowPass || type == kHighPass;
    const std::vector<int> responses = type == kDelay ? std::vector<int>{kBessel, kButterworth}
                                                      : std::vector<int>{kButterworth, kChebyshev, kBessel,
                                                                         kElliptic, kInverseChebyshev};
    for (const int response : responses)
      for (int topology = 0; topology < kTopologyCount; ++topology) {
        if (IsMissingMacro(StageMacroName(Variant::kActive, ResponseHasZeros(response), topology, type))) continue;
        const int even = band ? 2 : 4, odd = band ? 3 : 5;
        all.push_back({Variant::kActive, type, response, topology, even});
        if (type == kDelay) continue;
        for (int choice = 0; choice < (lowHigh ? 3 : 1); ++choice)
          all.push_back({Variant::kActive, type, response, topology, odd, choice});
      }
  }
  for (int type = 0; type < kDelay; ++type)
    for (const int board : {0, 1}) {
      all.push_back({Variant::kPassive, type, kButterworth, board, 4});
      all.push_back({Variant::kPassive, type, kButterworth, board, 3});
      all.push_back({Variant::kPassive, type, kChebyshev, board, 5});
    }
  return all;
}

FilterDesign Designed(const Combination& c) {
  FilterDesign d(c.variant);
  FilterSettings& s = d.settings;
  s.type = c.type;
  s.response = c.response;
  s.mode[c.type] = 2;
  s.lowHighMode2.order = s.bandMode2.order = s.delayMode2.order = c.order;
  s.lowHighMode2.steepness = s.bandMode2.steepness = 2;
  s.bandMode2.q = 2;
  s.oddLowPassStage = s.oddHighPassStage = c.oddChoice;
  s.passiveTopology = c.topology;
  for (auto& row : s.topology[c.type]) row.fill(c.topology);
  d.saveAs = 1;
  d.formatComp.Set("16G");
  d.formatPoly.Set("16G");
  return d;
}

class GenerationSweep : public GenerationFixture {
 protected:
  // Builds the combination; false (and its name kept) when a drawing is missing.
  bool BuildOrSkip(FilterDesign& d, const Combination& c) {
    const std::size_t messages = dialog.Messages().size();
    const int st = Build(d);
    if (st == status::kAlreadyReported && dialog.Messages().size() == messages && !windows.LastShown()) {
      skipped.push_back(Describe(c));
      return false;
    }
    EXPECT_EQ(st, 0) << Describe(c) << ": " << (dialog.Messages().empty() ? "" : dialog.Messages().back().text);
    return st == 0 && windows.LastShown();
  }
  // The first design of each set of stage drawings, exported and run in
  // ngspice, agrees with our AC run.
  void CheckAgainstNgspiceOncePerDrawingSet(const Combination& c, double f0) {
    const std::string key = std::to_string(int(c.variant)) + "/" + std::to_string(c.type) + "/" +
                            std::to_string(ResponseHasZeros(c.response)) + "/" + std::to_string(c.topology) + "/" +
                            std::to_string(c.order % 2) + "/" + std::to_string(c.oddChoice);
    if (!drawingSets.insert(key).second) return;
    const auto theirs = NgspiceAc(f0 / 10, f0 * 10);
    if (theirs.empty()) return;
    std::string list;
    for (const auto& [f, v] : theirs) list += (list.empty() ? "" : ",") + FormatText("%.17g", f);
    const auto ours = RunAc(*windows.LastShown(), list);
    ASSERT_EQ(ours.size(), theirs.size());
    const double scale = c.variant == Variant::kPassive ? 2 : 1;
    double worst = 0, at = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      if (Db(scale * theirs[i].second) < kFloor) continue;
      const double error = std::fabs(Db(ours[i]) - Db(theirs[i].second));
      if (!(error <= worst)) worst = error, at = theirs[i].first;
    }
    EXPECT_LE(worst, kTolerance) << "dB from ngspice at " << at << " Hz";
    ++ngspiceRuns;
  }
  std::vector<std::string> skipped;
  std::set<std::string> drawingSets;
  int ngspiceRuns = 0;
};

std::string FrequencyList(const std::vector<double>& frequencies) {
  std::ostringstream text;
  text.precision(17);
  for (std::size_t i = 0; i < frequencies.size(); ++i) text << (i ? "," : "") << frequencies[i];
  return text.str();
}

// The response text the design ends with (LP for a low-pass) next to the run.
void ExpectIdealResponse(const FilterDesign& d, const Combination& c, const std::vector<double>& frequencies,
                         const std::vector<std::complex<double>>& measured) {
  static constexpr std::string_view kIdealNames[] = {"LP", "HP", "BP", "BR", "AP"};
  const std::string& text = c.type == kLowPass ? d.texts.prototype : d.texts.transformed;
  const std::vector<double> ideal = TextMagnitudes(d, text, kIdealNames[c.type], frequencies);
  const double scale = c.variant == Variant::kPassive ? 2 : 1;
  double worst = 0, at = 0;
  for (std::size_t i = 0; i < frequencies.size(); ++i) {
    const double want = 20 * std::log10(ideal[i]);
    const double error = std::fabs(20 * std::log10(scale * std::abs(measured[i])) - want);
    if (want >= kFloor && !(error <= worst)) worst = error, at = frequencies[i];
  }
  EXPECT_LE(worst, kTolerance) << "dB off the ideal at " << at << " Hz";
}

std::vector<double> SweepAround(double f0) {
  std::vector<double> frequencies;
  for (int i = 0; i <= 40; ++i) frequencies.push_back(f0 * std::pow(10.0, (i - 20) / 20.0));
  return frequencies;
}

TEST_F(GenerationSweep, EveryCombinationFollowsItsIdealResponse) {
  int checked = 0;
  for (const Combination& c : OfferedCombinations()) {
    SCOPED_TRACE(Describe(c));
    windows = RecordingFilterWindows{};
    FilterDesign d = Designed(c);
    if (!BuildOrSkip(d, c)) continue;
    const double f0 = d.work.designFrequency;
    const std::vector<double> frequencies = SweepAround(f0);
    const auto measured = RunAc(*windows.LastShown(), FrequencyList(frequencies));
    if (measured.size() != frequencies.size()) {
      ADD_FAILURE() << "no run: " << (dialog.Messages().empty() ? "" : dialog.Messages().back().text);
      continue;
    }
    CheckAgainstNgspiceOncePerDrawingSet(c, f0);
    if (c.type == kDelay) {
      // The group delay at the low end of the sweep is the requested delay.
      const double f1 = 0.01 * f0, f2 = 0.0101 * f0;
      const auto low = RunAc(*windows.LastShown(), FrequencyList({f1, f2}));
      if (low.size() != 2u) continue;
      const double delay = -std::arg(low[1] / low[0]) / (2 * std::numbers::pi * (f2 - f1));
      EXPECT_NEAR(delay, d.settings.delayMode2.delay, 0.01 * d.settings.delayMode2.delay);
      ++checked;
      continue;
    }
    ExpectIdealResponse(d, c, frequencies, measured);
    ++checked;
  }
  EXPECT_GT(checked, 40);
  EXPECT_GT(ngspiceRuns, 30);
  if (!skipped.empty()) {
    std::string list;
    for (const std::string& s : skipped) list += "\n  " + s;
    std::cout << "Skipped for want of a stage drawing in FILTER.BIN:" << list << "\n";
  }
}

// A notch whose Sallen-Key stages (their gain set by their Q, the gain-adjust
// stage making up the rest) sit beside stages of other circuits, with and
// without the single stage of an odd order, still follows its ideal row.
TEST_F(GenerationSweep, NotchMixingSallenKeyWithOtherStagesFollowsItsIdealResponse) {
  const struct {
    int response, order;
    std::vector<int> topologies;  // stage 1, 2, ...
  } kMixes[] = {
      {kButterworth, 2, {kSallenKey, kFleischerTow}},
      {kChebyshev, 2, {kFleischerTow, kSallenKey}},
      {kBessel, 3, {kSallenKey, kTowThomas2, kSallenKey}},
      {kChebyshev, 3, {kFleischerTow, kSallenKey, kTowThomas2}},
  };
  for (const auto& mix : kMixes) {
    const Combination c{Variant::kActive, kNotch, mix.response, kSallenKey, mix.order};
    SCOPED_TRACE(Describe(c) + " mixed");
    windows = RecordingFilterWindows{};
    FilterDesign d = Designed(c);
    for (auto& row : d.settings.topology[kNotch])
      for (std::size_t s = 0; s < mix.topologies.size(); ++s) row[s] = mix.topologies[s];
    if (!BuildOrSkip(d, c)) continue;
    const std::vector<double> frequencies = SweepAround(d.work.designFrequency);
    const auto measured = RunAc(*windows.LastShown(), FrequencyList(frequencies));
    ASSERT_EQ(measured.size(), frequencies.size());
    ExpectIdealResponse(d, c, frequencies, measured);
  }
  EXPECT_TRUE(skipped.empty()) << skipped.front();
}

}  // namespace
}  // namespace filter
