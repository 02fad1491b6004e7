/*
 * Searches the circuit file brought up by the installed windows for the object that matches a
 * macro's copy, so that an error can be shown there.
 */
#include "netlist/macro_error_place.h"

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_object.h"
#include "circuit/component_entry.h"
#include "circuit/part_attributes.h"
#include "core/text_search.h"

namespace {

MacroDocumentWindows headlessWindows;
MacroDocumentWindows* installedWindows = &headlessWindows;

// A part without a component gets the empty name, so it can match only another nameless one.
std::string_view ComponentName(const CircuitObject& part) {
  return part.component ? part.component->name.View() : std::string_view();
}

}  // namespace

void SetMacroDocumentWindows(MacroDocumentWindows* windows) {
  installedWindows = windows ? windows : &headlessWindows;
}

MacroDocumentWindows& CurrentMacroDocumentWindows() { return *installedWindows; }

// The result points into the shown document's own objects, not at the copy, and is good only as
// long as the document keeps that object.
const CircuitObject* ShowMacroPart(std::string_view path, const CircuitObject& copy) {
  CircuitDocument* document = CurrentMacroDocumentWindows().ShowCircuitFile(path);
  if (!document) return nullptr;
  const std::string_view component = ComponentName(copy);
  const std::string_view name = GetPartAttribute(&copy, kAttrPart);
  for (const CircuitObject& part : document->objects) {
    if (!part.IsPart() || ComponentName(part) != component) continue;
    if (EqualsNoCase(GetPartAttribute(&part, kAttrPart), name)) return &part;
  }
  return nullptr;
}

// Lines with equal text cannot be told apart; the first in the document's order is returned.
const GridText* ShowMacroText(std::string_view path, const GridText& copy) {
  CircuitDocument* document = CurrentMacroDocumentWindows().ShowCircuitFile(path);
  if (!document) return nullptr;
  for (const GridText& text : document->gridTexts)
    if (EqualsNoCase(text.text, copy.text)) return &text;
  return nullptr;
}
