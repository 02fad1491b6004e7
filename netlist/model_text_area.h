#pragma once
// The text side of models in a circuit's own text: the .MODEL text of a
// statement or a binary-library entry, copying a library model into the
// circuit's text and putting the library text in place of a local copy.

#include <optional>
#include <string>
#include <string_view>

class CircuitTextArea;
class ModelCircuit;
struct LbrModel;
struct ModelStatement;

struct ModelText {
  std::string text;
  std::string sourceFile;                  // the statement's source file; empty for none
  std::optional<std::string> description;  // of a binary-library entry
};

// ".MODEL name AKO:base type (parameters)" of a statement, the parameters as
// the statement holds them (in text mode with their line breaks).
std::string ModelStatementText(const ModelStatement& statement, int modelType);

// The text of the model of the type and name: the circuit's statement at
// scope 1 (for LPNP also a PNP one), else the entry of a binary library when
// one is given, else the type's defaults. Continuation lines begin with "+ "
// in text mode.
ModelText GetModelText(const ModelCircuit& circuit, int modelType, std::string_view name, bool textMode,
                       const LbrModel* entry = nullptr);

// Inserts the model's text at the text area's insert line: "*** From file
// %s" for a model from a file, "*** %s" with its description, then the text.
// The statement of that name and type at scope 1 is pointed at the inserted
// text (the circuit's own text, its title as source file); without one the
// text is parsed as a new statement. 0 or the parse failure's status.
int CopyModelToTextArea(ModelCircuit& circuit, CircuitTextArea& area, int modelType, std::string_view name);

// Puts the library statement's text in place of the local statement's lines
// (its continuation lines with it); the recorded lines of the statements
// below move by the change in line count. A statement that has no line in the
// circuit's text is left alone.
void ReplaceModelStatementText(ModelCircuit& circuit, CircuitTextArea& area, int modelType, int localStatement,
                               int libraryStatement);
