#pragma once
// ModelStatement: one parsed .MODEL statement of a circuit, and the lookups of
// statements by type, scope and name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/message_subjects.h"

struct Model;
class ModelCircuit;

// Where a statement came from.
namespace model_source {
inline constexpr int kSchematicText = 1;  // a text object on the schematic
inline constexpr int kCircuitText = 2;    // the circuit's own text
inline constexpr int kBinaryLibrary = 3;  // a binary model library entry
inline constexpr int kTextFile = 4;       // an include, subcircuit or library file
inline constexpr int kSchematicText5 = 5; // handled like kSchematicText
}  // namespace model_source

struct ModelStatementSource {
  int kind = model_source::kCircuitText;
  const GridText* object = nullptr;  // kinds 1 and 5
  int line = 0;                      // kinds 2 and 4
  std::string fileName;              // file or document title; empty when none
};

struct ModelStatement {
  std::string name;  // upper case
  int baseType = 0;  // NMOS and PMOS of every LEVEL are filed as 3 and 16
  // The row of the model-type table the statement's values use: for NMOS and
  // PMOS the one its LEVEL chooses (3, 16 or 32 to 37), else the base type.
  int actualType = 0;
  // The text after the type word, upper case, with the outer parentheses and
  // the commas outside parentheses turned into blanks.
  std::string paramText;
  int scope = 0;  // 0 global, 1 the circuit, 2 and above includes and subcircuits
  ModelStatementSource source;
  std::optional<std::string> akoName;  // the model this one is a kind of
  bool inUse = false;                  // set while its model is being built
  int akoStatement = -1;
  Model* akoModel = nullptr;
  std::vector<std::uint8_t> givenFlags;  // one per parameter: 1 when the statement gave it
  std::optional<std::string> description;
};

// Set while models are gathered to be written out again as text (Refresh
// Models, SPICE export): statement texts are then taken as written.
bool ModelTextMode();
void SetModelTextMode(bool on);

// Parts of the text after the .MODEL keyword.
struct SplitStatement {
  std::string name;
  std::optional<std::string> akoName;
  std::string typeWord;
  std::size_t paramStart = 0;  // position after the type word and the blanks after it
};
SplitStatement SplitModelStatement(std::string_view text);

// The row the first LEVEL of the parameter text chooses for NMOS (3) or PMOS (16):
// 4, 5 and 8 give the LEVEL 4, 5 and 8 rows; anything else the base type.
int ModelStatementLevelType(std::string_view paramText, int baseType);

// ".model NAME TYPE(...)": names the statement in messages.
std::string ModelStatementLabel(const ModelStatement& statement);

// Parses a .MODEL statement and appends it to the circuit's statements. A text
// that does not begin with .MODEL is left alone (0). Returns 0, or 15055 after
// the failure was reported.
int ParseModelStatement(ModelCircuit& circuit, std::string_view text, int scope, const ModelStatementSource& source);

// The statement of exactly that base type, scope and name, or -1.
int ScopeModelStatementIndex(const ModelCircuit& circuit, int baseType, int scope, std::string_view name);

// The statement of the type (looked up as its base type) and name in the scope,
// else in the enclosing scopes up to the global scope; -1 when none.
int FindModelStatement(const ModelCircuit& circuit, int modelType, int scope, std::string_view name);

// FindModelStatement, else the circuit's model libraries; an LPNP name found
// nowhere is tried as PNP. -1 when none.
int FindModelStatementAnywhere(ModelCircuit& circuit, int modelType, int scope, std::string_view name);

// Points the pending error location at the statement's source.
void ShowModelSource(const ModelStatement& statement);

void FreeModelStatements(ModelCircuit& circuit);

// Moves the recorded line of every statement of the circuit's text or of a
// text file (kinds 2 and 4) that lies after the line by the count.
void ShiftModelStatementLines(ModelCircuit& circuit, int afterLine, int count);

// The given flag of a parameter in the statement behind the model; 0 when the
// model has no statement.
int ModelParamGiven(const ModelCircuit& circuit, const Model& model, int paramIndex);
