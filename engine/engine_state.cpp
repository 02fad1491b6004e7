#include "engine/engine_state.h"

void ResetEngineState() { Engine = EngineState(); }

SparseMatrix* ActiveMatrix() { return Engine.ActivePair ? Engine.ActivePair->Matrix.get() : nullptr; }

void AllocateEngineVectors(int unknownCount) {
  Engine.UnknownCount = unknownCount;
  const std::size_t size = static_cast<std::size_t>(unknownCount) + 3;
  for (std::vector<double>* v : {&Engine.Solution, &Engine.PreviousIterate, &Engine.RightHandSide,
                                 &Engine.AcceptedSolution, &Engine.OlderAcceptedSolution})
    v->assign(size, 0.0);
  Engine.AcSolution.assign(2 * size, 0.0);
  // Gear orders above 3 and their truncation estimates read past the last
  // state's four slots; the padding keeps those reads inside the arrays.
  constexpr std::size_t kPadding = 8;
  const std::size_t slots = 4 * static_cast<std::size_t>(Engine.StateGroupCount) + kPadding;
  Engine.ChargeStates.assign(slots, 0.0);
  Engine.CurrentStates.assign(slots, 0.0);
}
