/*
 * Gives a filter design its starting state and answers questions about its stages. The constructor
 * and the sheet's reset share SetDefaults, which replaces the settings and clears the previous
 * results. Stage queries depend on the variant: a passive design has one topology for all stages,
 * an active one has a table by type, response and stage. Macro loading and number formatting are
 * passed on to shared functions.
 */
#include "filter/filter_design.h"

#include <cmath>

#include "circuit/circuit_document.h"
#include "core/format_number.h"
#include "core/text_edits.h"
#include "filter/stage_macro_names.h"

namespace filter {

// 10 * log10(0.5) is about -3.0103, returned as the positive 3.0103 dB.
double HalfPowerDecibels() { return std::fabs(10.0 * std::log10(0.5)); }

void StageComponents::SetStartValues() {
  for (StageArray& column : r) column.fill(kOpen);
  for (StageArray& column : c) column.fill(1.0);
  for (StageArray& column : l) column.fill(1.0);
}

void FilterTexts::Clear() {
  description.clear();
  uDefinition.clear();
  prototype.clear();
  transformed.clear();
  for (std::string& text : stage) text.clear();
}

FilterDesign::FilterDesign(Variant variant) : variant_(variant) {
  // Set here and not in SetDefaults, so a later reset leaves the value sets as the user has them.
  resistors.exact = capacitors.exact = inductors.exact = 1;
  SetDefaults();
}

namespace {

void SetRequirementDefaults(FilterSettings& s) {
  const double halfPower = HalfPowerDecibels();
  s = FilterSettings{};
  // One mode per filter type; the last is Delay, which the Design page holds to mode 2.
  s.mode = {1, 1, 1, 1, 2};
  s.sameCircuit = 1;
  s.lowHighMode2 = {.gain = 0, .cutoff = 1000, .ripple = 1.0, .steepness = 1.5, .order = 2};
  s.lowPassMode1 = {.passbandGain = 0, .passbandRipple = halfPower, .passbandEdge = 1000, .atten = 20,
                    .stopbandEdge = 2000};
  // The edges mirror the low-pass: the stopband edge, 1000, lies below the passband edge, 2000.
  s.highPassMode1 = {.passbandGain = 0, .passbandRipple = halfPower, .passbandEdge = 2000, .atten = 20,
                     .stopbandEdge = 1000};
  s.bandPassMode1 = {.center = 1000, .passbandGain = 0, .passbandRipple = halfPower, .passbandWidth = 100,
                     .atten = 20, .stopbandWidth = 200};
  // The widths are the reverse of the bandpass: a notch has its stopband, 100, inside the passband
  // width of 200.
  s.notchMode1 = {.center = 1000, .passbandGain = 0, .passbandRipple = halfPower, .passbandWidth = 200,
                  .atten = 20, .stopbandWidth = 100};
  s.bandMode2 = {.gain = 0, .center = 1000, .ripple = 1.0, .steepness = 1.5, .q = 10, .order = 2};
  s.delayMode2 = {.gain = 0, .delay = 0.001, .steepness = 1.5, .order = 2};
  s.impedanceScale = 1.0;
  s.sourceLoadResistor = 50;
  s.opampModel = "$IDEAL";
}

// Sallen-Key for every stage of the filtering types, MFB for Delay.
void SetTopologyDefaults(FilterSettings& s) {
  constexpr int kDefaultStages = 33;
  for (int type = 0; type < kTypeCount; ++type)
    for (auto& row : s.topology[type])
      for (int stage = 0; stage < kDefaultStages; ++stage) row[stage] = type == kDelay ? kMfb : kSallenKey;
}

}  // namespace

void FilterDesign::SetDefaults() {
  // Must come first, because it replaces the whole settings object and would wipe topologies set
  // before it.
  SetRequirementDefaults(settings);
  if (IsActive()) SetTopologyDefaults(settings);
  stageTableReset = 1;
  numberFormatChanged = 0;
  order = 2;
  orderDisplay = 0;
  realisedGain = 1.0;
  fn.fill(0);
  f0.fill(0);
  q0.fill(0);
  gain.fill(0);
  formatPoly.Set("5G");
  formatComp.Set("5");
  plotGain = 1;
  plotPhase = plotGroupDelay = separatePlots = 0;
  saveTitleText = savePolynomialText = 1;
  saveTo = 1;
  saveAs = 2;
  macroName.clear();
  autoMacroName = 1;
  dataPoints = 500;
}

int FilterDesign::GetStageTopology(int stage) const {
  if (!IsActive()) return settings.passiveTopology;
  // Stages count from 1, so stage 1 reads entry 0. A number outside the table gives Sallen-Key
  // instead of an access beyond the row.
  if (stage < 1 || stage > kStageEntries) return kSallenKey;
  return settings.topology[settings.type][settings.response][stage - 1];
}

std::string_view FilterDesign::GetStageMacroName(int zeros, int topology, int type) const {
  return StageMacroName(variant_, zeros, topology, type);
}

// The namespace qualifier is needed: inside the class the member's own name hides the free
// function.
int FilterDesign::ReadStageMacroFile() { return filter::ReadStageMacroFile(StageMacroFilePath(), stageMacros); }

std::unique_ptr<CircuitDocument> FilterDesign::LoadStageMacro(std::string_view name) const {
  return filter::LoadStageMacro(stageMacros, name);
}

namespace {
std::string Formatted(const NumberFormat& format, double value) {
  std::string text;
  FormatNumber(text, value, format.digits, format.style, 0);
  return TrimTrailingSpaces(text);
}
}  // namespace

std::string FormatPolyNumber(const FilterDesign& design, double value) {
  return Formatted(design.formatPoly, value);
}
std::string FormatCompNumber(const FilterDesign& design, double value) {
  return Formatted(design.formatComp, value);
}

}  // namespace filter
