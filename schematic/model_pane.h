#pragma once
// ModelPane: the model pane of the attribute dialog without its window. It
// loads the model a part names (the circuit's statement, a library's, or the
// type's defaults) into a one-model library document in value-text mode,
// edits its parameters as texts, switches the NMOS and PMOS level variants,
// and writes an edited model back as a .MODEL statement in the circuit's
// text area (a library model is copied there first).

#include <string>
#include <string_view>

#include "netlist/circuit_text_area.h"
#include "netlist/lbr_document.h"

class ModelCircuit;

class ModelPane {
 public:
  // Loads the model of the type and name (already define-expanded) at the
  // scope; the statement's level variant or LPNP takes the type's place.
  void Load(ModelCircuit& circuit, int modelType, int scope, std::string_view name, std::string_view title);
  void Release();

  bool Loaded() const { return shownType_ >= 0; }
  int ShownType() const { return shownType_; }
  int Statement() const { return statement_; }
  const std::string& Name() const { return name_; }
  // The statement's file when it is not the circuit's own text; empty else.
  const std::string& LibraryFile() const { return libraryFile_; }
  bool FromLibrary() const { return !libraryFile_.empty(); }
  bool Edited() const { return edited_; }
  void SetEdited() { edited_ = true; }

  int ParamCount() const;
  std::string ParamName(int index) const;
  std::string ParamText(int index);
  // Stores a typed value (a message tells why a value is refused); true when
  // it changed.
  bool EditParam(int index, std::string_view text);

  // The level variant of an NMOS (3) or PMOS (16) base type for a LEVEL text
  // ("undefined" counts as 1); the base type for levels 1 to 3, -1 for a
  // level that names no variant.
  static int LevelVariant(int baseType, std::string_view levelText);
  // Replaces the model by the defaults of another type, parameter 0 taking
  // the level text.
  void SwitchType(int modelType, std::string_view levelText);

  // Transmission lines: "Lossy" or "Ideal".
  bool Lossy() const;
  void SetLossy(bool lossy);
  bool LossyChosen() const { return lossy_; }

  // The .MODEL statement of the model as the grid holds it, the parameter
  // zeroedParam (when not -1) written as 0; empty when none is loaded.
  std::string StatementText(int zeroedParam = -1);
  // Writes the model as a statement of the circuit and into its text area.
  // 0; 15055 after a report when the new statement does not parse.
  int Save(ModelCircuit& circuit, CircuitTextArea& area, std::string_view title);

 private:
  LbrDocument grid_;
  int shownType_ = -1;
  int statement_ = -1;
  std::string name_;
  std::string libraryFile_;
  bool edited_ = false;
  bool lossy_ = false;
};
