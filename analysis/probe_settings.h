#pragma once
// The probe settings of each analysis kind: what a click on the schematic
// plots (the vertical and horizontal variable, in AC also a function such as
// dB or phase), how many curves stay, what the probe run saves and into which
// plot group new curves go; with the "Probe" section of the preferences file
// that keeps them. The selections are menu command ids; each axis's
// selections move within a range of ids.

#include <array>
#include <string_view>

class SectionFile;

// Probe command ids.
inline constexpr int kProbeRerun = 16000;
inline constexpr int kProbeDeleteAll = 16002;
inline constexpr int kProbeSeparate = 16003;
inline constexpr int kProbeOneTrace = 16004;
inline constexpr int kProbeManyTraces = 16005;
inline constexpr int kProbeSaveAll = 16006;
inline constexpr int kProbeSaveVoltagesAndCurrents = 16007;
inline constexpr int kProbeVerticalLinear = 16062;
inline constexpr int kProbeVerticalLog = 16063;
inline constexpr int kProbeHorizontalLinear = 16064;
inline constexpr int kProbeHorizontalLog = 16065;
inline constexpr int kProbeFirstGraphGroup = 16077;  // Graph Group 1; 16085 is group 9
inline constexpr int kProbeLastGraphGroup = 16085;
inline constexpr int kProbeDeleteCurves = 16087;
inline constexpr int kProbeAddExpression = 16088;

// Variable commands that make power and energy curves.
inline constexpr int kProbeTransientEnergyY = 16010;
inline constexpr int kProbeTransientPowerY = 16011;
inline constexpr int kProbeTransientEnergyX = 16022;
inline constexpr int kProbeTransientPowerX = 16023;
inline constexpr int kProbeDcPowerY = 16056;
inline constexpr int kProbeDcPowerX = 16060;

// Axis scales.
inline constexpr int kProbeScaleLog = 1;
inline constexpr int kProbeScaleLinear = 2;

// One axis's selections: [0] the variable, [1] the AC function; each moves
// within first..last.
struct ProbeAxis {
  std::array<int, 2> selection{};
  int scale = kProbeScaleLinear;
  std::array<int, 2> first{};
  std::array<int, 2> last{};
};

struct ProbeSettings {
  int trace = kProbeManyTraces;
  int save = kProbeSaveVoltagesAndCurrents;
  int selectionCount = 1;  // selections per axis: 2 in AC (variable and function)
  int separate = 0;        // analog and digital curves in separate plot groups
  ProbeAxis horizontal;
  ProbeAxis vertical;
  int graphGroup = 1;  // plot group 1..9 of new curves
};
static_assert(sizeof(ProbeSettings) == 19 * sizeof(int), "the settings are 19 ints");

// The three program-wide records, by analysis kind.
std::array<ProbeSettings, 3>& ProbeSettingsByKind();
ProbeSettings& ProbeSettingsOf(int kind);
// The built-in defaults of every kind.
void ResetProbeDefaults();
const ProbeSettings& DefaultProbeSettings(int kind);

// The "Probe" section of the preferences file, both directions: one block of
// Analysis, Trace, Save, Separate and Graph Group per kind.
int ProbeSection(SectionFile& file);

// The letter that starts a curve's expression for a variable command of the
// kind (V, I, E, P, R, Q, C, X, L, B, H, T; in AC 1 and 2 for the noises and
// F); 0 for an id that is no variable of the kind.
char ProbeVariableLetter(int kind, int id);
// "MAG", "DB", "PH", "GD", "RE" or "IM" for an AC function command; empty
// for any other id.
std::string_view ProbeFunctionName(int id);

// In AC: input or output noise is selected on either axis.
bool IsProbeNoiseSelected();

// The command as a selection of either axis of the settings (horizontal
// first): true when the id lies in one of the selection ranges and became
// that selection.
bool ApplyProbeSelection(ProbeSettings& settings, int id);
