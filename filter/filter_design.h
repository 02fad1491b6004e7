#pragma once
// The filter designer's design data: the requirement the user edits, the
// working arrays of one design, the stage table and the component values the
// design leaves behind, and the texts of its transfer functions.
//
// Conventions: stages and prototype sections are numbered from 1 (entry 0 of
// the per-stage arrays is unused, except in the F0, Q0 and FN columns, whose
// entry s - 1 belongs to stage s). Component values are in ohms, farads and
// henries after a design; 1e200 marks a part left out (open) and 1e-200 a part
// replaced by a wire.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/number_format.h"
#include "filter/stage_macros.h"
#include "filter/standard_values.h"

namespace filter {

inline constexpr int kMaxOrder = 32;
inline constexpr int kStageEntries = 35;  // rows of the stage table
inline constexpr int kSlots = 37;         // per-stage arrays: entries 0 .. 36
inline constexpr double kOpen = 1e200;
inline constexpr double kShort = 1e-200;

enum FilterType { kLowPass = 0, kHighPass = 1, kBandPass = 2, kNotch = 3, kDelay = 4 };
inline constexpr int kTypeCount = 5;
enum Response { kButterworth = 0, kChebyshev = 1, kBessel = 2, kElliptic = 3, kInverseChebyshev = 4 };
inline constexpr int kResponseCount = 5;
enum Topology {
  kSallenKey = 0, kMfb = 1, kTowThomas = 2, kFleischerTow = 3, kKhn = 4, kAckerMossberg = 5, kDabp = 6,
  kTowThomas2 = 7,
};
inline constexpr int kTopologyCount = 8;
enum class Variant { kActive, kPassive };

// Elliptic and Inverse Chebyshev sections have transmission zeros.
inline bool ResponseHasZeros(int response) { return response == kElliptic || response == kInverseChebyshev; }

// |10·log10 0.5|: the ripple a Butterworth or Bessel design reports (dB).
double HalfPowerDecibels();

using StageArray = std::array<double, kSlots>;

// The intermediate results of one design, rebuilt by every design.
struct FilterWorkArrays {
  StageArray a1{};     // section s: s² + a1·s + a0
  StageArray a0{};
  StageArray zero2{};  // zero² of section s; 0 when it has none
  StageArray sigma{};  // pole entry i: real-part magnitude
  StageArray omega{};  // and imaginary part
  StageArray stageK{}; // band-pass and notch numerator constants
  double designFrequency = 0;
  double lowerEdge = 0;
  double upperEdge = 0;
  int order = 0;
};

struct LowHighMode1 {
  double passbandGain = 0, passbandRipple = 0, passbandEdge = 0, atten = 0, stopbandEdge = 0;
};
struct BandMode1 {
  double center = 0, passbandGain = 0, passbandRipple = 0, passbandWidth = 0, atten = 0, stopbandWidth = 0;
  double lowerPassEdge = 0, upperPassEdge = 0, lowerStopEdge = 0, upperStopEdge = 0;  // derived by the design
};
struct LowHighMode2 {
  double gain = 0, cutoff = 0, ripple = 0, steepness = 0;
  int order = 0;
};
struct BandMode2 {
  double gain = 0, center = 0, ripple = 0, steepness = 0, q = 0;
  int order = 0;
};
struct DelayMode2 {
  double gain = 0, delay = 0, steepness = 0;
  int order = 0;
};

// The requirement and topology choices: the block that the last good copy
// saves and restores.
struct FilterSettings {
  std::array<std::array<std::array<int, kStageEntries>, kResponseCount>, kTypeCount> topology{};
  int passiveTopology = 0;  // 0 Standard, 1 Dual
  int type = kLowPass;
  int response = kButterworth;
  std::array<int, kTypeCount> mode{};  // 1 by edges, 2 by order
  int sameCircuit = 0;
  LowHighMode2 lowHighMode2;
  LowHighMode1 lowPassMode1, highPassMode1;
  BandMode1 bandPassMode1, notchMode1;
  BandMode2 bandMode2;
  DelayMode2 delayMode2;
  double designFrequency = 0, designQ = 1, rippleUsed = 0, gainUsed = 1;
  double impedanceScale = 1, sourceLoadResistor = 50;
  std::string opampModel;
  std::string typeCaption, responseCaption;
  int oddLowPassStage = 0, oddHighPassStage = 0, gainAdjustStage = 1;
};

// Component values of the stages: R1..R12, C1..C5, L1..L5, one entry per stage.
struct StageComponents {
  std::array<StageArray, 12> r{};
  std::array<StageArray, 5> c{};
  std::array<StageArray, 5> l{};
  void SetStartValues();
};

struct FilterTexts {
  std::string description;
  std::string uDefinition;
  std::string prototype;    // ".define LP ..."
  std::string transformed;  // ".define HP/BP/BR/AP ..."
  std::array<std::string, kStageEntries + 1> stage;  // entry s: stage s
  void Clear();
};

class FilterDesign {
 public:
  explicit FilterDesign(Variant variant = Variant::kActive);
  virtual ~FilterDesign() = default;

  // Every member the user sets back to its default, for this variant.
  virtual void SetDefaults();

  bool IsActive() const { return variant_ == Variant::kActive; }
  Variant DesignVariant() const { return variant_; }
  // The topology of stage s (from 1): active, the table entry of the type and
  // response; passive, the passive topology.
  int GetStageTopology(int stage) const;
  // The stage macro of a topology and type (zeros 0 or 1).
  std::string_view GetStageMacroName(int zeros, int topology, int type) const;
  // The stage drawings of the program folder's FILTER.BIN into stageMacros
  // (see ReadStageMacroFile), and one of them into a scratch circuit.
  int ReadStageMacroFile();
  std::unique_ptr<CircuitDocument> LoadStageMacro(std::string_view name) const;

  FilterSettings settings;
  FilterSettings lastGoodSettings;

  // Results.
  FilterWorkArrays work;
  int stageTableReset = 1;  // 1: the design refills the stage table
  int numberFormatChanged = 0;
  int order = 2;
  int orderDisplay = 0;
  int stageCount = 0;
  double realisedGain = 1;
  int gainAdjustNeeded = 0;
  double referenceResistance = 0;   // R0 = 100·f/2π (ohms)
  double referenceOmega = 0;        // 2π·f
  double reciprocalReference = 0;   // 10000 / R0
  double minimumCapacitance = 1e-8;
  std::array<double, kStageEntries> fn{}, f0{}, q0{};
  StageArray gain{};  // entry s: stage s
  StageComponents parts;
  FilterTexts texts;

  // Generation options.
  NumberFormat formatPoly, formatComp;
  int plotGain = 1, plotPhase = 0, plotGroupDelay = 0, separatePlots = 0;
  int saveTitleText = 1, savePolynomialText = 1;
  int saveTo = 1, saveAs = 2;
  std::string macroName;
  int autoMacroName = 1;
  int dataPoints = 500;
  int viewCircuit = 1;

  // Standard values, in the order resistor, capacitor, inductor (the
  // inductors serve the passive designer only).
  StandardValueSet resistors{"Resistor", 10139};
  StandardValueSet capacitors{"Capacitor", 10138};
  StandardValueSet inductors{"Inductor", 10140};

  // The stage drawings, read at the start of a generation.
  StageMacroFile stageMacros;

  // Quiet design passes show no message and stop after the order.
  bool quiet = false;

 private:
  Variant variant_;
};

// Numbers of the texts (Format Poly) and of component values (Format Comp),
// trailing blanks cut.
std::string FormatPolyNumber(const FilterDesign& design, double value);
std::string FormatCompNumber(const FilterDesign& design, double value);

}  // namespace filter
