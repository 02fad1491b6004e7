#include "analysis/probe_settings.h"

#include <string>

#include "analysis/analysis_kind.h"
#include "core/key_values.h"
#include "core/parse_number.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_compare.h"

namespace {

constexpr int kGraphGroups = 9;

// The built-in defaults: a transient click plots a voltage against time, an
// AC click the dB magnitude of a voltage against a logarithmic frequency, a
// DC click a voltage against the first sweep variable.
const std::array<ProbeSettings, kAnalysisKindCount> kDefaults = {{
    {kProbeManyTraces, kProbeSaveVoltagesAndCurrents, 1, 0,
     {{16031, 0}, kProbeScaleLinear, {16020, 0}, {16031, 0}},
     {{16008, 0}, kProbeScaleLinear, {16008, 0}, {16019, 0}}, 1},
    {kProbeManyTraces, kProbeSaveVoltagesAndCurrents, 2, 0,
     {{16047, 16048}, kProbeScaleLog, {16043, 16048}, {16047, 16053}},
     {{16032, 16038}, kProbeScaleLinear, {16032, 16037}, {16036, 16042}}, 1},
    {kProbeManyTraces, kProbeSaveVoltagesAndCurrents, 1, 0,
     {{16057, 0}, kProbeScaleLinear, {16057, 0}, {16060, 0}},
     {{16054, 0}, kProbeScaleLinear, {16054, 0}, {16056, 0}}, 1},
}};

// The variable commands of each kind and axis, the letter of each id in id
// order; a blank marks an id that is not used.
struct VariableRange {
  int kind;
  int firstId;
  std::string_view letters;
};
constexpr VariableRange kVariableRanges[] = {
    {kTransientAnalysis, 16008, "VIEPRQCXLBHT"}, {kTransientAnalysis, 16020, "VIEPRQCXLBHT"},
    {kAcAnalysis, 16032, "VI12F"},               {kAcAnalysis, 16043, "VI12F"},
    {kDcAnalysis, 16054, "VIP"},                 {kDcAnalysis, 16057, "V IP"},
};

// The AC functions, vertical from 16037 and horizontal from 16048.
constexpr std::string_view kFunctionNames[] = {"MAG", "DB", "PH", "GD", "RE", "IM"};
constexpr int kVerticalFunctions = 16037;
constexpr int kHorizontalFunctions = 16048;
constexpr int kFunctionCount = static_cast<int>(std::size(kFunctionNames));

// The noise variables of AC.
constexpr int kInputNoiseY = 16034, kOutputNoiseY = 16035;
constexpr int kInputNoiseX = 16045, kOutputNoiseX = 16046;

std::array<ProbeSettings, kAnalysisKindCount> settings = kDefaults;

int WriteProbeBlocks(SectionFile& file) {
  for (int kind = 0; kind < kAnalysisKindCount; ++kind) {
    const ProbeSettings& s = settings[static_cast<std::size_t>(kind)];
    // Each kind has its own block under the same section name.
    if (kind > 0) file.WriteSectionHeader("Probe");
    file.WriteKeyAnalysis(kind);
    file.WriteKeyText("Trace", s.trace == kProbeOneTrace ? "One" : "Many");
    file.WriteKeyText("Save", s.save == kProbeSaveAll ? "All" : "VandI");
    file.WriteKeyTrueFalse("Separate", s.separate != 0);
    file.WriteKeyInt("Graph Group", s.graphGroup);
  }
  return file.Error();
}

void ReadProbeKey(ProbeSettings& s, std::string_view key, std::string_view value) {
  if (SameTextNoCase(key, "Trace")) {
    s.trace = SameTextNoCase(value, "One") ? kProbeOneTrace : kProbeManyTraces;
  } else if (SameTextNoCase(key, "Save")) {
    s.save = SameTextNoCase(value, "All") ? kProbeSaveAll : kProbeSaveVoltagesAndCurrents;
  } else if (SameTextNoCase(key, "Separate")) {
    s.separate = ParseTrue(value);
  } else if (SameTextNoCase(key, "Graph Group")) {
    // Only a group that exists: the group number indexes the plot groups.
    const int group = ParseIntValue(value);
    if (group >= 1 && group <= kGraphGroups) s.graphGroup = group;
  }
}

int ReadProbeBlock(SectionFile& file) {
  int kind = -1;  // keys before the first valid Analysis key are ignored
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) {
    if (SameTextNoCase(key, "Analysis")) {
      kind = ParseAnalysisName(value);
      continue;
    }
    if (IsAnalysisKind(kind)) ReadProbeKey(settings[static_cast<std::size_t>(kind)], key, value);
  }
  return file.Error();
}

bool ApplyAxisSelection(ProbeAxis& axis, int count, int id) {
  for (int i = 0; i < count && i < 2; ++i) {
    const auto n = static_cast<std::size_t>(i);
    if (id < axis.first[n] || id > axis.last[n]) continue;
    axis.selection[n] = id;
    return true;
  }
  return false;
}

}  // namespace

std::array<ProbeSettings, 3>& ProbeSettingsByKind() { return settings; }

ProbeSettings& ProbeSettingsOf(int kind) {
  return settings[static_cast<std::size_t>(IsAnalysisKind(kind) ? kind : kTransientAnalysis)];
}

void ResetProbeDefaults() { settings = kDefaults; }

const ProbeSettings& DefaultProbeSettings(int kind) {
  return kDefaults[static_cast<std::size_t>(IsAnalysisKind(kind) ? kind : kTransientAnalysis)];
}

int ProbeSection(SectionFile& file) { return file.IsWriting() ? WriteProbeBlocks(file) : ReadProbeBlock(file); }

char ProbeVariableLetter(int kind, int id) {
  for (const VariableRange& range : kVariableRanges) {
    const int offset = id - range.firstId;
    if (range.kind != kind || offset < 0 || offset >= static_cast<int>(range.letters.size())) continue;
    const char letter = range.letters[static_cast<std::size_t>(offset)];
    return letter == ' ' ? 0 : letter;
  }
  return 0;
}

std::string_view ProbeFunctionName(int id) {
  for (const int first : {kVerticalFunctions, kHorizontalFunctions})
    if (id >= first && id < first + kFunctionCount) return kFunctionNames[id - first];
  return {};
}

bool IsProbeNoiseSelected() {
  const ProbeSettings& ac = settings[kAcAnalysis];
  const int x = ac.horizontal.selection[0];
  const int y = ac.vertical.selection[0];
  return x == kInputNoiseX || x == kOutputNoiseX || y == kInputNoiseY || y == kOutputNoiseY;
}

bool ApplyProbeSelection(ProbeSettings& s, int id) {
  return ApplyAxisSelection(s.horizontal, s.selectionCount, id) ||
         ApplyAxisSelection(s.vertical, s.selectionCount, id);
}
