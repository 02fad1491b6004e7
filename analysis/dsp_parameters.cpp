/*
 * Evaluates and checks the DSP settings texts, chooses a point count for runs without them, and
 * prepares the texts for the dialog and takes them back. Limits and counts are kept as text and
 * evaluated anew at each use, so an error can surface in CheckDspPointCount before a run or in
 * EvaluateDspWindow. Both report it themselves and return a status that says so.
 */
#include "analysis/dsp_parameters.h"

#include <cmath>

#include "analysis/analysis_view.h"
#include "circuit/analysis_state.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/status_codes.h"

namespace {

constexpr int kBadPointCount = 10155;
constexpr std::size_t kFieldLength = 19;
constexpr char kDefaultPointCount[] = "1024";

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c != ' ' && c != '\t') out += c;
  // The cut comes after the blanks are gone, so only the remaining characters count towards the
  // 19.
  return out.substr(0, kFieldLength);
}

int ReportParameterError(int code) {
  ReportMessage("ME", "Dialog:", "DSP Parameter", code);
  return status::kAlreadyReported;
}

int Evaluate(const std::string& text, double& value) {
  int error = 0;
  value = ParseValueOrExpression(text, error);
  return error ? ReportParameterError(error) : 0;
}

}  // namespace

bool IsAllowedDspPointCount(double n) {
  // The comparison is exact: 1000 and 1024.5 are both refused.
  for (int allowed = kMinDspPoints; allowed <= kMaxDspPoints; allowed *= 2)
    if (n == allowed) return true;
  return false;
}

int DspPointCountForRun(int n) {
  // For n = 1500, 1024 is 476 away and 2048 is 548, so 1024 wins. At 1536 both are 512 away and
  // the strict comparison keeps 1024.
  int best = 1;
  for (int p = 2; p <= kMaxDspPoints; p *= 2)
    if (std::abs(n - p) < std::abs(n - best)) best = p;
  return std::max(best, kMinDspPoints);
}

int EvaluateDspWindow(const DspSettings& settings, int kind, DspWindow& window) {
  // Clears old values first, so the limits are 0 with the settings off, and AC's lower limit is 0
  // too.
  window = DspWindow();
  window.on = settings.status != 0;
  if (!window.on) return 0;
  double points = 0;
  if (const int st = Evaluate(settings.max, window.upper)) return st;
  if (kind != kAcAnalysis)
    if (const int st = Evaluate(settings.min, window.lower)) return st;
  if (const int st = Evaluate(settings.points, points)) return st;
  if (!IsAllowedDspPointCount(points)) return ReportParameterError(kBadPointCount);
  window.points = static_cast<int>(points);
  return 0;
}

const DspSettings* DspSettingsOf(const AnalysisView& view) {
  const int kind = view.analysisKind;
  if (kind != kTransientAnalysis && kind != kAcAnalysis) return nullptr;
  return &view.Document().dsp[static_cast<std::size_t>(kind)];
}

int CheckDspPointCount(AnalysisView& view) {
  const DspSettings* settings = DspSettingsOf(view);
  if (settings == nullptr || settings->status == 0) return 0;
  double points = 0;
  if (const int st = Evaluate(settings->points, points)) return st;
  if (IsAllowedDspPointCount(points)) return 0;
  ReportParameterError(kBadPointCount);
  view.windows->PostCommand(kDspParametersCommand);
  return status::kAlreadyReported;
}


DspSettings DspDialogTexts(const DspSettings& settings, int kind, std::string_view firstLimitText) {
  DspSettings texts = settings;
  const std::size_t comma = firstLimitText.find(',');
  const std::string_view upper = firstLimitText.substr(0, comma);
  // A text of 2m,1m splits into upper 2m and lower 1m; without a comma the whole text is the upper
  // limit.
  const std::string_view lower = comma == std::string_view::npos ? std::string_view() : firstLimitText.substr(comma + 1);
  if (texts.max.empty()) texts.max = WithoutBlanks(upper);
  if (texts.min.empty()) texts.min = WithoutBlanks(lower);
  if (texts.points.empty()) texts.points = kDefaultPointCount;
  // Comes last so that it also drops a lower limit just filled from the limit text.
  if (kind == kAcAnalysis) texts.min.clear();
  return texts;
}

void ApplyDspDialog(DspSettings& settings, const DspSettings& edited) {
  settings.max = WithoutBlanks(edited.max);
  settings.min = WithoutBlanks(edited.min);
  settings.points = WithoutBlanks(edited.points);
  settings.status = edited.status;
}
