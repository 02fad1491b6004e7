#pragma once
// Hands the place of a reported error to the circuit being built, as the
// application's message context does.

#include "core/message_context.h"
#include "expr/define_circuit.h"

class LocatingMessageContext : public MessageContext {
 public:
  void SetErrorJumpTarget(const CircuitObject* part, const GridText* line) override {
    if (DefineCircuit* circuit = ActiveDefineCircuit()) circuit->SetErrorJumpTarget(part ? static_cast<const void*>(part) : line);
  }
};
