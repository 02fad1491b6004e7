#pragma once
// The order of the runs in the store of the analysis view. The temperature
// is the outermost variable: run = temperature index x R + inner index, R
// being the runs per temperature. Nested stepping numbers the inner index as
// the sum of step index x stride over the enabled slots (the last enabled
// slot varies fastest); simultaneous stepping moves every slot together;
// Monte Carlo numbers its cases.

class AnalysisView;
struct PlotRowState;

// The first enabled step slot of the analysis, or -1.
int FirstEnabledSlot(const AnalysisView& analysis);
// The number of stepping cases with parameter stepping, of Monte Carlo cases
// with Monte Carlo, else 1.
int GetRunsPerTemperature(const AnalysisView& analysis);
// The run-index stride of a step slot: the product of the value counts of
// the enabled later slots (1 under simultaneous stepping). Slot -1: the
// number of stepping cases.
int GetStepStride(const AnalysisView& analysis, int slot);
// The number of temperature blocks in the run count.
int GetTemperatureCount(const AnalysisView& analysis);
// The values of a step slot that the stored runs cover.
int GetStepValueCount(const AnalysisView& analysis, int slot);
// The runs along the X variable (axisX) or the second variable of the row
// state that share its other indices: first, last (at most the last run)
// and the step between them.
void GetRowStateRunRange(const AnalysisView& analysis, const PlotRowState& row, int& first, int& last, int& step,
                         bool axisX);
