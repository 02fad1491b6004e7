#include "schematic/run_node_values.h"

#include <cstddef>
#include <vector>

#include "analysis/analysis_kind.h"
#include "engine/digital/digital_circuit.h"
#include "engine/engine_state.h"

namespace {

// The present solution and digital node states by node number; a node the
// run has not reached yet reads 0.
class RunNodeValues : public NodeValueSource {
 public:
  double AnalogValue(int index) const override { return ValueAt(Engine.Solution, index); }
  int DigitalState(int index) const override { return ValueAt(Digital.NodeState, index); }

 private:
  template <typename Value>
  static Value ValueAt(const std::vector<Value>& values, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[static_cast<std::size_t>(index)]
                                                                           : Value{};
  }
};

}  // namespace

const NodeValueSource* RunNodeValuesDuringAnalysis() {
  static const RunNodeValues values;
  return CurrentAnalysisKind != kNoAnalysis ? &values : nullptr;
}
