#pragma once
// The circuit of an open document as the netlister and the simulator see it:
// a schematic's circuit file contents, or a text circuit whose deck is the
// document's text, with the circuit's .define symbols.

#include "analysis/analysis_kind.h"
#include "expr/define_table.h"
#include "netlist/plain_text_document.h"
#include "netlist/scoped_spice_circuit.h"

class DocumentCircuit : public ScopedSpiceCircuit {
 public:
  explicit DocumentCircuit(CircuitDocument& document) : ScopedSpiceCircuit(document) { defines.Init(this); }
  DefineTable* Defines() override { return &defines; }
  // Models read while the circuit is in analysis mode have their parameter
  // values checked.
  bool AnalysisActive() const override { return CurrentAnalysisKind != kNoAnalysis; }

  DefineTable defines;
  // The deck of a text circuit read from a file (a window's text serves
  // through its own document instead).
  PlainTextDocument deck;
};
