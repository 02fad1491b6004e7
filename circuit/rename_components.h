#pragma once
// Renaming in a whole circuit: "Rename Components" gives every part a fresh
// name in reading order and carries the new names into every text that refers
// to them; renaming conflicting .DEFINE symbols keeps them from hiding node
// labels of the same name.

#include <functional>
#include <string>
#include <string_view>

class CircuitDocument;

// Replaces whole-word, case-blind occurrences of the old name. With a shadow
// (the text as it was before a set of replacements), places that an earlier
// replacement filled are skipped. Returns whether the text changed.
bool ReplaceWord(std::string& text, std::string* shadow, std::string_view oldName, std::string_view newName);

// With an old name, ReplaceWord of that name. Without one, every renamed part's
// old name (its " TEMPPART") by its new PART value, sharing one shadow, so that
// each place is replaced once only.
bool ReplaceNamesInText(const CircuitDocument& circuit, std::string& text, std::string_view oldName = {},
                        std::string_view newName = {});

// Moves the graphic objects to the front (in list order), then the parts and
// wires in reading order: by y, then x, list order among equals.
void SortObjectsByPosition(CircuitDocument& circuit);

// Texts of later owners that take part in renaming (the expressions of open
// performance, 3D and Monte Carlo windows); called with a function to apply to
// each.
using RenameTextVisitor = std::function<void(std::string& text)>;
using RenameMoreTexts = std::function<void(const RenameTextVisitor& visit)>;

void RenameComponents(CircuitDocument& circuit, const RenameMoreTexts& moreTexts = {});

// True when an attached node label has that text (case-blind).
bool IsNodeLabelName(const CircuitDocument& circuit, std::string_view name);
// Renames the symbol of one .DEFINE statement when it equals a node label's
// name; returns 1 when it got a new name.
int RenameDefineSymbol(CircuitDocument& circuit, std::string_view statement);
bool RenameConflictingDefines(CircuitDocument& circuit);
