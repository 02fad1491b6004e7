// The shipped stage drawings: each one's structure, and each one, loaded with
// a design's values, realising its row of the stage table in ngspice.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_view_state.h"
#include "circuit/component_entry.h"
#include "circuit/device_kind.h"
#include "circuit/node_numbering.h"
#include "circuit/part_attributes.h"
#include "circuit/pin_geometry.h"
#include "filter/design_filter.h"
#include "filter/filter_design.h"
#include "filter/stage_macros.h"
#include "schematic/cir_draw.h"
#include "tests/circuit/standard_libraries.h"
#include "tests/core/temp_folder.h"
#include "tests/devices/ngspice_oracle.h"
#include "tests/netlist/deck_run_fixture.h"

namespace filter {
namespace {

using device_kind::kCapacitor;
using device_kind::kGround;
using device_kind::kInductor;
using device_kind::kOpamp;
using device_kind::kResistor;

constexpr double kTolerance = 1e-5;

class StageDrawings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(LoadStandardLibraries(), 0);
    ASSERT_EQ(ReadStageMacroFile(std::string(QUARVEL_PROGRAM_DIR) + "/FILTER.BIN", file_), 0);
  }
  static void TearDownTestSuite() { FreeStandardLibraries(); }
  static StageMacroFile file_;
};
StageMacroFile StageDrawings::file_;

// The number after the letter of a part's PART name ("R3" gives 3), else 0.
int PartNumber(const CircuitObject& part) {
  const std::string name(GetPartAttribute(&part, kAttrPart));
  return name.size() > 1 ? std::atoi(name.c_str() + 1) : 0;
}

std::vector<ShapePoint> PinPoints(const CircuitObject& part) {
  std::vector<ShapePoint> points;
  for (int i = 0; i < static_cast<int>(part.component->pins.size()); ++i) points.push_back(GetPinPosition(&part, i));
  return points;
}

TEST_F(StageDrawings, EveryDrawingChainsAndNamesItsSupplies) {
  ASSERT_FALSE(file_.macros.empty());
  for (const StageMacro& macro : file_.macros) {
    SCOPED_TRACE(macro.name);
    for (const StageMacroRecord& r : file_.RecordsOf(macro))
      for (const int v : {r.x, r.y, r.endX, r.endY}) EXPECT_TRUE(v >= 0 && v < 30000) << v;
    const std::unique_ptr<CircuitDocument> circuit = LoadStageMacro(file_, macro.name);
    std::vector<ShapePoint> points;
    std::vector<std::pair<ShapePoint, ShapePoint>> supplies;  // VCC, VEE of each opamp
    for (const CircuitObject& object : circuit->objects) {
      if (object.IsWire()) {
        points.push_back({object.x1, object.y1}), points.push_back({object.x2, object.y2});
        continue;
      }
      const std::vector<ShapePoint> pins = PinPoints(object);
      points.insert(points.end(), pins.begin(), pins.end());
      const int kind = object.DeviceKindNumber();
      if (kind == kOpamp) supplies.push_back({pins[4], pins[2]});
      const int k = PartNumber(object);
      if (kind == kResistor) {
        EXPECT_TRUE(k >= 1 && k <= 12) << k;
      }
      if (kind == kCapacitor || kind == kInductor) {
        EXPECT_TRUE(k >= 1 && k <= 5) << k;
      }
    }
    int left = 30000, right = 0;
    for (const ShapePoint& p : points) left = std::min(left, p.x), right = std::max(right, p.x);
    std::map<std::string, std::vector<ShapePoint>> texts;
    for (const GridText& text : circuit->gridTexts) texts[text.text].push_back({text.x, text.y});
    ASSERT_EQ(texts["In"].size(), 1u);
    ASSERT_EQ(texts["Out"].size(), 1u);
    for (const char* name : {"In", "Out"})
      EXPECT_NE(std::find(points.begin(), points.end(), texts[name][0]), points.end()) << name << " joins nothing";
    EXPECT_EQ(texts["In"][0].x, left);
    EXPECT_EQ(texts["Out"][0].x, right);
    for (const auto& [vcc, vee] : supplies) {
      const auto& vp = texts["VP"];
      const auto& vm = texts["VM"];
      EXPECT_NE(std::find(vp.begin(), vp.end(), vcc), vp.end()) << "VP at " << vcc.x << "," << vcc.y;
      EXPECT_NE(std::find(vm.begin(), vm.end(), vee), vm.end()) << "VM at " << vee.x << "," << vee.y;
    }
  }
}

// The value array of a drawn R, C or L part: R3 takes R3 of the stage.
const StageArray& ValuesOf(const FilterDesign& design, const CircuitObject& part) {
  const int k = PartNumber(part) - 1;
  switch (part.DeviceKindNumber()) {
    case kResistor: return design.parts.r[k];
    case kCapacitor: return design.parts.c[k];
    default: return design.parts.l[k];
  }
}

// From `first` on, the parts get the values of stage s as their VALUE texts;
// parts the values open are left out, parts they short become wires.
void ApplyStageValues(CircuitDocument& circuit, CircuitObject* first, const FilterDesign& design, int s) {
  for (CircuitObject* part = first; part;) {
    const int kind = part->DeviceKindNumber();
    CircuitObject* next = part->next;
    if (kind == kResistor || kind == kCapacitor || kind == kInductor) {
      const double v = ValuesOf(design, *part)[s];
      if (v > 1e50) {
        circuit.objects.Remove(part);
      } else if (v < 1e-50) {
        const ShapePoint a = GetPinPosition(part, 0), b = GetPinPosition(part, 1);
        part->kind = kWire, part->component = nullptr, part->attributes.Clear();
        part->x1 = a.x, part->y1 = a.y, part->x2 = b.x, part->y2 = b.y;
        part->pinCount = 0, part->nodes.clear();
      } else {
        SetPartAttribute(&circuit, *part, kAttrValue, FormatCompNumber(design, v)).flags = kAttrShowValue;
      }
    }
    part = next;
  }
}

using AcPoints = std::vector<std::pair<double, std::complex<double>>>;

// Our engine's AC run of a deck, built afresh each time.
class EngineAcRun : public DeckRun {
 public:
  void TestBody() override {}

  // V(node) at the frequencies, the deck driven at `in` by AC 1.
  AcPoints Run(const std::string& deck, const std::string& in, const std::string& node,
               const std::vector<double>& frequencies) {
    std::ostringstream list;
    list.precision(17);
    for (std::size_t i = 0; i < frequencies.size(); ++i) list << (i ? "," : "") << frequencies[i];
    AcPoints points;
    const int status = RunAc("VIN " + in + " 0 AC 1\n" + deck, list.str());
    EXPECT_EQ(status, 0) << MessageText() << "\n" << deck;
    if (status != 0) return points;
    EXPECT_EQ(host.points.size(), frequencies.size());
    // The node table keeps names in capitals.
    std::string name = node;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    const int number = Node(name);
    EXPECT_GT(number, 0) << "no node " << name;
    if (number <= 0) return points;
    for (std::size_t i = 0; i < host.points.size() && i < frequencies.size(); ++i)
      points.push_back({frequencies[i], AcAt(i, number)});
    return points;
  }
};

std::vector<double> FrequenciesOf(const AcPoints& points) {
  std::vector<double> frequencies;
  for (const auto& point : points) frequencies.push_back(point.first);
  return frequencies;
}

// One stage of a design in a deck: its parts with the design's values,
// opens left out and shorts merged, nodes named after the stage.
class StageDeck {
 public:
  // Opamps are ideal (a gain of 1e8), or with `singlePole` a gain of 1e5
  // falling from 10 Hz, as a real one is.
  explicit StageDeck(const FilterDesign& design, bool singlePole = false) : design_(design), singlePole_(singlePole) {}

  // Adds the macro as stage s between the nodes in and out; false with a
  // failure recorded when the drawing is missing or an opamp input floats.
  bool Add(const StageMacroFile& file, const std::string& macro, int s, const std::string& in,
           const std::string& out) {
    std::unique_ptr<CircuitDocument> circuit = LoadStageMacro(file, macro);
    if (!circuit) {
      ADD_FAILURE() << "no drawing " << macro;
      return false;
    }
    ApplyStageValues(*circuit, circuit->objects.Head(), design_, s);
    EXPECT_EQ(RenumberNodes(*circuit), 0);
    const std::string prefix = "s" + std::to_string(++stages_) + "_";
    std::map<int, std::string> names{{0, "0"}};
    for (const GridText& text : circuit->gridTexts) {
      if (text.text != "In" && text.text != "Out") continue;
      // A drawing whose input is its output joins the two by a source of 0 V.
      if (names.count(text.node)) deck_ << "V" << prefix << "join " << in << " " << out << " 0\n";
      names.emplace(text.node, text.text == "In" ? in : out);
    }
    auto node = [&](int n) { return names.count(n) ? names[n] : prefix + std::to_string(n); };
    std::map<int, int> pinsAtNode;
    for (const CircuitObject& part : circuit->objects)
      if (part.IsPart())
        for (int i = 0; i < part.pinCount; ++i) ++pinsAtNode[part.nodes[i]];
    for (const CircuitObject& part : circuit->objects) {
      if (!part.IsPart()) continue;
      const int kind = part.DeviceKindNumber();
      const std::string name = prefix + std::string(GetPartAttribute(&part, kAttrPart));
      if (kind == kOpamp) {
        for (const int pin : {0, 1})
          if (part.nodes[pin] != 0 && pinsAtNode[part.nodes[pin]] < 2) {
            ADD_FAILURE() << macro << ": opamp input " << pin << " floats";
            return false;
          }
        const std::string plus = node(part.nodes[0]), minus = node(part.nodes[1]), output = node(part.nodes[3]);
        if (singlePole_)
          deck_ << "G" << name << " 0 " << name << "i " << plus << " " << minus << " 1e-3\nR" << name << "i " << name
                << "i 0 1e8\nC" << name << "i " << name << "i 0 1.5915e-10\nE" << name << " " << output << " 0 "
                << name << "i 0 1\n";
        else
          deck_ << "E" << name << " " << output << " 0 " << plus << " " << minus << " 1e8\n";
      } else if (kind == kResistor || kind == kCapacitor || kind == kInductor) {
        deck_ << name.substr(prefix.size(), 1) << name << " " << node(part.nodes[0]) << " " << node(part.nodes[1]) << " " << Value(part, s) << "\n";
      }
    }
    return true;
  }
  void AddLine(const std::string& line) { deck_ << line << "\n"; }

  // The largest |V(node)| over the first `stop` seconds after a 1 mV step.
  double StepPeak(const std::string& in, const std::string& node, double stop) {
    std::ostringstream circuit;
    circuit.precision(17);
    circuit << "VIN " << in << " 0 PULSE(0 1m 0 1u 1u 1 2)\n"
            << deck_.str() << ".tran " << stop / 2000 << " " << stop << "\n";
    const NgspiceRows rows = RunNgspiceDeck(circuit.str(), "v(" + node + ")");
    EXPECT_FALSE(rows.empty()) << circuit.str();
    double peak = 0;
    for (const auto& row : rows) peak = std::max(peak, std::fabs(row[1]));
    return rows.empty() ? INFINITY : peak;
  }

  // V(node) at the ngspice points from f1 to f2, 20 a decade.
  AcPoints Run(const std::string& in, const std::string& node, double f1, double f2) {
    std::ostringstream circuit;
    circuit.precision(17);
    circuit << "VIN " << in << " 0 AC 1\n" << deck_.str() << ".ac dec 20 " << f1 << " " << f2 << "\n";
    std::string log;
    const NgspiceRows rows = RunNgspiceDeck(circuit.str(), "v(" + node + ")", &log);
    EXPECT_FALSE(rows.empty()) << circuit.str() << log;
    AcPoints points;
    for (const auto& row : rows) points.push_back({row[0], {row[1], row[2]}});
    return points;
  }

  // The same points from our engine's AC run of the deck.
  AcPoints RunHere(const std::string& in, const std::string& node, const std::vector<double>& frequencies) const {
    return EngineAcRun().Run(deck_.str(), in, node, frequencies);
  }

 private:
  std::string Value(const CircuitObject& part, int s) const {
    std::ostringstream text;
    text.precision(17);
    text << Array(part)[s];
    return text.str();
  }
  const StageArray& Array(const CircuitObject& part) const { return ValuesOf(design_, part); }
  const FilterDesign& design_;
  bool singlePole_;
  std::ostringstream deck_;
  int stages_ = 0;
};

// The stage's response from its row of the stage table (or a flat one).
using Response = std::function<std::complex<double>(double f)>;

// A delay stage: the all-pass of its prototype section, every section
// scaled by the one factor that makes their delays add up to the filter's.
Response AllPassResponse(const FilterDesign& d, int s) {
  const FilterWorkArrays& w = d.work;
  double sum = 0;
  for (int i = 1; i <= d.order / 2; ++i) sum += w.a1[i] / w.a0[i];
  const double k = 2 * sum / d.settings.delayMode2.delay;
  const double w0 = k * std::hypot(w.sigma[s], w.omega[s]), q = w0 / (2 * w.sigma[s] * k);
  return [=](double f) {
    const std::complex<double> u(0, 2 * std::numbers::pi * f / w0);
    return (u * u - u / q + 1.0) / (u * u + u / q + 1.0);
  };
}

// F0 of a high-pass row is the prototype section's pole frequency times the
// design frequency f; the stage's own pole lies at f²/F0.
// The single stage of an odd band order (the real pole's) has no zeros of
// its own: a band-pass one none, a notch one at the design frequency.
Response RowResponse(const FilterDesign& d, int s, int type, bool firstOrder, bool flat, bool single) {
  if (type == kDelay) return AllPassResponse(d, s);
  const double f = d.work.designFrequency;
  const double f0 = type == kHighPass && !firstOrder ? f * f / d.f0[s - 1] : d.f0[s - 1], q = d.q0[s - 1];
  const double fz = d.fn[s - 1] > 0 && !single ? d.fn[s - 1] : (type == kNotch ? f : 0);
  const bool zeros = fz > 0;
  return [=](double f) -> std::complex<double> {
    if (flat) return 1;
    const std::complex<double> u(0, f / f0);
    if (firstOrder) return type == kHighPass ? u / (u + 1.0) : 1.0 / (u + 1.0);
    const std::complex<double> den = u * u + u / q + 1.0;
    if (zeros) return (u * u + std::pow(fz / f0, 2)) / den;
    switch (type) {
      case kHighPass: return u * u / den;
      case kBandPass: return u / den;
      default: return 1.0 / den;
    }
  };
}

// The measured response is the expected one times a constant (the stage's
// gain, its sign included), taken where the expected one is largest; near a
// zero the opamps' finite gain leaves a rest of about 1e-7 of the peak.
void ExpectShape(const AcPoints& measured, const Response& expected,
                 const std::string& where) {
  ASSERT_FALSE(measured.empty()) << where;
  std::size_t top = 0;
  for (std::size_t i = 0; i < measured.size(); ++i)
    if (std::abs(expected(measured[i].first)) > std::abs(expected(measured[top].first))) top = i;
  const double e0 = std::abs(expected(measured[top].first));
  const std::complex<double> gain = measured[top].second / expected(measured[top].first);
  for (const auto& [f, v] : measured) {
    const std::complex<double> want = gain * expected(f);
    EXPECT_LE(std::abs(v - want), kTolerance * std::abs(gain) * std::max(std::abs(expected(f)), 1e-2 * e0))
        << where << " at " << f << " Hz: " << v << " for " << want;
  }
}

struct Spec {
  int type, response, order, topology;
  int oddChoice = 0;
  Variant variant = Variant::kActive;
  int board = 0;
};

FilterDesign Designed(const Spec& spec) {
  FilterDesign d(spec.variant);
  FilterSettings& s = d.settings;
  s.type = spec.type;
  s.response = spec.response;
  s.mode[spec.type] = 2;
  s.lowHighMode2.order = s.bandMode2.order = s.delayMode2.order = spec.order;
  s.bandMode2.q = 2;
  s.oddLowPassStage = s.oddHighPassStage = spec.oddChoice;
  s.passiveTopology = spec.board;
  for (auto& row : s.topology[spec.type]) row.fill(spec.topology);
  EXPECT_EQ(DesignFilter(d), 0);
  return d;
}

struct ActiveCase {
  Spec spec;
  std::vector<std::string> stages;  // the macro of stage 1, 2, ...
  int firstOrderStage = 0;          // the stage drawn as a first-order section
  int flatStage = 0;                // the gain-adjust stage
  int singleStage = 0;              // the one stage of an odd band order's real pole
};

// Designs that reach every active drawing, and the drawing of each stage.
const ActiveCase kActiveCases[] = {
    {{kLowPass, kButterworth, 5, kSallenKey, 0}, {"LS", "LS", "LODD1"}, 3},
    {{kLowPass, kChebyshev, 5, kMfb, 1}, {"LM", "LM", "LODD2"}, 3},
    {{kLowPass, kBessel, 5, kTowThomas, 2}, {"LT", "LT", "LODD3"}, 3},
    {{kLowPass, kButterworth, 4, kAckerMossberg}, {"LA", "LA"}},
    {{kLowPass, kChebyshev, 4, kFleischerTow}, {"LF", "LF"}},
    {{kLowPass, kElliptic, 4, kFleischerTow}, {"LFE", "LFE", "GADJ"}, 0, 3},
    {{kLowPass, kChebyshev, 4, kKhn}, {"LK", "LK"}},
    {{kLowPass, kButterworth, 4, kTowThomas2}, {"LX", "LX"}},
    {{kLowPass, kElliptic, 4, kTowThomas2}, {"LXE", "LXE", "GADJ"}, 0, 3},
    {{kHighPass, kButterworth, 5, kSallenKey, 0}, {"HS", "HS", "HODD1"}, 3},
    {{kHighPass, kChebyshev, 5, kMfb, 1}, {"HM", "HM", "HODD2"}, 3},
    {{kHighPass, kButterworth, 5, kKhn, 2}, {"HK", "HK", "HODD3"}, 3},
    {{kHighPass, kChebyshev, 4, kTowThomas2}, {"LX", "LX"}},
    {{kHighPass, kButterworth, 4, kFleischerTow}, {"HF", "HF"}},
    {{kHighPass, kElliptic, 4, kFleischerTow}, {"HFE", "HFE"}},
    {{kHighPass, kInverseChebyshev, 4, kTowThomas2}, {"LXE", "LXE"}},
    {{kBandPass, kButterworth, 2, kMfb}, {"PM", "PM"}},
    {{kBandPass, kButterworth, 2, kSallenKey}, {"PS", "PS"}},
    {{kBandPass, kChebyshev, 2, kFleischerTow}, {"PF", "PF"}},
    {{kBandPass, kElliptic, 2, kFleischerTow}, {"PFE", "PFE"}},
    {{kBandPass, kChebyshev, 2, kTowThomas}, {"PT", "PT"}},
    {{kBandPass, kChebyshev, 2, kAckerMossberg}, {"PA", "PA"}},
    {{kBandPass, kButterworth, 2, kKhn}, {"PK", "PK"}},
    {{kBandPass, kChebyshev, 2, kTowThomas2}, {"LX", "LX"}},
    {{kBandPass, kElliptic, 3, kTowThomas2}, {"LXE", "LXE", "PM"}, 0, 0, 3},
    {{kNotch, kButterworth, 2, kTowThomas2}, {"LX", "LX"}},
    {{kNotch, kChebyshev, 3, kTowThomas}, {"RT", "RT", "RT"}, 0, 0, 3},
    {{kNotch, kButterworth, 2, kAckerMossberg}, {"RA", "RA"}},
    {{kNotch, kChebyshev, 2, kFleischerTow}, {"RF", "RF"}},
    {{kNotch, kInverseChebyshev, 2, kFleischerTow}, {"RFE", "RFE"}},
    {{kNotch, kElliptic, 3, kTowThomas2}, {"LXE", "LXE", "RME"}, 0, 0, 3},
    {{kDelay, kBessel, 4, kTowThomas2}, {"LX", "LX"}},
    {{kDelay, kBessel, 4, kTowThomas}, {"AT", "AT"}},
    {{kDelay, kBessel, 4, kAckerMossberg}, {"AA", "AA"}},
    {{kDelay, kBessel, 4, kFleischerTow}, {"AF", "AF"}},
    {{kLowPass, kElliptic, 4, kSallenKey}, {"LSE", "LSE", "GADJ"}, 0, 3},
    {{kHighPass, kElliptic, 4, kSallenKey}, {"HSE", "HSE"}},
    {{kHighPass, kInverseChebyshev, 4, kSallenKey}, {"HSE", "HSE"}},
    {{kBandPass, kElliptic, 2, kSallenKey}, {"PSE", "PSE"}},
    {{kNotch, kInverseChebyshev, 2, kSallenKey}, {"RSE", "RSE"}},
    {{kNotch, kButterworth, 2, kSallenKey}, {"RS", "RS"}},
    {{kNotch, kBessel, 3, kSallenKey}, {"RS", "RS", "RS"}, 0, 0, 3},
    {{kNotch, kChebyshev, 3, kKhn}, {"RK", "RK", "RK"}, 0, 0, 3},
    {{kBandPass, kButterworth, 2, kDabp}, {"PD", "PD"}},
    {{kDelay, kBessel, 4, kDabp}, {"AD", "AD"}},
    {{kDelay, kBessel, 4, kMfb}, {"AM", "AM"}},
};
TEST_F(StageDrawings, ActiveStagesRealiseTheirTableRows) {

  for (const ActiveCase& c : kActiveCases) {
    const FilterDesign design = Designed(c.spec);
    for (std::size_t i = 0; i < c.stages.size(); ++i) {
      const int s = static_cast<int>(i) + 1;
      const std::string where = c.stages[i] + " as stage " + std::to_string(s) + " of type " +
                                std::to_string(c.spec.type) + ", response " + std::to_string(c.spec.response) +
                                " (F0 " + std::to_string(design.f0[s - 1]) + ", Q0 " + std::to_string(design.q0[s - 1]) +
                                ", FN " + std::to_string(design.fn[s - 1]) + ")";
      StageDeck deck(design);
      if (!deck.Add(file_, c.stages[i], s, "nin", "nout")) continue;
      const double f0 = design.f0[s - 1] > 0 ? design.f0[s - 1] : design.work.designFrequency;
      const Response row =
          RowResponse(design, s, c.spec.type, s == c.firstOrderStage, s == c.flatStage, s == c.singleStage);
      const AcPoints ngspice = deck.Run("nin", "nout", f0 / 10, f0 * 10);
      ExpectShape(ngspice, row, where + " in ngspice");
      ExpectShape(deck.RunHere("nin", "nout", FrequenciesOf(ngspice)), row, where + " in our AC run");
    }
  }
}

// |H| of the doubly terminated Butterworth or Chebyshev ladder: half the
// prototype's magnitude at the transformed frequency.
double LadderMagnitude(const FilterDesign& d, double f) {
  const double fc = d.work.designFrequency, q = d.settings.designQ;
  double w = 0;
  switch (d.settings.type) {
    case kLowPass: w = f / fc; break;
    case kHighPass: w = fc / f; break;
    case kBandPass: w = q * (f / fc - fc / f); break;
    default: w = 1 / (q * (f / fc - fc / f)); break;
  }
  const int n = d.order;
  if (d.settings.response == kButterworth) return 0.5 / std::sqrt(1 + std::pow(w, 2 * n));
  // The element values take 17.37 for 40/ln 10 (17.3718), so the ladder's
  // ripple is the design's times 40/(17.37·ln 10).
  const double ripple = d.settings.rippleUsed * 40 / (17.37 * std::numbers::ln10);
  const double e2 = std::pow(10, ripple / 10) - 1;
  const double t = std::fabs(w) <= 1 ? std::cos(n * std::acos(w)) : std::cosh(n * std::acosh(std::fabs(w)));
  return 0.5 / std::sqrt(1 + e2 * t * t);
}

// Every opamp of every active drawing is fed back on its inverting input:
// with opamps of finite gain and speed a 1 mV step settles, where feedback
// on the wrong input would run away within microseconds (the AC check above
// cannot tell the two apart).
TEST_F(StageDrawings, ActiveStagesSettleWithRealOpamps) {
  std::vector<std::string> checked;
  for (const ActiveCase& c : kActiveCases) {
    const FilterDesign design = Designed(c.spec);
    for (std::size_t i = 0; i < c.stages.size(); ++i) {
      if (std::find(checked.begin(), checked.end(), c.stages[i]) != checked.end()) continue;
      checked.push_back(c.stages[i]);
      StageDeck deck(design, true);
      if (!deck.Add(file_, c.stages[i], static_cast<int>(i) + 1, "nin", "nout")) continue;
      EXPECT_LT(deck.StepPeak("nin", "nout", 0.02), 1.0) << c.stages[i];
    }
  }
}

const char* const kBoards[2][kTypeCount] = {{"P_LS", "P_HS", "P_PS", "P_NS", ""},
                                           {"P_LD", "P_HD", "P_PD", "P_ND", ""}};

TEST_F(StageDrawings, LaddersRealiseTheirResponse) {
  for (const int board : {0, 1})
    for (const int type : {kLowPass, kHighPass, kBandPass, kNotch})
      for (const auto& [response, order] : {std::pair{kButterworth, 3}, {kButterworth, 4}, {kChebyshev, 5}}) {
        const FilterDesign d = Designed({type, response, order, 0, 0, Variant::kPassive, board});
        const std::string where = std::string(kBoards[board][type]) + " order " + std::to_string(order);
        StageDeck deck(d);
        const double rl = d.settings.impedanceScale * d.settings.sourceLoadResistor;
        deck.AddLine("RL nsrc n1 " + std::to_string(rl));
        int s = 1;
        for (; s <= order / 2; ++s)
          deck.Add(file_, kBoards[board][type], s, "n" + std::to_string(s), "n" + std::to_string(s + 1));
        if (order % 2) deck.Add(file_, std::string(kBoards[board][type]) + "_E", s, "n" + std::to_string(s), "n" + std::to_string(s + 1)), ++s;
        deck.AddLine("RS n" + std::to_string(s) + " 0 " + std::to_string(rl));
        const double fc = d.work.designFrequency;
        const std::string out = "n" + std::to_string(s);
        const AcPoints ngspice = deck.Run("nsrc", out, fc / 10, fc * 10);
        for (const auto& [run, points] : {std::pair{"ngspice", ngspice},
                                           {"our AC run", deck.RunHere("nsrc", out, FrequenciesOf(ngspice))}}) {
          ASSERT_EQ(points.size(), ngspice.size()) << where << " in " << run;
          for (const auto& [f, v] : points) {
            const double want = LadderMagnitude(d, f);
            EXPECT_NEAR(std::abs(v), want, kTolerance * std::max(want, 1e-3))
                << where << " in " << run << " at " << f << " Hz";
          }
        }
      }
}


// Grounds that nothing reaches any more once the parts the values open are
// gone.
void RemoveLoneGrounds(CircuitDocument& circuit) {
  std::vector<ShapePoint> points;
  for (const CircuitObject& object : circuit.objects) {
    if (object.IsWire()) points.push_back({object.x1, object.y1}), points.push_back({object.x2, object.y2});
    if (object.IsPart() && object.DeviceKindNumber() != kGround)
      for (const ShapePoint& p : PinPoints(object)) points.push_back(p);
  }
  for (CircuitObject* object = circuit.objects.Head(); object;) {
    CircuitObject* next = object->next;
    if (object->IsPart() && object->DeviceKindNumber() == kGround &&
        std::find(points.begin(), points.end(), ShapePoint{object->x1, object->y1}) == points.end())
      circuit.objects.Remove(object);
    object = next;
  }
}

// Every drawing once, with the values of a design that uses it, side by side
// in one circuit file (written where QUARVEL_STAGE_SHEET names, for the
// window test), which reads back part for part.
TEST_F(StageDrawings, SheetOfEveryDrawingReadsBack) {
  CircuitDocument sheet;
  std::vector<std::string> placed;
  int x = 2, y = 4, rowHeight = 0, parts = 0;
  auto place = [&](const std::string& name, const FilterDesign& design, int s) {
    if (std::find(placed.begin(), placed.end(), name) != placed.end()) return;
    const StageMacro* macro = file_.Find(name);
    ASSERT_NE(macro, nullptr) << name;
    int width = 0, height = 0;
    for (const StageMacroRecord& r : file_.RecordsOf(*macro))
      width = std::max({width, r.x, r.endX}), height = std::max({height, r.y, r.endY});
    if (x + width > 240) x = 2, y += rowHeight + 10, rowHeight = 0;
    CircuitObject* last = sheet.objects.Tail();
    ASSERT_TRUE(AddStageMacro(sheet, file_, name, x, y));
    ApplyStageValues(sheet, last ? last->next : sheet.objects.Head(), design, s);
    GridText* label = sheet.NewTextObject();
    label->text = name + ":", label->x = x, label->y = y - 2;
    placed.push_back(name);
    x += width + 8, rowHeight = std::max(rowHeight, height);
  };
  for (const ActiveCase& c : kActiveCases) {
    const FilterDesign design = Designed(c.spec);
    for (std::size_t i = 0; i < c.stages.size(); ++i) place(c.stages[i], design, static_cast<int>(i) + 1);
  }
  for (const int board : {0, 1})
    for (const int type : {kLowPass, kHighPass, kBandPass, kNotch}) {
      const FilterDesign d = Designed({type, kButterworth, 3, 0, 0, Variant::kPassive, board});
      place(kBoards[board][type], d, 1);
      place(std::string(kBoards[board][type]) + "_E", d, 2);
    }
  EXPECT_EQ(placed.size(), file_.macros.size());
  RemoveLoneGrounds(sheet);
  sheet.viewOptions = kShowGridText | kShowAttributeText;
  for (const CircuitObject& object : sheet.objects) parts += object.IsPart();
  const char* named = std::getenv("QUARVEL_STAGE_SHEET");
  TempFolder folder;
  const std::string path = named ? named : folder.File("stages.cir");
  CircuitViewState view;
  ASSERT_EQ(SaveCircuitFile(sheet, view, path), 0);
  CircuitDocument read;
  ASSERT_EQ(ReadCircuitFile(read, path, 0), 0);
  int readParts = 0;
  for (const CircuitObject& object : read.objects) readParts += object.IsPart();
  EXPECT_EQ(readParts, parts);
}

}  // namespace
}  // namespace filter
