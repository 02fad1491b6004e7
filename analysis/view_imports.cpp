#include "analysis/view_imports.h"

#include <memory>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/numeric_output.h"
#include "analysis/run_state.h"
#include "analysis/user_waveform_file.h"
#include "core/message_codes.h"
#include "core/status_codes.h"
#include "engine/run_errors.h"
#include "expr/waveform_import.h"

namespace {

// Set while the references of one expression are being resolved, so that the
// shortened text compiles as a plain expression.
bool resolving = false;

std::array<ImportAxis, 2>& AxesOf(PlotGroup& group) {
  if (!group.imports) group.imports = std::make_shared<std::array<ImportAxis, 2>>();
  return *group.imports;
}

// The analysis view as the imports see it, while one axis of one record is
// compiled.
class ViewImports : public ImportView {
 public:
  ViewImports(AnalysisView& view, int axis, std::string_view text, int mode)
      : view_(view), axis_(axis), text_(text), mode_(mode) {}

  int GroupCount() const override { return static_cast<int>(view_.plotGroups.size()); }
  ImportAxis& Imports(int group, int axis) override { return AxesOf(Group(group))[static_cast<std::size_t>(axis)]; }
  bool IsDigitalCurve(int group) const override { return Group(group).Digital != 0; }
  std::string XExpressionText(int group) const override { return Group(group).xText; }
  int SetCurveExpression(int group, int axis, const std::string& text) override {
    return view_.SetCurveExpression(text, text_, Group(group), axis, mode_);
  }
  void ReportRunError(int group, int code, const std::vector<std::string>& arguments) override {
    const int shown = RunErrorShown;
    ::ReportRunError(2, Group(group).curveRow, axis_ + 1, arguments.empty() ? "" : arguments.front(), code);
    // A reference without its list only leaves its curve out.
    if (code == kMissingOpenParenthesis) {
      RunErrorShown = shown;
      leftOut_ = true;
    }
  }
  int AnalysisKind() const override { return view_.analysisKind; }
  std::string SweptVariableName() const override { return view_.dc.firstSweepName; }
  std::string NumericOutputFile() const override {
    return NumericOutputFileName(view_.documentPath, view_.analysisKind);
  }
  double Temperature() const override { return AnalysisRun.Temperature; }
  std::string LegendText() const override { return view_.BuildRunLegendText(0, true); }
  // User waveform files name the independent variable in their own way
  // ("T", "F", "V(source)"), not as the numeric output's columns do.
  int ReadUserWaveformFile(std::string_view, ImportRecord& record) override {
    return ::ReadUserWaveformFile(view_, GetMainXName(view_), nullptr, &record);
  }
  bool LeftOut() const { return leftOut_; }

 private:
  PlotGroup& Group(int group) const { return view_.plotGroups[static_cast<std::size_t>(group)]; }

  AnalysisView& view_;
  int axis_;
  std::string_view text_;
  int mode_;
  bool leftOut_ = false;
};

}  // namespace

bool HasImportReference(std::string_view text) { return !resolving && FindImportRef(text, false).has_value(); }

int CompileImportingCurve(AnalysisView& view, PlotGroup& group, int axis, std::string& compileText,
                          std::string_view text, int mode) {
  const auto index = &group - view.plotGroups.data();
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(view.plotGroups.size())) return status::kAlreadyReported;
  const int g = static_cast<int>(index);
  ViewImports imports(view, axis, text, mode);
  int st = 0;
  resolving = true;
  // A name inside a longer identifier is no reference: the text compiles as
  // it stands.
  if (ResolveImportedWaveforms(imports, compileText, st, g, axis) == 0)
    st = view.SetCurveExpression(compileText, text, group, axis, mode);
  resolving = false;
  if (imports.LeftOut()) return kCurveLeftOut;
  if (st) return status::kAlreadyReported;
  const int records = static_cast<int>(imports.Imports(g, axis).records.size());
  for (int i = 0; i < records; ++i)
    if (LoadImportRecord(imports, g, axis, i, AnalysisRun.Temperature)) return status::kAlreadyReported;
  return status::kOk;
}

void EvaluateCurveImports(AnalysisView& view, PlotGroup& group, double x) {
  if (!group.imports) return;
  const auto index = &group - view.plotGroups.data();
  ViewImports imports(view, 0, {}, 0);
  for (int axis = 0; axis < 2; ++axis) EvaluateImportedCurve(imports, static_cast<int>(index), axis, x);
}
