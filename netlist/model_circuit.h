#pragma once
// ModelCircuit: what model statements and model records need of the circuit
// that owns them: its statement array and its 39 model lists, and the services
// of the layers around it (define expansion and the view through the
// DefineCircuit it is, scopes, parts, libraries, the analysis state). The
// hooks have headless defaults; the circuit document overrides them.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/model_type.h"
#include "core/linked_list.h"
#include "core/message_subjects.h"
#include "expr/define_circuit.h"
#include "netlist/export_node_name.h"
#include "netlist/library_list.h"
#include "netlist/model.h"
#include "netlist/model_statement.h"

class ModelCircuit : public DefineCircuit {
 public:

  std::vector<ModelStatement> modelStatements;
  std::array<LinkedList<Model>, kModelTypeCount> modelLists;
  // The libraries to search (list 0) and the work list of an index generation (list 1).
  LibraryLists libraries;

  // A SPICE or PCB netlist is being written (the program-wide export flag).
  bool NetlistExportMode() const override { return NetlistExportFlag(); }

  // The tolerance in braces of a .DEFINE ("LOT/2/GAUSS=5%") into its entry,
  // against the entry's declared value. 0, or 15055 after reporting.
  int ApplyTolerance(DefineEntry& entry, std::string_view line) override;

  // The enclosing scope of a scope of 2 or more (from the scope table).
  virtual int ParentScope(int /*scope*/) const { return 1; }

  // The model type of the part's device kind, -1 when it has none.
  virtual int PartModelType(const CircuitObject* /*part*/) const { return -1; }

  // Reads a model of that type and name from the circuit's model libraries into
  // a new statement at scope 1; its index, or -1 when no library has it. By
  // default the search of the library list through the index files.
  virtual int FindModelInLibraries(int modelType, int scope, std::string_view name);

  // Hands a .PARAM or .FUNC statement of a library to the statement reader at
  // the scope; 0 or the reported failure's status.
  virtual int ReadParamStatement(std::string_view /*text*/, int /*scope*/, int /*line*/,
                                 std::string_view /*file*/) {
    return 0;
  }

  // Puts a model text in place of the text of a statement's schematic text
  // object (carriage returns removed, a line break and "+" made one blank).
  virtual void ReplaceStatementObjectText(const GridText* /*object*/, std::string_view /*text*/) {}

  // The current analysis kind is not -1.
  virtual bool AnalysisActive() const { return false; }
  // The circuit is in analysis mode (a run is being prepared or running).
  virtual bool InAnalysisMode() const { return false; }
  // Simulator options PRIVATEANALOG and PRIVATEDIGITAL; a quiet run (the
  // transfer-function dialog) attached to the circuit.
  virtual bool PrivateAnalog() const { return false; }
  virtual bool PrivateDigital() const { return false; }
  virtual bool QuietRunAttached() const { return false; }

  // In analysis mode, after a model was found or built: sensitivity, stepping,
  // Monte Carlo and DC sweep values are applied to it.
  virtual void ApplyAnalysisValues(Model& /*model*/) {}
  // The model-limits check of a freshly parsed model, during an analysis;
  // by default CheckModelAgainstLimits.
  virtual void CheckModelLimits(Model& model);
  // A model parameter was given by an expression that depends on the run.
  virtual void NoteModelExpression() {}
};

// FindModelStatementAnywhere; a missing model is reported for the part (10834
// "%EMissing model statement '%s'.", 10852 for an I/O model) and gives -1.
int FindModelStatementOrReport(ModelCircuit& circuit, const CircuitObject* part, int modelType, int scope,
                               std::string_view name);

// The statement the part's MODEL (kind 3) or I/O MODEL (kind 7) attribute
// names, expanded at the part's scope; -1 after a report when it cannot be
// expanded or names no model.
int FindPartModelStatement(ModelCircuit& circuit, const CircuitObject* part, int attributeKind);

// The model of the statement, built on first use (-1, CORE and UIO), or a new
// model of the type's defaults for any other type. Null on a failure, which
// was reported.
Model* GetModel(ModelCircuit& circuit, int modelType, int statementIndex);

// GetModel with the choices of value texts and of a new model. A type of -2
// asks for the AKO base of a model being built.
Model* GetModelRecord(ModelCircuit& circuit, int modelType, int statementIndex, bool wantTexts, bool forceNew);

// Reads the statement's parameters into the model's working values. 0, or
// 15055 after the failure was reported.
int ParseModelParameters(ModelCircuit& circuit, Model& model);

// P1 <= P2 <= P3 <= P4 <= P5 of a PUL model (P2 to P5 within 1e-14 of their
// predecessor count as equal to it). 0 or 11851.
int CheckPulseModel(ModelValueArray& values);
// VMAX below VBI of a GASFET model. 0 or 11856.
int CheckGaAsFetModel(const ModelValueArray& values);
