#include "analysis/dc_run_holder.h"

#include "engine/dc_sweep.h"

DcRunHolder::DcRunHolder() : run_(std::make_unique<CDcRun>()) {}

DcRunHolder::~DcRunHolder() = default;

int DcRunHolder::Run(RunHost& host) { return RunDcAnalysis(*run_, host); }
