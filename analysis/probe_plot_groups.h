#pragma once
// The plot groups of a probe run, one per probe curve: its expressions (the
// typed ones, else the built ones), its plot group, ranges, scales, style
// and formats.

#include <string>

class AnalysisView;

// The name of a node number as a probe expression writes it: the last
// component of its node-table name.
std::string ProbeNodeName(int node);

// Builds the view's plot groups from the probe curve list. The first run of
// probe mode plots one placeholder (the first node against time or
// frequency). With Separate on, digital curves go to plot group 1 and analog
// ones to 2. With dropDuplicate, a newest curve that repeats an earlier one
// removes both. 0, or 15055 after a reported failure (no groups then).
int BuildProbePlotGroups(AnalysisView& view, bool dropDuplicate);
