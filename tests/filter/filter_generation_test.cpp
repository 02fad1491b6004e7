// Filters built as circuits headless: the parts, texts, text area and AC
// set-up of what was built, our own AC run of it against the ideal figures,
// appending to a circuit the user has (and giving it back unchanged when that
// fails), and macros with their part in Filter.cmp.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "circuit/component_group.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/grid_text_ops.h"
#include "filter/filter_generation.h"
#include "filter/filter_macro_part.h"
#include "filter/generated_parts.h"
#include "netlist/device_line.h"
#include "tests/filter/generation_fixture.h"

namespace filter {

std::unique_ptr<TempFolder> GenerationFixture::folder_;

namespace {

using namespace device_kind;

constexpr double kHalfPower = -3.010299956639812;

class FilterGeneration : public GenerationFixture {};

TEST_F(FilterGeneration, ButterworthSallenKeyCircuit) {
  FilterDesign d = LowPass(kButterworth, 2);
  ASSERT_EQ(Build(d), 0) << MessageText();
  CircuitDocument* c = windows.LastShown();
  ASSERT_NE(c, nullptr);
  const auto pulses = PartsOfKind(*c, kPulseSource);
  ASSERT_EQ(pulses.size(), 1u);
  EXPECT_EQ(GetPartAttribute(pulses[0], kAttrPart), "V1");
  EXPECT_EQ(GetPartAttribute(pulses[0], kAttrModel), "Step");
  const auto opamps = PartsOfKind(*c, kOpamp);
  ASSERT_EQ(opamps.size(), 1u);
  EXPECT_EQ(GetPartAttribute(opamps[0], kAttrModel), "$IDEAL");
  auto sorted = [](std::vector<std::string> v) { return std::sort(v.begin(), v.end()), v; };
  EXPECT_EQ(sorted(ValuesOfKind(*c, kResistor)), (std::vector<std::string>{"11.31079K", "2.23948MEG"}))
      << "R3 is open and R4 a wire";
  EXPECT_EQ(sorted(ValuesOfKind(*c, kCapacitor)), (std::vector<std::string>{"100P", "10N"}));
  for (const CircuitObject* r : PartsOfKind(*c, kResistor)) EXPECT_EQ(GetPartAttribute(r, kAttrModel), "RM1");
  for (const CircuitObject* k : PartsOfKind(*c, kCapacitor)) EXPECT_EQ(GetPartAttribute(k, kAttrModel), "CM1");
  std::vector<std::string> batteries;
  for (const CircuitObject* b : PartsOfKind(*c, kBattery)) {
    batteries.emplace_back(GetPartAttribute(b, kAttrPart));
    EXPECT_EQ(GetPartAttribute(b, kAttrValue), "15");
  }
  EXPECT_EQ(sorted(batteries), (std::vector<std::string>{"V2", "V3"}));
  for (const char* name : {"In", "Out", "VP", "VM"}) EXPECT_NE(FindGridText(*c, name), nullptr) << name;
  const GridText* label = TextStarting(*c, "Stage 1:");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->text.starts_with("Stage 1:Sallen-Key\r\nF1 = 1/(U*U+1.4142*U+1)\r\n")) << label->text;
  EXPECT_NE(TextStarting(*c, ".define LP"), nullptr);
  EXPECT_NE(TextStarting(*c, ".define U"), nullptr);
  EXPECT_NE(TextStarting(*c, "Low-Pass Butterworth Sallen-Key\r\n"), nullptr);

  EXPECT_EQ(c->textArea,
            ".MODEL Step PUL (vzero=0 vone=1 p1=0 p2=1p p3=1m p4=1.001m p5=10m)\r\n"
            ".MODEL $IDEAL OPA (Level=1 A=1E8 RoutAC=.5m RoutDC=1m)\r\n"
            ".MODEL RM1 RES (R=1 LOT=1%)\r\n"
            ".MODEL CM1 CAP (C=1 LOT=1%)\r\n");

  AnalysisState& a = c->analysis;
  EXPECT_EQ(a.LimitText(1, "FRange"), "100000,100");
  EXPECT_EQ(a.LimitText(1, "NPts"), "500");
  const std::vector<CurveRow>& rows = a.kinds[1].curveRows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].yExpression, "DB(V(OUT))");
  EXPECT_EQ(rows[1].yExpression, "DB(LP)");
  for (const CurveRow& row : rows) {
    EXPECT_EQ(row.xExpression, "f");
    EXPECT_EQ(row.xRange, "100000,100");
    EXPECT_EQ(row.yRange, "AUTO");
    EXPECT_EQ(row.plotGroup, 1);
    EXPECT_EQ(row.options & 0x80, 0x80);
  }
  EXPECT_EQ(a.kinds[1].limits.options, 8312);
  EXPECT_EQ(a.kinds[1].limits.plusMark, 1);

  const auto v = RunAc(*c, "1000");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_NEAR(Db(v[0]), kHalfPower, 1e-3);
}

TEST_F(FilterGeneration, StandardValuesRoundTheParts) {
  FilterDesign d = LowPass(kButterworth, 2);
  d.resistors.exact = 0;
  d.resistors.path = std::string(QUARVEL_SHIPPED_DATA) + "/library/E24.res";
  d.resistors.LoadValueFile();
  ASSERT_EQ(Build(d), 0) << MessageText();
  CircuitDocument* c = windows.LastShown();
  auto sorted = [](std::vector<std::string> v) { return std::sort(v.begin(), v.end()), v; };
  EXPECT_EQ(sorted(ValuesOfKind(*c, kResistor)), (std::vector<std::string>{"11K", "2.2MEG"}));
  EXPECT_EQ(sorted(ValuesOfKind(*c, kCapacitor)), (std::vector<std::string>{"100P", "10N"}));
  EXPECT_NE(c->textArea.find(".MODEL RM1 RES (R=1 LOT=5%)"), std::string::npos) << c->textArea;
  const auto v = RunAc(*c, "1000");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_NEAR(Db(v[0]), -2.860, 2e-3);
}

TEST_F(FilterGeneration, PassiveButterworthLadder) {
  FilterDesign d = LowPass(kButterworth, 3, Variant::kPassive);
  ASSERT_EQ(Build(d), 0) << MessageText();
  CircuitDocument* c = windows.LastShown();
  std::vector<std::string> named;
  for (const CircuitObject* r : PartsOfKind(*c, kResistor))
    named.push_back(std::string(GetPartAttribute(r, kAttrPart)) + "=" + std::string(GetPartAttribute(r, kAttrValue)));
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, (std::vector<std::string>{"RL=50", "RS=50"}));
  auto sorted = [](std::vector<std::string> v) { return std::sort(v.begin(), v.end()), v; };
  EXPECT_EQ(sorted(ValuesOfKind(*c, kCapacitor)), (std::vector<std::string>{"3.1831U", "3.1831U"}));
  EXPECT_EQ(ValuesOfKind(*c, kInductor), (std::vector<std::string>{"15.91549M"}));
  EXPECT_NE(c->textArea.find(".MODEL IM1 IND (L=1 LOT=1%)\r\n"), std::string::npos) << c->textArea;
  EXPECT_EQ(c->analysis.kinds[1].curveRows[0].yExpression, "DB(2*V(OUT))");
  const auto v = RunAc(*c, "1000");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_NEAR(Db(2.0 * v[0]), kHalfPower, 1e-3);
}

TEST_F(FilterGeneration, OddOrdersEndWithTheFirstOrderSection) {
  for (const int order : {5, 4}) {
    FilterDesign d = LowPass(kChebyshev, order);
    ASSERT_EQ(Build(d), 0) << MessageText();
    CircuitDocument* c = windows.LastShown();
    EXPECT_NE(TextStarting(*c, "Stage 1:Sallen-Key"), nullptr);
    EXPECT_NE(TextStarting(*c, "Stage 2:Sallen-Key"), nullptr);
    EXPECT_EQ(TextStarting(*c, "Stage 3:LODD1") != nullptr, order == 5) << order;
    EXPECT_EQ(PartsOfKind(*c, kOpamp).size(), order == 5 ? 3u : 2u);
  }
}

}  // namespace
}  // namespace filter
