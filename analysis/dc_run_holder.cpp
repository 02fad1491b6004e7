#include "analysis/dc_run_holder.h"

#include "engine/dc_sweep.h"

DcRunHolder::DcRunHolder() : run_(std::make_unique<CDcRun>()) {}

DcRunHolder::~DcRunHolder() = default;

int DcRunHolder::Run(RunHost& host, const std::vector<std::string>& limitTexts, int firstMethod,
                     int secondMethod) {
  for (std::size_t i = 0; i < std::size(run_->texts); ++i) run_->texts[i] = i < limitTexts.size() ? limitTexts[i] : "";
  run_->var[0].method = firstMethod;
  run_->var[1].method = secondMethod;
  return RunDcAnalysis(*run_, host);
}
