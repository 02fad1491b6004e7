#pragma once
// What the calculator needs of the circuits around it to expand the .define
// names of a text. The netlist layer and the shell implement it over the
// current circuit and the active view; the default knows no circuit and no
// global include file.

class DefineTable;

class CalculatorHost {
 public:
  virtual ~CalculatorHost() = default;
  // The define table of the current circuit; null when there is none.
  virtual DefineTable* CurrentCircuitDefines() { return nullptr; }
  // When the active view is a circuit window: reads its definitions for an
  // evaluation outside a run (making it the current circuit) and returns its
  // table; null when the active view is no circuit window.
  virtual DefineTable* RefreshActiveViewDefines() { return nullptr; }
  // Undoes RefreshActiveViewDefines: clears the run arrays of that view and
  // the current circuit.
  virtual void ReleaseRefreshedView() {}
  // Fills the table with the definitions of the global include file (none
  // when there is no such file); 0, or 15055 after the reader's message.
  virtual int ReadGlobalIncludeFile(DefineTable& /*table*/) { return 0; }
};

// The program-wide host; never null (the default one has no circuit).
CalculatorHost& CurrentCalculatorHost();
// Null restores the default.
void SetCalculatorHost(CalculatorHost* host);
