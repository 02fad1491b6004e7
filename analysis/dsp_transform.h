#pragma once
// The end-of-run transform of the DSP curves: the run resampled onto N
// equally spaced points (N a power of two), each DSP curve's expression
// evaluated on them with its waveform functions applied to whole arrays,
// and the results written back into the run store of the view. Ordinary
// curves are resampled onto the same points, so every curve of the run
// holds its first N points.

class AnalysisView;
struct PlotGroup;

// True when the group's Y expression holds a waveform function.
bool IsDspGroup(const PlotGroup& group);

// After the run loop of a transient or AC run. 0 when there is nothing to do
// or the transform is done; 15055 after a reported failure (the curves keep
// what was stored so far). The recorded operands are dropped either way.
int ComputeFourierTransforms(AnalysisView& view);
