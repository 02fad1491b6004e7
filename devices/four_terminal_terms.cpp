#include "devices/four_terminal_terms.h"

#include "engine/node_values.h"

double ControlInput(const FourTerminalSourceRecord& s) {
  return CurrentControlled(s.Type) ? Engine.Solution[s.BranchRow] : VoltageAcross(s.InputPlus, s.InputMinus);
}

void StampOutputTerm(const FourTerminalSourceRecord& s, double term) {
  std::vector<double>& rhs = Engine.RightHandSide;
  if (s.Type == kVofV) {
    rhs[s.BranchRow] = term;
  } else if (s.Type == kVofI) {
    rhs[s.BranchRow + 1] = term;
  } else {
    rhs[s.OutputPlus] -= term;
    rhs[s.OutputMinus] += term;
  }
}

double OutputCurrent(const FourTerminalSourceRecord& s, double currentOutput) {
  if (s.Type == kVofV) return Engine.Solution[s.BranchRow];
  if (s.Type == kVofI) return Engine.Solution[s.BranchRow + 1];
  return currentOutput;
}

void AccountSourcePower(FourTerminalSourceRecord& s, double current) {
  s.Power = -current * VoltageAcross(s.OutputPlus, s.OutputMinus);
  Engine.GeneratedPower += s.Power;
}
