/*
 * Gives parts new names in reading order, carries those names into the texts that mention the old
 * ones, and renames .DEFINE symbols that clash with node labels. RenameComponents first stores the
 * old names in temporary attributes beside the new ones. The text helpers read these pairs from
 * the object list through ReplaceNamesInText, so they must run after the naming loop and before
 * the temporary attributes are deleted. RenameDefineSymbol needs no pairs and calls ReplaceWord
 * with one old and one new name. Both paths edit the text area through ForEachTextAreaStatement,
 * which cuts it into logical statements and rebuilds it.
 */
#include "circuit/rename_components.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/part_kinds.h"
#include "circuit/part_names.h"
#include "core/char_classes.h"
#include "core/text_search.h"

namespace {

constexpr std::string_view kNameDelimiters = " ,;=()[]<>{}^~*/+-'!|&.\r\n\t";
constexpr std::array<std::string_view, 5> kRenamedStatements = {".DEFINE", ".IC", ".NODESET", ".PARAM", ".FUNC"};

// A dot or an operator ends a name, an underscore does not: R1 is found in "V(R1)" and "R1.x" but
// not in "R1_A".
bool IsNameDelimiter(char c) { return kNameDelimiters.find(c) != std::string_view::npos; }

// The same test gates naming and replacing, so a part that gets no new name is not looked up as an
// old one either.
bool TakesPartInNaming(const CircuitObject& object) {
  if (!object.IsPart() || !object.component) return false;
  const int kind = object.component->kind;
  const DeviceKind* row = FindDeviceKind(kind);
  return row && kind != kKindNull && kind != kKindBlank && row->pinNameId != kPinNamesLettered;
}

bool IsStatementOf(std::string_view text, std::string_view keyword) {
  if (text.size() < keyword.size() || !EqualsNoCase(text.substr(0, keyword.size()), keyword)) return false;
  if (text.size() == keyword.size()) return true;
  // Unsigned, because where char is signed a byte of 0x80 or above would be negative and pass as a
  // control character. Tabs and line ends do close a keyword; ".PARAMS" does not match ".PARAM".
  const unsigned char next = static_cast<unsigned char>(text[keyword.size()]);
  return next == ' ' || next < 0x20 || next == '(';
}

bool IsRenamedStatement(std::string_view text) {
  for (const std::string_view keyword : kRenamedStatements) {
    if (IsStatementOf(text, keyword)) return true;
  }
  return false;
}

bool StartsName(char c) { return HasCharClass(c, CC_LOWER | CC_UPPER) || c == '_'; }

// Accepts null for a part that lacks the attribute. The work is done on a copy, which is written
// back only if a name was replaced.
void ReplaceInAttribute(const CircuitDocument& circuit, Attribute* attribute) {
  if (!attribute || attribute->value.View().empty()) return;
  std::string text(attribute->value.View());
  if (ReplaceNamesInText(circuit, text)) attribute->value.Assign(text);
}

// The logical statements of a text: a line and the lines after it that begin,
// after blanks, with + * ; or are empty. Each span includes its line ends.
struct Span {
  std::size_t begin;
  std::size_t end;
};

// Returns the index just past the line end and takes \r\n as one end: "a\r\nb" from 0 gives 3. For
// a start inside the text the result is always larger than the start, which keeps the loops in
// LogicalStatements moving.
std::size_t LineEnd(std::string_view text, std::size_t from) {
  std::size_t end = text.find_first_of("\r\n", from);
  if (end == std::string_view::npos) return text.size();
  if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
  return end + 1;
}

bool IsContinuation(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return true;
  const char c = line[first];
  return c == '+' || c == '*' || c == ';' || c == '\r' || c == '\n';
}

std::vector<Span> LogicalStatements(std::string_view text) {
  std::vector<Span> spans;
  std::size_t position = 0;
  while (position < text.size()) {
    std::size_t end = LineEnd(text, position);
    while (end < text.size()) {
      const std::size_t next = LineEnd(text, end);
      if (!IsContinuation(text.substr(end, next - end))) break;
      end = next;
    }
    spans.push_back({position, end});
    position = end;
  }
  return spans;
}

// The callback gets a copy of the statement to edit and a view into that same copy past its
// leading blanks. It must be done with the view before it edits the copy.
template <class Change>
void ForEachTextAreaStatement(CircuitDocument& circuit, Change change) {
  std::string rebuilt;
  for (const Span& span : LogicalStatements(circuit.textArea)) {
    std::string statement = circuit.textArea.substr(span.begin, span.end - span.begin);
    const std::size_t first = statement.find_first_not_of(" \t");
    if (first != std::string::npos) change(statement, std::string_view(statement).substr(first));
    rebuilt += statement;
  }
  // Stored after the loop because the spans are offsets into the old text, which a new name of
  // another length would shift.
  circuit.textArea = std::move(rebuilt);
}

void ReplaceNamesInTextArea(CircuitDocument& circuit) {
  ForEachTextAreaStatement(circuit, [&](std::string& statement, std::string_view trimmed) {
    // The whole statement is searched, so its + lines are covered, and so are the * and ; lines
    // attached to it.
    if (IsRenamedStatement(trimmed)) ReplaceNamesInText(circuit, statement);
  });
}

void ReplaceNamesInGridTexts(CircuitDocument& circuit) {
  for (GridText& text : circuit.gridTexts) {
    if (!text.IsFlag() && IsRenamedStatement(text.text)) ReplaceNamesInText(circuit, text.text);
  }
}

// Curve rows of the three kinds, then the AC noise input and output and the
// DC sweep variables.
void ReplaceNamesInAnalysisTexts(CircuitDocument& circuit) {
  AnalysisState& analysis = circuit.analysis;
  for (AnalysisKindState& kind : analysis.kinds) {
    for (CurveRow& row : kind.curveRows) {
      ReplaceNamesInText(circuit, row.xExpression);
      ReplaceNamesInText(circuit, row.yExpression);
    }
  }
  for (const auto& [kind, key] : {std::pair{1, "NInput"}, {1, "NOutput"}, {2, "I2"}, {2, "I1"}}) {
    std::string& text = analysis.LimitText(kind, key);
    if (!text.empty()) ReplaceNamesInText(circuit, text);
  }
}

void ReplaceNamesInStepSlots(CircuitDocument& circuit) {
  for (AnalysisKindState& kind : circuit.analysis.kinds) {
    for (StepSlot& slot : kind.stepSlots) {
      // A slot without this flag keeps its name even if that equals an old part name.
      if (slot.flags & kStepComponent) ReplaceNamesInText(circuit, slot.name);
    }
  }
}

}  // namespace

bool ReplaceWord(std::string& text, std::string* shadow, std::string_view oldName, std::string_view newName) {
  if (oldName.empty()) return false;
  bool changed = false;
  bool wordStart = true;
  std::size_t position = 0;
  while (position < text.size()) {
    // A blank in the shadow marks a place that an earlier replacement filled. Past the end of the
    // shadow nothing is blocked.
    const bool free = !shadow || position >= shadow->size() || (*shadow)[position] != ' ';
    const bool matches = position + oldName.size() <= text.size() &&
                         EqualsNoCase(std::string_view(text).substr(position, oldName.size()), oldName);
    const std::size_t after = position + oldName.size();
    if (free && wordStart && matches && (after == text.size() || IsNameDelimiter(text[after]))) {
      text.replace(position, oldName.size(), newName);
      // The shadow gets as many blanks as the new name has characters, so its indexes still match
      // the text when the length changes.
      if (shadow) shadow->replace(std::min(position, shadow->size()), oldName.size(), std::string(newName.size(), ' '));
      // Continues behind the new name, so the loop ends even when the new name contains the old
      // one.
      position += newName.size();
      changed = true;
      continue;
    }
    wordStart = IsNameDelimiter(text[position]);
    ++position;
  }
  return changed;
}

bool ReplaceNamesInText(const CircuitDocument& circuit, std::string& text, std::string_view oldName,
                        std::string_view newName) {
  if (!oldName.empty()) return ReplaceWord(text, nullptr, oldName, newName);
  // The shared shadow makes swaps work. With R1 to R2 and R2 to R1, "R1+R2" first becomes "R2+R2"
  // with the shadow "  +R2"; the second pass skips the blanked place and gives "R2+R1".
  std::string shadow = text;
  bool changed = false;
  for (const CircuitObject& object : circuit.objects) {
    if (!TakesPartInNaming(object)) continue;
    const Attribute* oldAttribute = FindPartAttribute(&object, kAttrTempPart);
    const Attribute* newAttribute = FindPartAttribute(&object, kAttrPart);
    if (!oldAttribute || !newAttribute) continue;
    const std::string_view old = oldAttribute->value.View();
    // An old name that begins with a digit would also match plain numbers in expressions, so it is
    // not replaced.
    if (old.empty() || !StartsName(old[0])) continue;
    changed |= ReplaceWord(text, &shadow, old, newAttribute->value.View());
  }
  return changed;
}

void SortObjectsByPosition(CircuitDocument& circuit) {
  std::vector<std::unique_ptr<CircuitObject>> graphics;
  std::vector<std::unique_ptr<CircuitObject>> placed;
  // Unlink hands over ownership, so this loop empties the list and the nodes are later moved back,
  // not copied.
  while (CircuitObject* head = circuit.objects.Head()) {
    auto node = circuit.objects.Unlink(head);
    (node->IsPart() || node->IsWire() ? placed : graphics).push_back(std::move(node));
  }
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    return a->y1 != b->y1 ? a->y1 < b->y1 : a->x1 < b->x1;
  });
  for (auto& node : graphics) circuit.objects.PushBack(std::move(node));
  for (auto& node : placed) circuit.objects.PushBack(std::move(node));
}

void RenameComponents(CircuitDocument& circuit, const RenameMoreTexts& moreTexts) {
  // Counters and order are both reset before the first NextPartName call, since the loop below
  // hands out names in list order.
  circuit.partNameCounters.fill(0);
  SortObjectsByPosition(circuit);
  for (CircuitObject& object : circuit.objects) {
    if (!TakesPartInNaming(object)) continue;
    const std::string oldName(GetPartAttribute(&object, kAttrPart));
    // The old name must be saved before PART is overwritten. This loop finishes for the whole
    // circuit before any text is touched, as a text may mention a part that comes later in the
    // list.
    SetPartAttribute(&circuit, object, kAttrTempPart, oldName).flags = kAttrTemporary;
    SetPartAttribute(&circuit, object, kAttrPart, NextPartName(circuit, object.component->kind).name);
  }
  for (CircuitObject& object : circuit.objects) {
    if (!TakesPartInNaming(object)) continue;
    for (const int kind : {kAttrValue, kAttrFreq, kAttrLaplace, kAttrInductors}) {
      ReplaceInAttribute(circuit, FindPartAttribute(&object, kind));
    }
  }
  ReplaceNamesInGridTexts(circuit);
  ReplaceNamesInAnalysisTexts(circuit);
  ReplaceNamesInTextArea(circuit);
  if (moreTexts) moreTexts([&](std::string& text) { ReplaceNamesInText(circuit, text); });
  ReplaceNamesInStepSlots(circuit);
  // From here on the old names are gone, and ReplaceNamesInText without an old name finds nothing
  // to replace.
  DeleteAllTemporaryAttributes(circuit);
  circuit.MarkModified();
}

bool IsNodeLabelName(const CircuitDocument& circuit, std::string_view name) {
  for (const GridText& text : circuit.gridTexts) {
    if (text.node != -1 && EqualsNoCase(text.text, name)) return true;
  }
  return false;
}

int RenameDefineSymbol(CircuitDocument& circuit, std::string_view statement) {
  // Skips the seven characters of ".DEFINE"; the min keeps substr from throwing on a shorter
  // statement.
  std::string_view rest = statement.substr(std::min<std::size_t>(7, statement.size()));
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::size_t length = 0;
  while (length < rest.size() && (HasCharClass(rest[length], CC_LOWER | CC_UPPER) || HasCharClass(rest[length], CC_DIGIT) || rest[length] == '_')) ++length;
  const std::string symbol(rest.substr(0, length));
  if (symbol.empty() || symbol.size() >= 500 || !IsNodeLabelName(circuit, symbol)) return 0;
  // Underscores are added until no label has the name: with labels OUT and _OUT, the symbol OUT
  // becomes __OUT.
  std::string renamed = "_" + symbol;
  while (IsNodeLabelName(circuit, renamed)) renamed.insert(0, "_");
  const auto replace = [&](std::string& text) { ReplaceWord(text, nullptr, symbol, renamed); };
  for (CircuitObject& object : circuit.objects) {
    if (!TakesPartInNaming(object)) continue;
    for (Attribute& attribute : object.attributes) {
      // Part names stay as they are, even one equal to the symbol.
      if (attribute.kind == kAttrPart || attribute.value.View().empty()) continue;
      std::string value(attribute.value.View());
      replace(value);
      attribute.value.Assign(value);
    }
  }
  for (GridText& text : circuit.gridTexts) {
    if (!text.IsFlag() && IsRenamedStatement(text.text)) replace(text.text);
  }
  ForEachTextAreaStatement(circuit, [&](std::string& text, std::string_view trimmed) {
    if (IsRenamedStatement(trimmed)) replace(text);
  });
  return 1;
}

bool RenameConflictingDefines(CircuitDocument& circuit) {
  // Statements are copied first because each rename rewrites the texts they come from. A symbol
  // defined twice does no harm: the second pass finds no whole word left to replace.
  std::vector<std::string> statements;
  ForEachTextAreaStatement(circuit, [&](std::string&, std::string_view trimmed) {
    if (IsStatementOf(trimmed, ".DEFINE")) statements.emplace_back(trimmed);
  });
  for (const GridText& text : circuit.gridTexts) {
    if (text.text.size() >= 7 && EqualsNoCase(std::string_view(text.text).substr(0, 7), ".DEFINE")) {
      statements.push_back(text.text);
    }
  }
  for (const std::string& statement : statements) RenameDefineSymbol(circuit, statement);
  circuit.MarkModified();
  return circuit.modified;
}
