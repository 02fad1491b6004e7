#pragma once
// Where an error about a part or a text line of an expanded macro is shown.
// The expansion reads macro files into documents without windows and drops
// them afterwards, and the copies it made in the circuit go with the run; so
// the macro's circuit file is brought up in a window of its own and the part
// or line is looked for there. The window layer installs its windows; the
// headless default shows none, and the place is then not recorded.

#include <string_view>

class CircuitDocument;
class CircuitObject;
class GridText;

class MacroDocumentWindows {
 public:
  virtual ~MacroDocumentWindows() = default;
  // Shows the circuit file maximized: the open window whose title is the
  // path, else the file opened again as a circuit (its nodes numbered). The
  // shown document, or null when none could be shown.
  virtual CircuitDocument* ShowCircuitFile(std::string_view /*path*/) { return nullptr; }
};

// Installs the window layer's implementation; null restores the headless one.
void SetMacroDocumentWindows(MacroDocumentWindows* windows);
MacroDocumentWindows& CurrentMacroDocumentWindows();

// The part of the shown macro file that the copy stands for: the first part
// with the same component and the same PART text (without regard to case).
// Null when the file cannot be shown or holds no such part.
const CircuitObject* ShowMacroPart(std::string_view path, const CircuitObject& copy);
// The first text line of the shown macro file whose text equals the copy's
// (without regard to case); null as for parts.
const GridText* ShowMacroText(std::string_view path, const GridText& copy);
