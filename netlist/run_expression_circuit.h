#pragma once
// The built netlist as the expression compiler sees it while the device
// expressions are compiled: node names through the run's node table, node
// values and branch currents as entries of the engine's solution, and the
// built parts by their scoped names.

class ExpressionCircuit;
class ExpressionRun;

// The circuit of the build in progress; valid while its node table, part
// index and engine vectors exist.
ExpressionCircuit& RunExpressionCircuit();

// Installs the run circuit for the compiler while it lives, together with a
// run of the given analysis kind (so that texts compiled on their own, such
// as derivatives, read the solution as the device expressions do), and puts
// the previous ones back after.
class RunExpressionCircuitScope {
 public:
  explicit RunExpressionCircuitScope(int analysisKind);
  ~RunExpressionCircuitScope();
  RunExpressionCircuitScope(const RunExpressionCircuitScope&) = delete;
  RunExpressionCircuitScope& operator=(const RunExpressionCircuitScope&) = delete;

 private:
  ExpressionCircuit* previous_;
  ExpressionRun* previousRun_;
};
