/*
 * Keeps one file-local pointer to the active circuit; setting it returns the previous one for the
 * caller to restore.
 */
#include "expr/define_circuit.h"

namespace {

DefineCircuit* activeCircuit = nullptr;

}  // namespace

DefineCircuit* ActiveDefineCircuit() { return activeCircuit; }

DefineCircuit* SetActiveDefineCircuit(DefineCircuit* circuit) {
  DefineCircuit* previous = activeCircuit;
  activeCircuit = circuit;
  return previous;
}

bool InNetlistExportMode() { return activeCircuit != nullptr && activeCircuit->NetlistExportMode(); }
