/*
 * Rewrites an expression or statement as SPICE text by changing a token list in place and joining
 * it again. A statement is first expanded through the circuit's defines, then tokenized. The
 * tokens then pass through node conversion, suffix folding, renaming and joining, in that order.
 * Circuit-dependent names come from the SpiceNaming object handed along, while the dialect and the
 * export flag are read through global functions.
 */
#include "netlist/spice_expression.h"

#include <algorithm>
#include <array>
#include <vector>

#include "circuit/grid_text.h"
#include "core/char_classes.h"
#include "core/string_list.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_to_number.h"
#include "expr/define_table.h"
#include "netlist/export_node_name.h"
#include "netlist/spice_circuit.h"

namespace {

using Tokens = std::vector<std::string>;

struct NamePair {
  std::string_view internal;
  std::string_view spice;
};
// The first pair whose internal name matches is taken.
constexpr std::array<NamePair, 10> kSpiceNames{{
    {"ATN", "ATAN"}, {"LN", "LOG"}, {"LOG", "LOG10"}, {"PI", "3.14159"}, {"T", "TIME"},
    {"POW", "PWR"}, {"VAP", "VA"}, {"VAM", "VA"}, {"VBP", "VB"}, {"VBM", "VB"},
}};

struct Folding {
  std::string_view function;
  std::string_view suffix;
};
constexpr std::array<Folding, 6> kFoldings{{
    {"RE", "R"}, {"IM", "I"}, {"MAG", "M"}, {"PH", "P"}, {"GD", "G"}, {"DB", "DB"},
}};

// The functions whose arguments are nodes: the voltages with their suffixes
// and the digital state.
constexpr std::array<std::string_view, 8> kNodeFunctions{"V", "VR", "VI", "VM", "VP", "VG", "VDB", "D"};

bool BeginsWithLetter(std::string_view text) { return !text.empty() && HasCharClass(text.front(), CC_UPPER | CC_LOWER); }
bool BeginsWithDigit(std::string_view text) { return !text.empty() && HasCharClass(text.front(), CC_DIGIT); }
bool IsNumeric(std::string_view text) { return !text.empty() && IsAllOfClass(text, CC_DIGIT); }
bool IsPunctuation(std::string_view text) { return text == "(" || text == ")" || text == ","; }
bool IsBracketed(std::string_view text) { return text.size() > 2 && text.front() == '[' && text.back() == ']'; }

bool IsNodeFunction(std::string_view name) {
  return std::any_of(kNodeFunctions.begin(), kNodeFunctions.end(), [&](std::string_view f) { return EqualsNoCase(f, name); });
}

// "[", name, "]" become one token.
Tokens JoinBrackets(const StringList& list) {
  Tokens tokens;
  // The loop relies on the list giving an empty string past its end; list[i + 2] is read only when
  // list[i + 1] is filled.
  for (std::size_t i = 0; !list[i].empty(); ++i) {
    if (list[i] == "[" && !list[i + 1].empty() && list[i + 2] == "]") {
      tokens.push_back("[" + list[i + 1] + "]");
      i += 2;
    } else {
      tokens.push_back(list[i]);
    }
  }
  return tokens;
}

// The order of the tests decides the result: a net label wins even when its name is all digits,
// then plain numbers are handled, and only what is left can be bracketed.
std::string NodeArgument(const std::string& argument, int scope, int flags, const SpiceNaming& naming) {
  const bool spice2g = SpiceDialect() == kDialectSpice2G;
  if (const int node = naming.NetLabelNode(argument, scope); node >= 0) {
    return spice2g ? std::to_string(node) : naming.NodeName(argument, scope);
  }
  if (IsNumeric(argument)) {
    if (NetlistExportFlag() && !spice2g) return naming.NodeName(argument, scope);
    if (spice2g) return std::to_string(TextToLongLong(argument));
    return argument;
  }
  // A name already in brackets, one starting with a digit such as 1A, and a digital node stay
  // unbracketed.
  if ((flags & spice_expression::kBracketNodeNames) && !IsBracketed(argument) && !BeginsWithDigit(argument) &&
      !naming.IsDigitalNode(argument, scope)) {
    return "[" + argument + "]";
  }
  return argument;
}

// Only tokens directly inside the call are converted, such as both nodes of V(1,2); deeper
// parentheses are skipped. Without a closing parenthesis the scan runs to the last token.
void ConvertNodeArguments(Tokens& tokens, int scope, int flags, const SpiceNaming& naming) {
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (!BeginsWithLetter(tokens[i]) || !IsNodeFunction(tokens[i]) || tokens[i + 1] != "(") continue;
    int depth = 0;
    for (std::size_t j = i + 1; j < tokens.size(); ++j) {
      if (tokens[j] == "(") ++depth;
      if (tokens[j] == ")" && --depth == 0) break;
      if (depth == 1 && !IsPunctuation(tokens[j])) tokens[j] = NodeArgument(tokens[j], scope, flags, naming);
    }
  }
}

std::string_view FoldingSuffix(std::string_view function) {
  for (const Folding& row : kFoldings)
    if (EqualsNoCase(row.function, function)) return row.suffix;
  return {};
}

bool IsNodeToken(const std::string& token) { return !token.empty() && !IsPunctuation(token); }

// F ( name ( node [, node] ) ) at i becomes nameSuffix ( node [, node] ).
bool FoldAt(Tokens& tokens, std::size_t i) {
  const auto at = [&](std::size_t k) -> const std::string& {
    static const std::string kNone;
    return k < tokens.size() ? tokens[k] : kNone;
  };
  const std::string_view suffix = FoldingSuffix(at(i));
  if (suffix.empty() || at(i + 1) != "(" || !BeginsWithLetter(at(i + 2)) || at(i + 3) != "(" || !IsNodeToken(at(i + 4)))
    return false;
  std::size_t close = i + 5;
  if (at(close) == ",") {
    if (!IsNodeToken(at(close + 1))) return false;
    close += 2;
  }
  if (at(close) != ")" || at(close + 1) != ")") return false;
  tokens[i + 2] += suffix;
  // The later token is erased first so that i stays valid. In MAG ( V ( 1 ) ) i is 0 and close is
  // 5: token 6 goes, then tokens 0 and 1, leaving VM ( 1 ).
  tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(close) + 1);
  tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i), tokens.begin() + static_cast<std::ptrdiff_t>(i) + 2);
  return true;
}

// An inner fold can make an outer one possible: MAG(RE(V(1))) becomes MAG(VR(1)), and the next
// pass makes it VRM(1). Each fold removes three tokens, so the loop ends.
void FoldSuffixes(Tokens& tokens) {
  for (bool changed = true; changed;) {
    changed = false;
    // FoldAt stands before the || so that it still runs after an earlier fold in the same pass.
    for (std::size_t i = 0; i < tokens.size(); ++i) changed = FoldAt(tokens, i) || changed;
  }
}

// Stopping at the first match keeps LN, now LOG, from becoming LOG10. For the same reason this
// must run only once over a token list.
void RenameInternalNames(Tokens& tokens, const SpiceNaming& naming) {
  const bool powerDialect = NetlistExportFlag() && SpiceDialect() != kDialectSpice2G;
  for (std::string& token : tokens) {
    if (powerDialect && EqualsNoCase(token, "POW")) {
      token = "POWER";
      naming.NeedPowerFunction();
      continue;
    }
    for (const NamePair& pair : kSpiceNames) {
      if (!EqualsNoCase(token, pair.internal)) continue;
      token = pair.spice;
      break;
    }
  }
}

bool IsInitialConditionStatement(const Tokens& tokens) {
  return !tokens.empty() && (EqualsNoCase(tokens[0], ".IC") || EqualsNoCase(tokens[0], ".NODESET"));
}

// Tokens are joined without blanks, except that .IC and .NODESET get one before each name followed
// by "(": the result is .IC V(1) and not .ICV(1).
std::string JoinTokens(const Tokens& tokens, const SpiceNaming& naming) {
  const bool blankBeforeCalls = IsInitialConditionStatement(tokens);
  std::string text;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    // A token alone between separators is an argument and goes through DeviceName, converted node
    // names included; in (R1+1) neither part qualifies.
    const bool argument = i > 0 && i + 1 < tokens.size() && (tokens[i - 1] == "(" || tokens[i - 1] == ",") &&
                          (tokens[i + 1] == ")" || tokens[i + 1] == ",");
    if (i > 0 && blankBeforeCalls && i + 1 < tokens.size() && tokens[i + 1] == "(") text += ' ';
    text += argument && !BeginsWithDigit(tokens[i]) ? naming.DeviceName(tokens[i]) : tokens[i];
  }
  if (SpiceDialect() == kDialectSpice2G) text = CopyUpperCase(text);
  return text;
}

}  // namespace

const SpiceNaming& DefaultSpiceNaming() {
  static const SpiceNaming naming;
  return naming;
}

// Brackets are joined first because the later passes expect a node to be one token. Nodes are
// looked up before renaming, so a node T is not searched for as TIME.
std::string ExpressionToSpice(const StringList& list, int scope, int flags, const SpiceNaming& naming) {
  Tokens tokens = JoinBrackets(list);
  ConvertNodeArguments(tokens, scope, flags, naming);
  FoldSuffixes(tokens);
  RenameInternalNames(tokens, naming);
  return JoinTokens(tokens, naming);
}

std::optional<std::string> ExpressionTextToSpice(std::string_view text, int scope, int flags,
                                                 const SpiceNaming& naming) {
  StringList tokens;
  if (tokens.Tokenize(text, kTokenizeSkipBlanks) != 0) return std::nullopt;
  return ExpressionToSpice(tokens, scope, flags, naming);
}

std::optional<std::string> ConvertStatementToSpice(SpiceCircuit& circuit, const GridText& statement,
                                                   const SpiceNaming& naming) {
  // Expansion works on a copy, so the statement keeps its text; without a define table the text is
  // converted as written.
  std::string expanded = statement.text;
  if (DefineTable* defines = circuit.Defines()) {
    if (defines->Expand(expanded, statement.scope, statement.text, false) != 0) return std::nullopt;
  }
  return ExpressionTextToSpice(expanded, statement.scope, 0, naming);
}
