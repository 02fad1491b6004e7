#pragma once
// Parameter stepping in the runs of an analysis view: counting the cases of
// the view's kind against the built netlist before a run sequence, and
// resolving and re-applying the present case after the netlist was built
// again between cases.

#include <optional>
#include <string>
#include <string_view>

class AnalysisView;
class SpiceCircuit;
struct Model;

// Resolves the view's step slots of its kind and counts their cases; the
// run state learns whether stepping is on and how many cases a pass has.
// 0, or a reported failure (the run does not start).
int CountViewStepCases(AnalysisView& view, SpiceCircuit& circuit);

// After a rebuild inside a stepped sequence: the slots resolved against the
// new netlist and the present values put into it. The last operation's
// status.
int ReapplyViewStepValues(AnalysisView& view, SpiceCircuit& circuit);

// While a stepped sequence runs, a model built anew (by a rebuild between
// cases) takes the slots' present values, so that the netlist is built for
// them.
void ApplyStepToNewModel(const AnalysisView& view, Model& model);

// While a stepped sequence runs, the value text of a define that an active
// symbolic slot of that name steps: "%g" of its value, or its list entry.
std::optional<std::string> StepDefineOverride(const AnalysisView& view, std::string_view name);
