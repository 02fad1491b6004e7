/*
 * Owns the DC run record, starts the sweep on it, and answers questions about what it sweeps. Run
 * fills the record's limit texts and methods before the engine is called; the query functions read
 * its two variables and take present values from the engine's DcSweepValue, whose index matches
 * the variable's.
 */
#include "analysis/dc_run_holder.h"

#include "core/format_text.h"
#include "core/text_search.h"
#include "engine/dc_sweep.h"

DcRunHolder::DcRunHolder() : run_(std::make_unique<CDcRun>()) {}

DcRunHolder::~DcRunHolder() = default;

int DcRunHolder::Run(RunHost& host, const std::vector<std::string>& limitTexts, int firstMethod,
                     int secondMethod) {
  // Slots without a text are emptied, so nothing from an earlier run stays in them.
  for (std::size_t i = 0; i < std::size(run_->texts); ++i) run_->texts[i] = i < limitTexts.size() ? limitTexts[i] : "";
  run_->var[0].method = firstMethod;
  run_->var[1].method = secondMethod;
  return RunDcAnalysis(*run_, host);
}

std::vector<DcSweptModelParam> DcSweptModelParams(const CDcRun& run) {
  std::vector<DcSweptModelParam> swept;
  for (int i = 0; i < 2; ++i) {
    const DcSweepVariable& var = run.var[i];
    if (var.kind == DcVarModelParam) swept.push_back({var.modelType, var.modelName, var.paramIndex, DcSweepValue[i]});
  }
  return swept;
}

bool DcSweepsTemperature(const CDcRun& run) { return run.tempSwept != 0; }

bool DcSweepsDefine(const CDcRun& run) {
  return run.var[0].kind == DcVarParam || run.var[1].kind == DcVarParam;
}

std::optional<std::string> DcSweptDefineValue(const CDcRun& run, std::string_view name) {
  for (int i = 0; i < 2; ++i)
    if (run.var[i].kind == DcVarParam && EqualsNoCase(run.var[i].paramName, name))
      return FormatText("%g", DcSweepValue[i]);
  return std::nullopt;
}

std::pair<double, double> DcFirstSweepRange(const CDcRun& run) { return {run.var[0].low, run.var[0].high}; }
