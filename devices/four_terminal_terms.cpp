/*
 * Turns the linearised output of a four-terminal source into right-hand side terms and power,
 * choosing between branch and node rows by the source type.
 */
#include "devices/four_terminal_terms.h"

#include "engine/node_values.h"

double ControlInput(const FourTerminalSourceRecord& s) {
  return CurrentControlled(s.Type) ? Engine.Solution[s.BranchRow] : VoltageAcross(s.InputPlus, s.InputMinus);
}

void StampOutputTerm(const FourTerminalSourceRecord& s, double term) {
  std::vector<double>& rhs = Engine.RightHandSide;
  if (VoltageOutput(s.Type)) {
    // The branch row is the source's own, so it is assigned; node rows are shared with other
    // devices and must accumulate.
    rhs[OutputBranchRow(s.Type, s.BranchRow)] = term;
  } else {
    rhs[s.OutputPlus] -= term;
    rhs[s.OutputMinus] += term;
  }
}

double OutputCurrent(const FourTerminalSourceRecord& s, double currentOutput) {
  return VoltageOutput(s.Type) ? Engine.Solution[OutputBranchRow(s.Type, s.BranchRow)] : currentOutput;
}

ControlledSourceNodes SourceNodes(const FourTerminalSourceRecord& s) {
  return {s.Type, s.BranchRow, s.InputPlus, s.InputMinus, s.OutputPlus, s.OutputMinus};
}

void AccountSourcePower(FourTerminalSourceRecord& s, double current) {
  // 2 A flowing from + to - through the source at 5 V counts as -10 W.
  s.Power = -current * VoltageAcross(s.OutputPlus, s.OutputMinus);
  Engine.GeneratedPower += s.Power;
}
