/*
 * Records the identities of a circuit's objects and grid texts together with copies of the values
 * to put back; Restore then removes each record whose identity is not among them.
 */
#include "filter/circuit_rollback.h"

namespace filter {

CircuitRollback::CircuitRollback(CircuitDocument& circuit)
    : circuit_(circuit),
      textArea_(circuit.textArea),
      counters_(circuit.partNameCounters),
      modified_(circuit.modified) {
  for (const CircuitObject& object : circuit.objects) objects_.insert(object.identity);
  for (GridText& text : circuit.gridTexts) {
    textIds_.insert(text.identity);
    texts_.emplace_back(&text, text.text);
  }
}

void CircuitRollback::Restore() {
  // Remove returns the record to go on with, so a removed one is not read again.
  for (CircuitObject* object = circuit_.objects.Head(); object;)
    object = IsOld(*object) ? object->next : circuit_.objects.Remove(object);
  for (GridText* text = circuit_.gridTexts.Head(); text;)
    text = IsOld(*text) ? text->next : circuit_.gridTexts.Remove(text);
  // These are pointers into the circuit's own list, so the old grid texts must still exist here.
  for (auto& [text, value] : texts_) text->text = value;
  circuit_.textArea = textArea_;
  circuit_.partNameCounters = counters_;
  circuit_.modified = modified_;
  circuit_.nodesStale = true;
}

}  // namespace filter
