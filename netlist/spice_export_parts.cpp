// The device lines of the SPICE export: one line per part of a scope (with
// the support lines some kinds need), chosen by the part's device kind and the
// dialect; kinds a dialect cannot express become an error comment block.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "circuit/part_kinds.h"
#include "core/message_reporter.h"
#include "core/parse_number.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "expr/define_table.h"
#include "expr/scope_table.h"
#include "netlist/behavioural_source_builders.h"
#include "netlist/model_circuit.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_export.h"
#include "netlist/value_template.h"

namespace {

// The export state must hold a circuit before any writer below runs, because the pointer is
// followed without a test.
SpiceCircuit& Circuit() { return *SpiceExport().circuit; }
int Dialect() { return SpiceExport().settings.dialect; }
bool Is2G() { return Dialect() == kDialectSpice2G; }
// The analyses are a bit set, so AC may be exported together with others.
bool AcExported() { return (SpiceExport().settings.analyses & kExportAc) != 0; }

std::string Attr(const CircuitObject& part, int kind) { return std::string(GetPartAttribute(&part, kind)); }

// A behavioural expression in SPICE syntax: node arguments in their export
// form, the names of parts in it their export names, internal function names
// the SPICE ones. Text the tokenizer refuses is written as it is, upper-cased.
std::string ExportExpression(const CircuitObject& part, int kind) {
  const std::string text = Attr(part, kind);
  return ExpressionTextToSpice(text, part.scope, 0, ExportSpiceNaming()).value_or(CopyUpperCase(text));
}

// A pin beyond the part's node list reads as ground, so writers can ask for pins 0 to 3 without
// testing the count.
std::string Node(const CircuitObject& part, std::size_t pin) {
  return pin < part.nodes.size() ? SpiceNodeName(part.nodes[pin], part.scope) : std::string("0");
}

// Each node brings its own leading blank, so the text can follow a name directly.
std::string NodesText(const CircuitObject& part) {
  const int kind = part.DeviceKindNumber();
  std::string text;
  for (std::size_t pin = 0; pin < part.nodes.size(); ++pin) {
    // The fourth pin of kinds 36 and 38 stands right before the model name on the line; in PSpice
    // the brackets keep a node written as a name from being read as the model.
    const bool substrate = pin == 3 && (kind == 36 || kind == 38) && Dialect() == kDialectPspice;
    text += FormatText(substrate ? " [%s]" : " %s", Node(part, pin));
  }
  return text;
}

std::string NameAndNodes(const CircuitObject& part) { return PartExportName(part) + NodesText(part); }

// SPICE 2G gets an underscore before a model name that starts with a digit: "2N2222" becomes
// "_2N2222". A device finds its model by the same spelling, so the .MODEL line must carry the
// underscore too.
std::string ModelText(const CircuitObject& part) {
  const std::string model = Attr(part, kAttrModel);
  const bool prefix = Is2G() && !model.empty() && std::isdigit(static_cast<unsigned char>(model[0]));
  return FormatText(prefix ? " _%s" : " %s", model);
}

// Characters that are tokens of their own in a value: brackets, separators
// and operators, so that a name after a sign or inside braces is a token.
constexpr std::string_view kSingleCharacterTokens = "()=,+-*/{}";
// Operators and braces join their neighbours without a blank.
constexpr std::string_view kTightTokens = "+-*/{}";

// The sign of a number's exponent ("1E-3") belongs to the number.
bool IsExponentSign(std::string_view word, char c) {
  if (c != '+' && c != '-') return false;
  // The word must begin like a number: in "1E-3" the sign stays with the number, while in "RE-3"
  // it is an operator that separates two tokens.
  if (word.size() < 2 || !(std::isdigit(static_cast<unsigned char>(word.front())) || word.front() == '.')) return false;
  return word.back() == 'E' || word.back() == 'e';
}

// The value tokens: words, and the single characters of kSingleCharacterTokens.
std::vector<std::string> ValueTokens(std::string_view text) {
  // Blanks only separate and are dropped: "IC=1E-3 {A+B}" gives IC, =, 1E-3, {, A, +, B and }.
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    if (kSingleCharacterTokens.find(text[i]) != std::string_view::npos) {
      tokens.emplace_back(1, text[i++]);
      continue;
    }
    // The character at i is neither a blank nor a single-character token, so the word has at least
    // one character. JoinValueTokens relies on this when it reads the first character of each
    // token.
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' &&
           (kSingleCharacterTokens.find(text[end]) == std::string_view::npos ||
            IsExponentSign(text.substr(i, end - i), text[end])))
      ++end;
    tokens.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return tokens;
}

bool IsTightToken(const std::string& token) {
  return token.size() == 1 && kTightTokens.find(token[0]) != std::string_view::npos;
}

// The original spacing is gone by now, so blanks are set by rule: one between two words, none
// beside brackets, separators and operators as listed below. PULSE, (, 0, 5 and ) become "PULSE(0
// 5)".
std::string JoinValueTokens(const std::vector<std::string>& tokens) {
  std::string text;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (i > 0) {
      const char before = tokens[i - 1][0];
      const char after = tokens[i][0];
      const bool tight = before == '(' || before == '=' || before == ',' || after == ')' || after == '(' ||
                         after == '=' || after == ',' || IsTightToken(tokens[i - 1]) || IsTightToken(tokens[i]);
      if (!tight) text += ' ';
    }
    text += tokens[i];
  }
  return text;
}

// Part names inside a value become their export names.
std::string ReplacePartNames(const std::string& value, int scope) {
  // Single characters are looked up like the words. A word that matches no device comes back in
  // upper case, which also counts as a change: "tc=0.1" becomes "TC=0.1".
  std::vector<std::string> tokens = ValueTokens(value);
  bool changed = false;
  for (std::string& token : tokens) {
    std::string exported = SpiceDeviceName(token, nullptr, 0, scope);
    if (exported != token) {
      token = std::move(exported);
      changed = true;
    }
  }
  // Joining sets the blanks anew, so a value in which no token changed is returned with its own
  // spacing.
  return changed ? JoinValueTokens(tokens) : value;
}

// Braces around an expression or a .define name, as SPICE wants them.
std::string BraceDefineNames(const std::string& token, int scope) {
  // An expression is braced without asking the define table, which may be absent.
  if (NeedsBraces(token)) return "{" + token + "}";
  DefineTable* table = Circuit().Defines();
  const bool name = !token.empty() && std::isalpha(static_cast<unsigned char>(token[0]));
  // The name is looked for in the part's own scope, then in scopes 1 and 0. A value such as 10K
  // does not start with a letter and stays bare.
  if (table && name && (table->FindIndex(scope, token) >= 0 || table->FindIndex(1, token) >= 0 ||
                        table->FindIndex(0, token) >= 0))
    return "{" + token + "}";
  return token;
}

// The device kind's first attribute, expanded; "0" when empty.
std::string ExpandedValueText(const CircuitObject& part) {
  // A kind without a row or without a first attribute falls back to the value attribute.
  const DeviceKind* row = FindDeviceKind(part.DeviceKindNumber());
  const int slot = row && row->attributeSlots[0] ? row->attributeSlots[0] : kAttrValue;
  int error = 0;
  std::optional<std::string> value = ExpandPartAttribute(Circuit(), &part, slot, error);
  // When the expansion yields no value, the attribute is used as the user wrote it.
  std::string text = value ? *value : Attr(part, slot);
  TrimWhiteSpace(text);
  return text.empty() ? "0" : text;
}

// The expanded value with the part names in it replaced by their export names.
std::string ExpandedValue(const CircuitObject& part) { return ReplacePartNames(ExpandedValueText(part), part.scope); }

// The value of a polynomial source ("[POLY(n)] controls coefficients"): its
// n controlling node pairs (GIofV, EVofV) or controlling sources (FIofI,
// HVofI) by their export names; the rest as written.
std::string PolySourceValueText(const CircuitObject& part, int kind) {
  constexpr std::string_view kSeparators = " (),";
  // Part names are not replaced yet: a controlling node that shares its name with a part would
  // otherwise be turned into that part's export name.
  const std::string value = ExpandedValueText(part);
  const bool nodePairs = kind == 50 || kind == 52;
  std::size_t at = 0;
  // Without POLY the source has a single control: one node pair or one controlling source.
  int controls = 1;
  if (value.size() > 4 && EqualsNoCase(std::string_view(value).substr(0, 4), "POLY")) {
    const std::size_t open = value.find('(');
    at = value.find(')');
    // Without both parentheses there is no count to read, so the value is passed on unchanged.
    if (open == std::string::npos || at == std::string::npos) return " " + value;
    // Reading stops at the ')'. A count of zero, or text that is no number, leaves the loop below
    // with nothing to replace.
    controls = std::atoi(value.c_str() + open + 1);
    ++at;
  }
  std::string text = value.substr(0, at);
  // Only the names before the coefficients may be touched. "POLY(2) a 0 b 0 1 2 3" has 2 * 2 = 4
  // node names for kind 50, so a, 0, b and 0 are translated and 1 2 3 stay. For a
  // current-controlled kind the same count means two source names.
  for (int names = nodePairs ? 2 * controls : controls; names > 0; --names) {
    const std::size_t start = value.find_first_not_of(kSeparators, at);
    if (start == std::string::npos) break;
    // A name at the very end has no separator after it; find_first_of then gives npos, and min
    // brings that back to the length.
    const std::size_t end = std::min(value.find_first_of(kSeparators, start), value.size());
    const std::string name = value.substr(start, end - start);
    // The separators before a name are copied too, so "(a,0)" keeps its punctuation.
    text += value.substr(at, start - at);
    text += nodePairs ? ExportSpiceNaming().NodeName(name, part.scope) : SpiceDeviceName(name, nullptr, 0, part.scope);
    at = end;
  }
  return " " + text + value.substr(at);
}

// The first token of a value: up to a blank outside braces and parentheses; a
// braced group loses the blanks inside its braces. The rest follows.
std::string FirstValueToken(const std::string& value, std::string& rest) {
  // Depth counts braces and parentheses together; a group that is never closed takes the whole
  // remaining value as the first token. "{ A } IC=0" gives "{A}" with the rest "IC=0".
  std::size_t end = 0;
  int depth = 0;
  while (end < value.size() && (depth > 0 || value[end] != ' ')) {
    if (value[end] == '{' || value[end] == '(') ++depth;
    if (value[end] == '}' || value[end] == ')') --depth;
    ++end;
  }
  rest = value.substr(end);
  TrimWhiteSpace(rest);
  std::string first = value.substr(0, end);
  // Both tests can hold only for two characters or more, so size() - 2 does not wrap.
  if (first.starts_with('{') && first.ends_with('}')) {
    std::string inner = first.substr(1, first.size() - 2);
    first = "{" + TrimWhiteSpace(inner) + "}";
  }
  return first;
}

// " first" braced, " IC=x" when the rest starts with IC, then the rest.
std::string ValueText(const CircuitObject& part) {
  // Traced for "10U IC = 5 X": the first token is 10U, the blanks around '=' go, and the result is
  // " 10U IC=5 X", provided none of these words is a part or .define name.
  const std::string value = ExpandedValue(part);
  std::string rest;
  const std::string first = FirstValueToken(value, rest);
  // The first token of kind 15 is written bare, without the brace test the other kinds get.
  const bool tline = part.DeviceKindNumber() == 15;
  std::string text = " " + (tline ? first : BraceDefineNames(first, part.scope));
  // The upper-cased copy serves only the test for IC; the text is cut from rest, so its letter
  // case survives.
  const std::string upper = CopyUpperCase(rest);
  if (upper.starts_with("IC")) {
    std::size_t at = 2;
    while (at < rest.size() && rest[at] == ' ') ++at;
    // A rest that starts with IC but has no '=' after it is not an initial condition and is added
    // unchanged below.
    if (at < rest.size() && rest[at] == '=') {
      ++at;
      while (at < rest.size() && rest[at] == ' ') ++at;
      // The IC value ends at the next blank or at the end of the text, and is braced like the
      // first token if it is an expression or a .define name.
      const std::size_t stop = rest.find(' ', at);
      text += " IC=" + BraceDefineNames(rest.substr(at, stop - at), part.scope);
      rest = stop == std::string::npos ? std::string() : rest.substr(stop + 1);
    }
  }
  if (!rest.empty()) text += " " + rest;
  return text;
}

// The note goes on the same line after ';', so the writer must have ended its line already: the
// newline is taken off and put back after the note. Without an exported AC analysis or a FREQ
// attribute nothing is added.
void AddFreqNote(ExportLine& line, const CircuitObject& part) {
  const std::string freq = Attr(part, kAttrFreq);
  if (!AcExported() || freq.empty() || !line.text.ends_with('\n')) return;
  line.text.pop_back();
  line.text += FormatText(";'FREQ=%s' ignored.\n", freq);
}

// Each line written begins with '*', so the simulator reads the block as comment and the rest of
// the netlist stays usable. The part is also listed in the export state.
void WriteUnsupportedPart(ExportLine& line, const CircuitObject& part) {
  const DeviceKind* row = FindDeviceKind(part.DeviceKindNumber());
  const std::string kindAndName = FormatText("%s %s", row ? row->name : "", PartExportName(part));
  SpiceExport().unsupportedParts.push_back(kindAndName);
  line.text += FormatText("***\n* Error: %s not supported by SPICE\n* Nodes:", kindAndName);
  for (std::size_t pin = 0; pin < part.nodes.size(); ++pin) line.text += " " + Node(part, pin);
  line.text += "\n* Attributes:\n";
  for (const Attribute& attribute : part.attributes) {
    // The part name is already in the error line when no SPICE name replaces it, and temporary
    // attributes were made by the export, not by the user.
    if (attribute.kind == kAttrPart || attribute.value.View().empty() || (attribute.flags & kAttrTemporary))
      continue;
    line.text += FormatText("*   %s: %s\n", AttributeKindName(attribute), attribute.value.View());
  }
}

constexpr std::array<std::string_view, 14> kSourceWords = {
    "PULSE", "SIN", "EXP", "PWL", "SFFM", "AC", "DC", "FILE", "REPEAT", "FOR", "ENDREPEAT", "FOREVER",
    "TIME_SCALE_FACTOR", "VALUE_SCALE_FACTOR"};

// Returns the length of the keyword at the start of a value, or 0 if there is none.
std::size_t SourceWordLength(std::string_view value) {
  for (const std::string_view word : kSourceWords) {
    if (value.size() < word.size() || !EqualsNoCase(value.substr(0, word.size()), word)) continue;
    // The word must end where the keyword ends: "SIN(0 1)" gives 3, but "SINE" and "DC_1" do not
    // match. For the same reason FOR does not hide FOREVER. The end of the value counts as a
    // blank.
    const char next = value.size() > word.size() ? value[word.size()] : ' ';
    if (!std::isalnum(static_cast<unsigned char>(next)) && next != '_') return word.size();
  }
  return 0;
}

void WriteSource(ExportLine& line, const CircuitObject& part) {
  line.text += NameAndNodes(part);
  const std::string value = ExpandedValue(part);
  // A waveform is written as keyword and rest, without the brace and IC handling that ValueText
  // gives to a plain value. "PULSE(0 5)" becomes "PULSE (0 5)".
  if (const std::size_t length = SourceWordLength(value)) {
    std::string rest = value.substr(length);
    TrimWhiteSpace(rest);
    line.text += " " + CopyUpperCase(value.substr(0, length));
    if (!rest.empty()) line.text += " " + rest;
  } else {
    line.text += ValueText(part);
  }
  line.text += "\n";
}

void WritePassive(ExportLine& line, const CircuitObject& part) {
  line.text += NameAndNodes(part);
  // The dialects differ in order: PSpice takes the model before the value, as in "R1 1 0 RMOD
  // 10K", and SPICE3 the value before the model. SPICE 2G gets the value alone.
  if (!Attr(part, kAttrModel).empty() && Dialect() == kDialectPspice)
    line.text += ModelText(part) + ValueText(part);
  else if (!Attr(part, kAttrModel).empty() && Dialect() == kDialectSpice3)
    line.text += ValueText(part) + ModelText(part);
  else
    line.text += ValueText(part);
  line.text += "\n";
  // Has to follow the newline, since AddFreqNote adds nothing to a line that is still open.
  AddFreqNote(line, part);
}

// Diodes, bipolar transistors and JFETs: area, OFF and initial conditions.
int WriteSemiconductor(ExportLine& line, const CircuitObject& part) {
  const int kind = part.DeviceKindNumber();
  // The comment block is the complete output for this part, so the status is success and the
  // export goes on with the next one.
  if (Is2G() && kind == 48) {
    WriteUnsupportedPart(line, part);
    return status::kOk;
  }
  // The starting values also mean "not given": an area of 1 and initial conditions of 0 are left
  // off the line.
  double area = 1;
  int off = 0;
  double ic1 = 0;
  double ic2 = 0;
  if (const int s = ReadValueTemplate(&part, {{"", {&area}}, {"OFF", {}, &off}, {"IC", {&ic1, &ic2}}},
                                      Attr(part, kAttrValue)))
    return s;
  line.text += NameAndNodes(part) + ModelText(part);
  if (area != 1) line.text += FormatText(" %g", area);
  // OFF and IC= are written for SPICE 2G and SPICE3 only.
  if (Dialect() != kDialectPspice) {
    if (off) line.text += " OFF";
    if (ic1 != 0 || ic2 != 0) {
      // The second condition is known by its position, so the first is written even when it is 0:
      // 0 and 5 give " IC=0,5".
      line.text += FormatText(" IC=%g", ic1);
      if (ic2 != 0) line.text += FormatText(",%g", ic2);
    }
  }
  line.text += "\n";
  return status::kOk;
}

// The L= or W= assignment of a text, with its value; empty when none.
std::string Assignment(std::string_view text, std::string_view name) {
  // The search runs on an upper-cased copy, so name must be given in upper case; the result is cut
  // from the original text.
  const std::string upper = CopyUpperCase(text);
  for (std::size_t at = upper.find(name); at != std::string::npos; at = upper.find(name, at + 1)) {
    // The name must stand at the start or after a blank and be followed by '='. So "W" is not
    // found in "NEW=3", nor "L" in "LEVEL=1".
    const bool start = at == 0 || upper[at - 1] == ' ';
    std::size_t equals = at + name.size();
    while (equals < upper.size() && upper[equals] == ' ') ++equals;
    if (!start || equals >= upper.size() || upper[equals] != '=') continue;
    // The value ends at the next blank, but one directly after '=' is stepped over: "L = 2U W=5U"
    // gives "L = 2U" for L.
    std::size_t end = upper.find(' ', equals + 1);
    while (end != std::string::npos && end == equals + 1) end = upper.find(' ', end + 1);
    return std::string(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
  }
  return {};
}

// In PSpice and SPICE3 the value simply follows the model. In SPICE 2G the L and W kept in the
// model's second text are written on the device line as well.
int WriteMosfet(ExportLine& line, const CircuitObject& part) {
  line.text += NameAndNodes(part) + ModelText(part);
  const std::string value = Attr(part, kAttrValue);
  if (Is2G()) {
    const int statement = FindPartModelStatement(Circuit(), &part, kAttrModel);
    if (statement < 0) return status::kAlreadyReported;
    // The second texts are indexed by model statement number, so the test for a negative index
    // must come first.
    const std::string& geometry = SpiceExport().secondTexts[static_cast<std::size_t>(statement)];
    std::string kept;
    for (const std::string_view name : {"L", "W"}) {
      const std::string assignment = Assignment(geometry, name);
      // What the part sets itself takes precedence: a model with "L=2U W=10U" and a part with
      // "W=5U" give " L=2U W=5U", with no W twice.
      if (!assignment.empty() && Assignment(value, name).empty()) kept += " " + assignment;
    }
    line.text += kept;
    if (!value.empty()) line.text += " " + value;
  } else if (!value.empty()) {
    line.text += " " + value;
  }
  line.text += "\n";
  return status::kOk;
}

// One transformer becomes three lines: two inductors and the coupling between them. For a part K1
// these are L1_1, L1_2 and "K1 L1_1 L1_2" with the coupling value.
int WriteTransformer(ExportLine& line, const CircuitObject& part) {
  std::vector<std::string> numbers;
  std::string value = ExpandedValue(part);
  for (char& c : value)
    if (c == ',') c = ' ';
  double values[3] = {};
  std::size_t count = 0;
  for (const std::string& token : ValueTokens(value)) {
    // Tokens after the third number are ignored.
    if (count == 3) break;
    values[count] = ParseNumber(token);
    // The error flag belongs to the last ParseNumber call, so it is read before the next token is
    // parsed.
    if (NumberParseError) break;
    ++count;
  }
  // With fewer than three readable numbers no line can be formed; the message names what is
  // expected, and the status ends the export of this section.
  if (count != 3) {
    ReportMessage("NE", &part, 11900, "L1,L2,K");
    return status::kAlreadyReported;
  }
  const std::string name = PartExportName(part);
  // Drops the device letter, so that L can take its place in the inductor names.
  const std::string tail = name.substr(1);
  line.text += FormatText("L%s_1 %s %s %g ;added by %s\n", tail, Node(part, 0), Node(part, 1), values[0], name);
  AddExportLine(part.scope, "L%s_2 %s %s %g ;added by %s\n", tail, Node(part, 2), Node(part, 3), values[1], name);
  AddExportLine(part.scope, "%s L%s_1 L%s_2 %g\n", name, tail, tail, values[2]);
  return status::kOk;
}

int WritePulseSource(ExportLine& line, const CircuitObject& part) {
  // A negative index means the part has no model statement to take the pulse from; nothing has
  // been added to the line by then.
  const int statement = FindPartModelStatement(Circuit(), &part, kAttrModel);
  if (statement < 0) return status::kAlreadyReported;
  line.text += NameAndNodes(part);
  // With an AC analysis exported the source also acts as its stimulus, with magnitude 1.
  if (AcExported()) line.text += " AC 1";
  line.text += " PULSE ";
  AppendModelParams(line, Circuit().modelStatements[static_cast<std::size_t>(statement)].paramText);
  return status::kOk;
}

int WriteSineSource(ExportLine& line, const CircuitObject& part) {
  const int statement = FindPartModelStatement(Circuit(), &part, kAttrModel);
  if (statement < 0) return status::kAlreadyReported;
  std::string rs;
  // RS is read from the model's second text, while the SIN values further down come from the
  // statement's parameter text.
  if (const int s = GetModelParamValueText(SpiceExport().secondTexts[static_cast<std::size_t>(statement)], rs, "RS", 0))
    return s;
  const bool series = ParseNumber(rs) != 0;
  const std::string name = PartExportName(part);
  // With a nonzero RS the source drives a new inner node, and a resistor leads from there to the
  // part's first pin. V1 at nodes 3 and 0 with RS 50 becomes a source at INTERIOR_NONE1 and 0 plus
  // "RV1 3 INTERIOR_NONE1 50". The name is fetched once and kept, because each call returns
  // another one.
  const std::string first = series ? UniqueExportNodeName("INTERIOR_NONE", part.scope) : Node(part, 0);
  line.text += FormatText("%s %s %s", name, first, Node(part, 1));
  if (AcExported()) line.text += " AC 1";
  line.text += " SIN ";
  AppendModelParams(line, Circuit().modelStatements[static_cast<std::size_t>(statement)].paramText);
  if (series) AddExportLine(part.scope, "R%s %s %s %s ;added by %s\n", name, Node(part, 0), first, rs, name);
  return status::kOk;
}

// The resistor across the controlling pins (C, D) of a voltage-controlled
// source, which gives its controlling nodes a DC path.
void AddSenseResistor(const CircuitObject& part, std::string_view format) {
  // The format must take four texts in this order; the name goes in twice, for the resistor's own
  // name and for the closing note. E1 with controlling nodes 3 and 4 gives "RE1 3 4 1G ;added by
  // E1".
  AddExportLine(part.scope, format, PartExportName(part), Node(part, 2), Node(part, 3), PartExportName(part));
}

// Kinds 26 and 28 are controlled by a voltage and list all four nodes on one line. The other two
// are controlled by a current, which SPICE can only take from a voltage source, so a 0 V source
// named V plus the part name is put between the controlling pins: "F1 1 2 VF1 10" comes with "VF1
// 3 4 0".
void WriteControlledSource(ExportLine& line, const CircuitObject& part, int kind) {
  const std::string name = PartExportName(part);
  switch (kind) {
    case 26:
    case 28:
      line.text += FormatText("%s %s %s %s %s%s\n", name, Node(part, 0), Node(part, 1), Node(part, 2), Node(part, 3),
                              ValueText(part));
      AddSenseResistor(part, kind == 26 ? "R%s %s %s 1G ;added by %s\n" : "R%s %s %s 1G;added by %s\n");
      return;
    default: {
      std::string value = ExpandedValue(part);
      // Kind 29 gets its value in braces, whether it is an expression or a plain number; one that
      // already starts with a brace is left alone.
      if (kind == 29 && !value.starts_with('{')) value = "{" + value + "}";
      line.text += FormatText("%s %s %s V%s %s\n", name, Node(part, 0), Node(part, 1), name, value);
      AddExportLine(part.scope, "V%s %s %s 0 ;added by %s\n", name, Node(part, 2), Node(part, 3), name);
    }
  }
}

void WriteCoupling(ExportLine& line, const CircuitObject& part) {
  std::vector<std::string> inductors;
  // The inductor names may be separated by commas or blanks.
  std::string names = Attr(part, kAttrInductors);
  for (char& c : names)
    if (c == ',') c = ' ';
  for (const std::string& token : ValueTokens(names))
    inductors.push_back(SpiceDeviceName(token, nullptr, 3, part.scope));
  const std::string name = PartExportName(part);
  const std::string coupling = Attr(part, kAttrCoupling);
  // PSpice and SPICE3 get one line that names all inductors, followed by the coupling and, if set,
  // the model.
  if (!Is2G()) {
    line.text += name;
    for (const std::string& inductor : inductors) line.text += " " + inductor;
    line.text += " " + coupling;
    if (!Attr(part, kAttrModel).empty()) line.text += " " + Attr(part, kAttrModel);
    line.text += "\n";
    return;
  }
  // A SPICE 2G coupling joins exactly two inductors, so each pair gets a numbered line. K1 with
  // L1, L2 and L3 gives K11 for L1 L2, K12 for L1 L3 and K13 for L2 L3; fewer than two inductors
  // give no line.
  int number = 0;
  for (std::size_t a = 0; a < inductors.size(); ++a)
    for (std::size_t b = a + 1; b < inductors.size(); ++b)
      line.text += FormatText("%s%d %s %s %s\n", name, ++number, inductors[a], inductors[b], coupling);
}

}  // namespace

// Collects the user attributes of a call in groups, always in the order PARAMS:, OPTIONAL:, TEXT:.
// Each group starts with its own newline and '+', so the text must directly follow the call, and
// the caller ends the last line.
std::string CallParameterLines(const CircuitObject& part, char marker) {
  std::string text;
  for (const std::string_view word : {"PARAMS:", "OPTIONAL:", "TEXT:"}) {
    std::string collected;
    for (const Attribute& attribute : part.attributes) {
      if (!attribute.IsUser()) continue;
      const std::string& key = attribute.userName;
      // The attribute name holds '$', the marker, the first letter of the group word and one more
      // character; the parameter's name starts at index 4. With marker 'X', "$XP_GAIN" set to 10
      // gives "+PARAMS: GAIN=10". Five characters are the least that leave a name.
      if (key.size() < 5 || key[0] != '$' || key[1] != marker || key[2] != word[0]) continue;
      std::string value(attribute.value.View());
      // A parameter the call leaves out keeps the definition's default.
      if (value.empty()) continue;
      // Only values of calls in scope 1 are expanded here. In other scopes a .define name stays as
      // a name and may get braces below.
      if (part.scope == 1) {
        std::string expanded;
        // Expand reports success with 0; otherwise the value stays as written.
        if (DefineTable* table = Circuit().Defines(); table && table->Expand(expanded, 1, value, false) == 0)
          value = expanded;
      }
      collected += key.substr(4) + "=" + BraceDefineNames(value, part.scope) + " ";
    }
    if (!collected.empty()) text += FormatText("\n+%s %s", word, collected);
  }
  return text;
}

namespace {

// The scope a subcircuit call opened; null when its calls were not expanded.
const ScopeEntry* CallScope(const CircuitObject& part) {
  const ScopeTable* scopes = Circuit().CircuitScopes();
  if (!scopes) return nullptr;
  // The part is matched by its address, so it must be the object in the document and not a copy.
  for (int index = 2; index < scopes->Count(); ++index)
    if (scopes->Entry(index).instancePart == &part) return &scopes->Entry(index);
  return nullptr;
}

// A call: its nodes in the pin order of the definition, the subcircuit's name
// and the parameter lines.
void WriteSubcircuitCall(ExportLine& line, const CircuitObject& part) {
  // Without an opened scope the call keeps the part's own node order and takes the name from its
  // attribute.
  const ScopeEntry* scope = CallScope(part);
  std::string nodes = NodesText(part);
  // The pin map lists the part's pins in definition order: nodes 5 6 7 with the map 2, 0, 1 are
  // written as 7 5 6. Macros and calls with an empty map keep their order.
  if (scope && part.DeviceKindNumber() == kKindSubckt && !scope->pinMap.empty()) {
    nodes.clear();
    for (const int pin : scope->pinMap) nodes += " " + Node(part, static_cast<std::size_t>(pin));
  }
  const std::string name = scope ? scope->title : Attr(part, kAttrName);
  line.text += PartExportName(part) + nodes + " " + CopyUpperCase(name) + CallParameterLines(part, 'X') + "\n";
}

// Each case either completes its line and returns, or leaves the switch with break, which ends in
// the unsupported block at the bottom. The breaks are the kinds that SPICE 2G alone cannot
// express. A status other than kOk stops the whole section.
int WriteAnalogPart(ExportLine& line, CircuitObject& part, int kind) {
  switch (kind) {
    case 1: case 11: case 21: case 30:
      WriteSource(line, part);
      return status::kOk;
    case 2: case 3: case 4:
      WritePassive(line, part);
      return status::kOk;
    case 5: case 6: case 7: case 24: case 25: case 36: case 38: case 48:
      return WriteSemiconductor(line, part);
    case 8: case 9:
      return WriteMosfet(line, part);
    case 10:
      return WriteTransformer(line, part);
    // These kinds are written as unsupported in every dialect.
    case 12: case 16: case 32: case 34: case 40: case 42: case 44: case 46: case 125: case 127: case 132:
    case 134: case 135:
      WriteUnsupportedPart(line, part);
      return status::kOk;
    case 13:
      return WritePulseSource(line, part);
    case 15:
      line.text += NameAndNodes(part);
      if (!Is2G() && !Attr(part, kAttrModel).empty()) line.text += ModelText(part);
      // An empty value is tested here because ValueText would turn it into a "0" on the line.
      line.text += Attr(part, kAttrValue).empty() ? std::string() : ValueText(part);
      line.text += "\n";
      return status::kOk;
    case 17:
      return WriteSineSource(line, part);
    case 19:
      line.text += NameAndNodes(part) + FormatText(" %s\n", Attr(part, kAttrModel));
      return status::kOk;
    case kKindMacro: case kKindSubckt:
      WriteSubcircuitCall(line, part);
      return status::kOk;
    case 26: case 27: case 28: case 29:
      WriteControlledSource(line, part, kind);
      return status::kOk;
    case 31: case 33: case 131: case 133: {
      if (Is2G()) break;
      std::string expression = ExportExpression(part, kind > 100 ? kAttrZExp : kAttrLaplace);
      // The kinds above 100 hold an expression in z. Their clock frequency lets z be replaced by
      // an exponential, so the same LAPLACE form serves both groups.
      if (kind > 100) expression = ReplaceZWithExponential(expression, Attr(part, kAttrClockFrequency));
      line.text += FormatText("%s %s %s LAPLACE {V(%s,%s)} = {%s}\n", PartExportName(part), Node(part, 0),
                              Node(part, 1), Node(part, 2), Node(part, 3), expression);
      AddSenseResistor(part, kind == 31 || kind == 131 ? "R%s %s %s 1G ;added by %s\n" : "R%s %s %s 1G;added by %s\n");
      return status::kOk;
    }
    case 39: case 41:
      if (Is2G()) break;
      line.text += FormatText("%s %s %s TABLE {V(%s,%s)} = %s\n", PartExportName(part), Node(part, 0), Node(part, 1),
                              Node(part, 2), Node(part, 3), ReplacePartNames(Attr(part, kAttrTable), part.scope));
      AddSenseResistor(part, "R%s %s %s 1G;added by %s\n");
      return status::kOk;
    case 43: case 45:
      if (Is2G()) break;
      line.text += FormatText("%s %s %s FREQ {V(%s,%s)} =%s %s\n", PartExportName(part), Node(part, 0), Node(part, 1),
                              Node(part, 2), Node(part, 3), Attr(part, kAttrKeyword), Attr(part, kAttrFreq));
      AddSenseResistor(part, "R%s %s %s 1G;added by %s\n");
      return status::kOk;
    case 35: case 37: {
      if (Is2G()) break;
      const std::string expression = ExportExpression(part, kAttrExpression);
      // PSpice takes the expression as VALUE = {...}. SPICE3 has one device for both kinds, and
      // the word before '=' tells a current (I, kind 35) from a voltage (V, kind 37).
      if (Dialect() == kDialectPspice)
        line.text += FormatText("%s %s %s VALUE = {%s}\n", PartExportName(part), Node(part, 0), Node(part, 1), expression);
      else
        line.text += FormatText("%s %s %s %c = %s\n", PartExportName(part), Node(part, 0), Node(part, 1),
                                kind == 35 ? 'I' : 'V', expression);
      AddFreqNote(line, part);
      return status::kOk;
    }
    case 50: case 51: case 52: case 53:
      // These kinds use their own value text, because their controls are names of nodes or sources
      // that have to be translated one by one.
      line.text += NameAndNodes(part) + PolySourceValueText(part, kind) + "\n";
      return status::kOk;
    case 115:
      if (Is2G()) break;
      line.text += NameAndNodes(part) + ModelText(part) + "\n";
      return status::kOk;
    case 116: {
      if (Is2G()) break;
      const std::string ref = Attr(part, kAttrRef);
      // An empty reference attribute is written as "V".
      line.text += NameAndNodes(part) + " " + (ref.empty() ? std::string("V") : ref) + ModelText(part) + "\n";
      return status::kOk;
    }
    case kKindK:
      WriteCoupling(line, part);
      return status::kOk;
    case 129:
      line.text += NameAndNodes(part) + " 0" + ValueText(part) + "\n";
      return status::kOk;
    default:
      // A kind that no case knows leaves a comment line in the netlist and is not added to the
      // list of unsupported parts.
      line.text += FormatText("* component %s not found.\n", part.component ? part.component->name.View() : "");
      return status::kOk;
  }
  // Reached only through the breaks above, that is, in SPICE 2G.
  WriteUnsupportedPart(line, part);
  return status::kOk;
}

// Digital primitives: PSpice-style U devices; SPICE 2G has none.
std::string DigitalPowerLine(const CircuitObject& part) {
  // Unset supply pins fall back to the global nodes $G_DPWR and $G_DGND. The text ends the line,
  // so whatever follows must begin with '+'.
  const std::string power = Attr(part, kAttrPowerNode);
  const std::string ground = Attr(part, kAttrGroundNode);
  std::string text = (power.empty() ? std::string("$G_DPWR") : power) + " " + (ground.empty() ? std::string("$G_DGND") : ground) + " ";
  return text + NodesText(part) + "\n";
}

// Starts with the '+' that continues the line ended by DigitalPowerLine. The timing model is
// written only for kinds that have that attribute, so the I/O model comes first for the others.
std::string DigitalModelNames(const CircuitObject& part) {
  std::string text = "+ ";
  if (DeviceKindHasAttribute(part.DeviceKindNumber(), kAttrTimingModel)) {
    const std::string timing = Attr(part, kAttrTimingModel);
    text += (timing.empty() ? std::string("Model") : timing) + " ";
  }
  const std::string io = Attr(part, kAttrIoModel);
  return text + (io.empty() ? std::string("IO_STD") : io);
}

// " IO_LEVEL=" and, with the delay, " MNTYMXDLY=", each when the part sets it.
std::string DigitalOptions(const CircuitObject& part, bool delay) {
  std::string text;
  if (const std::string level = Attr(part, kAttrIoLevel); !level.empty()) text += " IO_LEVEL=" + level;
  if (const std::string mntymx = Attr(part, kAttrMntymxdly); delay && !mntymx.empty()) text += " MNTYMXDLY=" + mntymx;
  return text;
}

bool IsPlaKind(int kind) { return kind >= 101 && kind <= 112; }

// Programmable arrays name their fuse map; file stimuli their file and signals.
void WriteArrayOrFileStimulus(ExportLine& line, const CircuitObject& part, int kind, const std::string& word) {
  const int pins = static_cast<int>(part.nodes.size());
  // Without a component the input count is 0, and an array then counts all its pins as outputs.
  const int inputs = part.component ? InputPinCount(*part.component) : 0;
  line.text += PartExportName(part) + " ";
  if (IsPlaKind(kind)) {
    // The size is given as inputs and outputs: 10 pins with 6 inputs are written as (6,4).
    line.text += FormatText("%s(%d,%d) ", word, inputs, pins - inputs) + DigitalPowerLine(part) +
                 DigitalModelNames(part) + "\n";
    line.text += "+ FILE=" + Attr(part, kAttrFile) + "\n+ DATA=" + Attr(part, kAttrData) + "\n+" +
                 DigitalOptions(part, true) + "\n";
    return;
  }
  const std::string file = Attr(part, kAttrFile);
  // The file stimulus counts all its pins in the parentheses and takes no MNTYMXDLY option.
  line.text += FormatText("%s(%d) ", word, pins) + DigitalPowerLine(part) + DigitalModelNames(part) + " FILE=" +
               (file.empty() ? std::string("FILE") : file) + DigitalOptions(part, false) + " SIGNAMES=" +
               Attr(part, kAttrSigNames) + "\n";
}

void WriteDigitalPart(ExportLine& line, const CircuitObject& part) {
  const int kind = part.DeviceKindNumber();
  if (Is2G() || kind == kKindDigitalSwitch) {
    WriteUnsupportedPart(line, part);
    return;
  }
  const std::string word = DeviceKinds[kind].name;
  const int inputs = part.component ? InputPinCount(*part.component) : 0;
  std::string head;
  // The head is the primitive's name with the size its kind needs: none, the number of inputs, a
  // fixed 1, the inputs and a 1, or all pins for pull-ups and pull-downs. A kind of the second
  // group with 3 inputs gets (3), one of the fourth (3,1).
  if ((kind >= 58 && kind <= 59) || kind == 64 || kind == 65 || (kind >= 78 && kind <= 79) || kind == 84 ||
      kind == 85 || kind == 100)
    head = word + " ";
  else if ((kind >= 60 && kind <= 63) || (kind >= 80 && kind <= 83) || kind == 56 || kind == 57)
    head = FormatText("%s(%d) ", word, inputs);
  else if (kind == 66 || kind == 67 || kind == 72 || kind == 73 || kind == 86 || kind == 87 || (kind >= 92 && kind <= 97))
    head = word + "(1) ";
  else if ((kind >= 68 && kind <= 71) || (kind >= 74 && kind <= 77) || (kind >= 88 && kind <= 91))
    head = FormatText("%s(%d,1) ", word, inputs);
  else if (kind == kKindPullup || kind == kKindPulldown)
    head = FormatText("%s(%d) ", word, static_cast<int>(part.nodes.size()));
  // Arrays and file stimuli have no head either, so they must be taken out before the test for an
  // empty head below.
  if (IsPlaKind(kind) || kind == 124) {
    WriteArrayOrFileStimulus(line, part, kind, word);
    return;
  }
  // A digital kind that none of the groups above covers has no known form and is written as
  // unsupported.
  if (head.empty()) {
    WriteUnsupportedPart(line, part);
    return;
  }
  // Pull-ups and pull-downs are written without the MNTYMXDLY option.
  const bool delay = kind != kKindPullup && kind != kKindPulldown;
  line.text += PartExportName(part) + " " + head + DigitalPowerLine(part) + DigitalModelNames(part) +
               DigitalOptions(part, delay) + "\n";
}

bool SkippedKind(const CircuitObject& part) {
  const int kind = part.DeviceKindNumber();
  const DeviceKind* row = FindDeviceKind(kind);
  // The test for a missing row must stay first, since the last one reads the row.
  return !row || kind == kKindNull || kind == kKindBlank || row->pinNameId == kPinNamesLettered;
}

}  // namespace

// Writes the parts of one scope in document order. AssignSpiceNames has to run before, or
// PartExportName falls back to part names without their SPICE letter. The first writer that fails
// ends the section, and its status is returned.
int WriteExportParts(int section) {
  for (CircuitObject& part : Circuit().document.objects) {
    if (!part.IsPart() || part.scope != section || SkippedKind(part)) continue;
    // The line is created before the writer runs, so the support lines a part needs come after its
    // own line.
    ExportLine& line = NewExportLine(section);
    const int kind = part.DeviceKindNumber();
    if (DeviceKinds[kind].digitalClass == kDigitalPrimitive) {
      WriteDigitalPart(line, part);
      continue;
    }
    if (const int s = WriteAnalogPart(line, part, kind)) return s;
  }
  return status::kOk;
}
