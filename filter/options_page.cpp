#include "filter/options_page.h"

#include <array>

#include "core/format_text.h"
#include "core/file_paths.h"
#include "core/program_folders.h"
#include "filter/design_filter.h"
#include "filter/designer_sheet.h"
#include "shell/dialog_rules.h"

namespace filter {

namespace {

using namespace options_ids;

constexpr std::size_t kMacroNameLength = 260;
constexpr std::size_t kTextLength = 100;

struct FlagControl {
  int id;
  int FilterDesign::*flag;
};
constexpr FlagControl kFlags[] = {
    {16309, &FilterDesign::plotGain},         {16310, &FilterDesign::plotPhase},
    {16311, &FilterDesign::plotGroupDelay},   {16312, &FilterDesign::separatePlots},
    {kTitleText, &FilterDesign::saveTitleText}, {kPolynomialText, &FilterDesign::savePolynomialText},
    {kAutoName, &FilterDesign::autoMacroName}, {kViewCircuit, &FilterDesign::viewCircuit},
};

// A radio button's group.
struct RadioGroup {
  int first, last;
};
constexpr RadioGroup kRadioGroups[] = {{kNewCircuit, kCurrentCircuit}, {kAsCircuit, kAsMacro}, {5801, 5803}, {5806, 5808}};

constexpr std::array<const char*, kTypeCount> kTypeLetters = {"L", "H", "B", "N", "D"};
constexpr std::array<const char*, kResponseCount> kResponseLetters = {"B", "C", "BE", "E", "I"};
constexpr std::array<const char*, kTopologyCount> kTopologyLetters = {"S", "M", "T", "F", "K", "A", "D", "2"};

// The Design page's edits the name takes: by type, Mode 1 then Mode 2.
struct NameTexts {
  int mode1First, mode1Second, mode2First, mode2Second;
};
constexpr std::array<NameTexts, kTypeCount> kNameTexts = {{
    {16242, 16244, 16221, 16223},
    {16272, 16274, 16221, 16223},
    {16250, 16255, 16231, 16233},
    {16260, 16265, 16231, 16233},
    {0, 0, 16282, 16281},
}};

std::string CircuitLetter(const FilterDesign& design) {
  if (!design.IsActive()) return design.settings.passiveTopology == 0 ? "S" : "D";
  const int first = design.GetStageTopology(1);
  const int stages = GetFilterStageCount(design, nullptr, nullptr);
  for (int stage = 2; stage <= stages; ++stage)
    if (design.GetStageTopology(stage) != first) return "X";
  return first >= 0 && first < kTopologyCount ? kTopologyLetters[static_cast<std::size_t>(first)] : "X";
}

// Letters, digits, '_', '+' and '-' stay; '.' becomes 'p'; the rest '_'.
std::string SafeNameText(std::string text) {
  for (char& c : text) {
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '+' || c == '-';
    if (!kept) c = c == '.' ? 'p' : '_';
  }
  return text;
}

}  // namespace

std::string AutoMacroFileName(const DesignerSheet& sheet) {
  const FilterDesign& design = sheet.design;
  const FilterSettings& s = design.settings;
  const NameTexts& texts = kNameTexts[static_cast<std::size_t>(s.type)];
  const bool mode1 = s.mode[static_cast<std::size_t>(s.type)] == 1 && s.type != kDelay;
  auto text = [&](int id) { return SafeNameText(sheet.designPage.controls.Text(id).substr(0, kTextLength)); };
  return FormatText("%s_%s_%s_%s_%s", kTypeLetters[static_cast<std::size_t>(s.type)],
                    kResponseLetters[static_cast<std::size_t>(s.response)], CircuitLetter(design),
                    text(mode1 ? texts.mode1First : texts.mode2First),
                    text(mode1 ? texts.mode1Second : texts.mode2Second)) +
         ".MAC";
}

void OptionsPageModel::Init() {
  created_ = true;
  compFormat_.Attach(controls, sheet_.design.formatComp, kCompFormatBase);
  polyFormat_.Attach(controls, sheet_.design.formatPoly, kPolyFormatBase);
  Refresh();
}

void OptionsPageModel::Refresh() {
  FilterDesign& design = sheet_.design;
  compFormat_.ShowSpec();
  polyFormat_.ShowSpec();
  for (const FlagControl& flag : kFlags) controls.Check(flag.id, design.*flag.flag != 0);
  controls.SetText(kDataPoints, FormatText("%d", design.dataPoints));
  controls.CheckRadioButton(kNewCircuit, kCurrentCircuit, design.saveTo == 1 ? kNewCircuit : kCurrentCircuit);
  controls.CheckRadioButton(kAsCircuit, kAsMacro, design.saveAs == 1 ? kAsCircuit : kAsMacro);
  controls.SetText(kMacroName, design.macroName.substr(0, kMacroNameLength));
  EnableStates();
}

void OptionsPageModel::EnableStates() {
  const bool macro = controls.Checked(kAsMacro);
  controls.Enable(kMacroName, macro && !controls.Checked(kAutoName));
  controls.Enable(kAutoName, macro);
}

void OptionsPageModel::Read() {
  FilterDesign& design = sheet_.design;
  compFormat_.Apply();
  polyFormat_.Apply();
  for (const FlagControl& flag : kFlags) design.*flag.flag = controls.Checked(flag.id) ? 1 : 0;
  controls.SetText(kDataPoints, TakeIntInRange(design.dataPoints, controls.Text(kDataPoints), 200, 10000));
  design.saveTo = controls.Checked(kNewCircuit) ? 1 : 2;
  design.saveAs = controls.Checked(kAsCircuit) ? 1 : 2;
  design.macroName = controls.Text(kMacroName).substr(0, kMacroNameLength);
}

void OptionsPageModel::OptionChanged() {
  Read();
  if (sheet_.design.viewCircuit == 0 && sheet_.closePreview) sheet_.closePreview();
  sheet_.design.numberFormatChanged = 1;
  sheet_.designPage.FillStageTable();
}

void OptionsPageModel::AutoName() {
  if (controls.Checked(kAutoName)) controls.SetText(kMacroName, sheet_.ComposeAutoMacroName());
  EnableStates();
}

void OptionsPageModel::OnClick(int id) {
  for (const RadioGroup& group : kRadioGroups)
    if (id >= group.first && id <= group.last) controls.CheckRadioButton(group.first, group.last, id);
  if (id == kTitleText) {
    Read();
    if (sheet_.design.viewCircuit != 0) sheet_.designPage.FillStageTable();
  } else if (id == kAsCircuit || id == kAsMacro) {
    EnableStates();
    if (sheet_.design.viewCircuit != 0) OptionChanged();
  } else if (id == kAutoName) {
    AutoName();
  } else if ((id >= 5801 && id <= 5803) || (id >= 5806 && id <= 5808) || (id >= kPlotGain && id <= kSeparatePlots) ||
             id == kViewCircuit) {
    OptionChanged();
  }
}

void OptionsPageModel::OnEditDone(int id) {
  if (id == 5804 || id == 5809 || id == kDataPoints) OptionChanged();
}

}  // namespace filter
