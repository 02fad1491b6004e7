// The application's message context hands the place of a reported error to
// the circuit being built, which records where the error lies.

#include "shell/shell_message_context.h"

#include <gtest/gtest.h>

#include <vector>

#include "circuit/circuit_object.h"
#include "circuit/grid_text.h"
#include "core/message_reporter.h"
#include "core/message_sinks.h"
#include "expr/define_circuit.h"
#include "shell/shell_flags.h"

namespace {

// Keeps the pointers it is given instead of looking them up, so the test can compare them by
// address and order.
class LocatingCircuit : public DefineCircuit {
 public:
  void SetErrorJumpTarget(const void* source) override { located.push_back(source); }
  std::vector<const void*> located;
};

TEST(ShellMessageContextTest, ErrorsOfPartsAndLinesAreLocatedByTheActiveCircuit) {
  CapturingMessageDialog dialog;
  SetMessageDialog(&dialog);
  // Removes the current context and keeps it, so that it can be put back at the end.
  MessageContext* previous = SetMessageContext(nullptr);
  InstallShellMessageContext();
  CircuitObject part;
  GridText line;
  // Four reports follow: one with no active circuit, two with one, and one in a batch run. All
  // four are shown, but only the middle two reach the circuit.
  ReportMessage("NE", &part, 10908);
  LocatingCircuit circuit;
  DefineCircuit* active = SetActiveDefineCircuit(&circuit);
  ReportMessage("NE", &part, 10908);
  ReportMessage("TE", &line, 10908);
  BatchMode = kBatchNormal;
  ReportMessage("NE", &part, 10908);
  BatchMode = 0;
  // The circuit and the dialog are locals, so the global pointers to them have to be reset before
  // the test returns.
  SetActiveDefineCircuit(active);
  SetMessageContext(previous);
  SetMessageDialog(nullptr);
  EXPECT_EQ(dialog.Messages().size(), 4u) << "without a circuit the message is still shown";
  EXPECT_EQ(circuit.located, (std::vector<const void*>{&part, &line})) << "a batch run locates no part";
}

}  // namespace
