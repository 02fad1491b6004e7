/*
 * Replaces define names in a text by their values, and uses the same routine to finish and
 * evaluate the entries of a table. Expand works on an upper-case copy, scans it token by token and
 * rescans from the start of each replacement, so nested defines unfold in one loop.
 * LookupForExpansion decides which scope level supplies a name, and SubstituteArguments fills in
 * the body of a function-like entry. FinishLevel expands stored values and ApplyParamsToCircuit
 * turns them into numbers. Faults in a define are reported where they are found and passed up as
 * kAlreadyReported.
 */
#include <algorithm>

#include "core/char_classes.h"
#include "core/format_text.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "expr/define_circuit.h"
#include "expr/define_names.h"
#include "expr/define_table.h"
#include "expr/define_tokenizer.h"
#include "expr/name_lookups.h"

namespace {

// Counted per Expand call. It ends cycles that the identity check there does not see: with A = B
// and B = A, the 10001st substitution reports kTooComplex.
constexpr int kMaxSubstitutions = 10000;
// Names this long or longer are never taken for circuit-quantity calls.
constexpr std::size_t kQuantityCallNameLimit = 15;
constexpr int kSubcktParamNameLimit = 99;

constexpr int kExpectingOpenParen = 10880;  // "%EExpecting '(' to follow '%s'."
constexpr int kTooComplex = 10881;          // "%E'.Define' too complex."
constexpr int kRecursive = 10883;           // "%E'.Define' is recursive."
constexpr int kCountMismatch = 10884;       // "%EParameter count mismatch."

std::size_t SkipBlanksFrom(std::string_view text, std::size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

// A call of a function with node or part arguments (V(R1VAL), I(R1)), kept
// unchanged: the position after its ")", or 0 when the name at start is not
// such a call.
std::size_t QuantityCallEnd(std::string_view text, std::size_t start, std::size_t length) {
  // For "V(R1)" with start 0 and length 1, open is 1, the match lies 3 further on and the result
  // is 5. A real call never ends at 0, so 0 can mean none.
  const std::size_t open = SkipBlanksFrom(text, start + length);
  if (open >= text.size() || text[open] != '(') return 0;
  if (!IsDeviceFunctionName(text.substr(start, length))) return 0;
  const std::size_t close = MatchParen(text.substr(open));
  return close == 0 ? 0 : open + close + 1;
}

// One name or number needs no parentheses around it.
bool IsSingleOperand(std::string_view argument) {
  return !argument.empty() && std::all_of(argument.begin(), argument.end(), [](char c) {
    return HasCharClass(c, CC_IDENT) || c == '.';
  });
}

// The body of a function-like entry with each formal name replaced.
std::string InsertArguments(const DefineEntry& entry, const std::vector<std::string>& actuals) {
  // A .DEFINE body is filled in as plain text, others keep the argument together: for the body X*2
  // and the argument A+B, .DEFINE gives A+B*2 and .FUNC gives (A+B)*2.
  const bool parenthesize = entry.bracedKind != define_braced::kEverywhere;
  const std::string& body = *entry.value;
  std::string result;
  std::size_t i = 0;
  while (i < body.size()) {
    if (!HasCharClass(body[i], CC_IDENT)) {
      result += body[i++];
      continue;
    }
    std::size_t end = i;
    while (end < body.size() && HasCharClass(body[end], CC_IDENT)) ++end;
    // Whole words are compared, so a formal A leaves AB alone. Inserted arguments are not searched
    // again: with F(A, B) = A+B, the call F(B, 1) gives B+1, not 1+1.
    const std::string_view word = std::string_view(body).substr(i, end - i);
    const auto formal = std::find(entry.argNames.begin(), entry.argNames.end(), word);
    if (formal == entry.argNames.end()) {
      result += word;
    } else {
      const std::string& actual = actuals[static_cast<std::size_t>(formal - entry.argNames.begin())];
      result += parenthesize && !IsSingleOperand(actual) ? "(" + actual + ")" : actual;
    }
    i = end;
  }
  return result;
}

}  // namespace

// On success `out` holds the expanded text; on an error it holds the text as far as it was
// expanded. With insideBraces the whole text counts as lying in braces, whatever braces it
// contains.
int DefineTable::Expand(std::string& out, int level, std::string_view text, bool insideBraces) {
  std::string working = CopyUpperCase(text);
  // `text` may be a view of `out` or of an entry's value; keep the identity
  // for the recursion check before `out` changes.
  const char* const originalData = text.empty() ? nullptr : text.data();
  const std::string original(text);
  out = std::move(working);
  if (!InNetlistExportMode()) CollapseLineBreaks(out);
  // This and the next test are quick exits for text in which nothing can be replaced; `out` is
  // then just the upper-case copy.
  if (levels_.empty() && out.find('{') == std::string::npos) return status::kOk;
  const bool startsWithName = !out.empty() && HasCharClass(out[0], CC_IDENT_START);
  if (!startsWithName && !HasDefineQuickTestChar(out)) return status::kOk;

  int depth = insideBraces ? 1 : 0;
  int substitutions = 0;
  std::size_t pos = 0;
  while (true) {
    std::size_t start = 0, length = 0;
    ScanDefineToken(out, pos, start, length);
    if (length == 0) return status::kOk;
    // Moves past the token at once, so the `continue` paths below leave it unchanged and go on
    // behind it.
    pos = start + length;
    const char first = out[start];
    if (first == '{' || first == '}') {
      depth = insideBraces ? 1 : depth + (first == '{' ? 1 : -1);
      continue;
    }
    if (!HasCharClass(first, CC_IDENT_START)) continue;
    if (length < kQuantityCallNameLimit && (!bracesOnly_ || depth != 0)) {
      const std::size_t callEnd = QuantityCallEnd(out, start, length);
      if (callEnd != 0) {
        // Skips the arguments as well, so a node or part name that equals a define is not
        // replaced.
        pos = callEnd;
        continue;
      }
    }
    if (bracesOnly_ && depth == 0) continue;
    DefineCircuit* active = ActiveDefineCircuit();
    if (depth > 0 && active != nullptr) {
      // Loading can add the names this lookup needs, so it comes before the lookup and no entry
      // pointer is held across it.
      const int status = active->EnsureScopeLibrariesLoaded(level);
      if (status != status::kOk) return status;
    }

    DefineEntry* entry = LookupForExpansion(std::string_view(out).substr(start, length), depth, level);
    // An entry without a value leaves its name in the text; FinishLevel relies on this.
    if (entry == nullptr || !entry->value) continue;
    entry->used = true;
    // Equal data pointers mean that the caller passed this entry's own value as the text, so the
    // value contains its own name.
    if (originalData != nullptr && entry->value->data() == originalData) {
      ReportDefineError(*entry, level, original, kRecursive, {});
      return status::kAlreadyReported;
    }
    if (++substitutions > kMaxSubstitutions) {
      ReportDefineError(*entry, level, original, kTooComplex, {});
      return status::kAlreadyReported;
    }
    std::string replacement;
    std::size_t callLength = length;
    if (entry->IsFunctionLike()) {
      const int status =
          SubstituteArguments(out, start, *entry, level, replacement, callLength, original);
      if (status != status::kOk) return status;
    } else {
      replacement = *entry->value;
    }
    // SubstituteArguments reads a view of `out`, so `out` may change only after the replacement is
    // complete.
    out.replace(start, callLength, replacement);
    // Scanning resumes at the inserted text: with A = B+1 and B = 2, "A" becomes "B+1" and then
    // "2+1".
    pos = start;
  }
}

// A missing or empty attribute gives an empty string. Nothing is returned only when the expansion
// fails, and only then is `error` written.
std::optional<std::string> DefineTable::ExpandAttribute(const CircuitObject* part, int kind,
                                                        int& error) {
  const std::optional<std::string> value =
      owner_ != nullptr ? owner_->PartAttribute(part, kind) : std::nullopt;
  if (!value || value->empty()) return std::string();
  std::string expanded;
  const int status = Expand(expanded, owner_->PartLevel(part), *value, false);
  if (status != status::kOk) {
    error = status;
    return std::nullopt;
  }
  return expanded;
}

std::optional<std::string> ExpandPartAttribute(DefineCircuit& circuit, const CircuitObject* part,
                                               int kind, int& error) {
  DefineTable* table = circuit.Defines();
  // Without a table the result is empty, not the unexpanded attribute.
  if (table == nullptr) return std::string();
  return table->ExpandAttribute(part, kind, error);
}

int DefineTable::SubstituteArguments(std::string_view text, std::size_t callStart,
                                     const DefineEntry& entry, int level, std::string& replacement,
                                     std::size_t& callLength, std::string_view expanding) {
  // Relies on the name in the text being as long as entry.name; blanks before the parenthesis are
  // accepted.
  const std::size_t open = SkipBlanksFrom(text, callStart + entry.name.size());
  if (open >= text.size() || text[open] != '(') {
    ReportDefineError(entry, level, expanding, kExpectingOpenParen, entry.name);
    return status::kAlreadyReported;
  }
  const std::size_t close = MatchParen(text.substr(open));
  if (close == 0) {
    ReportDefineError(entry, level, expanding, kExpecting, ")");
    return status::kAlreadyReported;
  }
  std::vector<std::string> actuals;
  // `close` counts from `open`, so the view includes the closing parenthesis: for "F(1,2)", open
  // is 1, close is 4 and the view is "1,2)".
  if (SplitArgumentList(actuals, text.substr(open + 1, close)) != entry.argCount) {
    ReportDefineError(entry, level, expanding, kCountMismatch, {});
    return status::kAlreadyReported;
  }
  replacement = InsertArguments(entry, actuals);
  // Covers the name, any blanks and the parentheses: "F (1,2)" has open 2 and close 4, so 7
  // characters are replaced.
  callLength = open + close + 1 - callStart;
  return status::kOk;
}

std::string DefineTable::ScopeFileName(int level) const {
  if (owner_ == nullptr) return {};
  const std::optional<DefineScope> scope = owner_->Scope(level);
  return scope ? scope->path : owner_->DocumentTitle();
}

void DefineTable::ReportDefineError(const DefineEntry& entry, int level, std::string_view text,
                                    int message, std::string_view argument) {
  const CDraw* view = owner_ != nullptr ? owner_->View() : nullptr;
  // When the entry comes from another level, the message names both the file that declares it and
  // the file that uses it.
  if (entry.level == level) {
    ReportMessage("dMMME", view, "Define:", entry.signature, "File:", ScopeFileName(level),
                  "Expanding:", text, message, argument);
    return;
  }
  ReportMessage("dMMMME", view, "Define:", entry.signature, "Taken From:", ScopeFileName(entry.level),
                "Expanding:", text, "Used in File:", ScopeFileName(level), message, argument);
}

bool DefineTable::IsDeclaredSubcktParam(int level, std::string_view name) const {
  if (level <= 1 || owner_ == nullptr) return false;
  return owner_->InstanceHasAttribute(level, FormatText("$Param %.*s", kSubcktParamNameLimit, name));
}

// A subcircuit scope whose instance part lies in a macro scope read from the
// same file sees the macro's names: the macro's level, else -1.
int DefineTable::EnclosingMacroLevel(int level) const {
  if (owner_ == nullptr) return -1;
  const std::optional<DefineScope> scope = owner_->Scope(level);
  if (!scope || scope->kind != kSubcircuitScopeKind || scope->instanceLevel < 0) return -1;
  const std::optional<DefineScope> macro = owner_->Scope(scope->instanceLevel);
  if (!macro || macro->kind != kMacroScopeKind || !EqualsNoCase(macro->path, scope->path)) return -1;
  return scope->instanceLevel;
}

DefineEntry* DefineTable::LookupForExpansion(std::string_view name, int depth, int level) {
  DefineEntry* entry = FindForExpansion(name, depth, level);
  // The level itself comes first, then the global level. A parameter declared on the subcircuit
  // instance must not be taken from a global define of the same name, so that step is skipped for
  // it.
  if (entry == nullptr && !IsDeclaredSubcktParam(level, name)) entry = FindForExpansion(name, depth, 0);
  if (entry != nullptr || level <= 1) return entry;
  const int macroLevel = EnclosingMacroLevel(level);
  return macroLevel >= 0 ? FindForExpansion(name, depth, macroLevel) : nullptr;
}

int DefineTable::FinishLevel(int level) {
  // Tolerances are applied to the whole level before any value is expanded, and the statement for
  // the messages uses the declared text.
  for (std::size_t i = 0; i < Level(level).size(); ++i) {
    DefineEntry& entry = Level(level)[i];
    if (!entry.toleranceText || owner_ == nullptr) continue;
    const std::string line = FormatText(".define {%s} %s %s", *entry.toleranceText, entry.signature,
                                        entry.declaredValue);
    const int status = owner_->ApplyTolerance(entry, line);
    if (status != status::kOk) return status;
  }
  if (InNetlistExportMode()) return status::kOk;
  for (std::size_t i = 0; i < Level(level).size(); ++i) {
    DefineEntry& entry = Level(level)[i];
    // Function-like bodies stay unexpanded; otherwise a define named like a formal argument would
    // replace it before a call could.
    if (entry.IsFunctionLike() || !entry.value) continue;
    // Without its value during its own expansion, the entry is not replaced
    // inside itself.
    const std::string taken = std::move(*entry.value);
    // Moving the string out leaves the optional engaged, so the reset is what makes Expand pass
    // over the name: X = X+1 stays X+1.
    entry.value.reset();
    std::string expanded;
    const int status = Expand(expanded, level, taken, false);
    // Stored before the status is checked, so a failed expansion does not leave the entry without
    // a value.
    Level(level)[i].value = std::move(expanded);  // the expansion may have added entries
    if (status != status::kOk) return status;
  }
  return status::kOk;
}

void DefineTable::ApplyParamsToCircuit() {
  const bool running = owner_ != nullptr && owner_->RunInProgress();
  for (int level = 0; level < LevelCount(); ++level) {
    for (std::size_t i = 0; i < Level(level).size(); ++i) {
      DefineEntry& entry = Level(level)[i];
      if (running) {
        const std::optional<double> saved = owner_->SavedRunValue(level, entry.name);
        // During a run nothing is expanded; an entry with no saved value keeps its number.
        if (saved) entry.number = *saved;
        continue;
      }
      if (entry.IsFunctionLike() || !entry.value) continue;
      std::string expanded;
      // A copy stays valid if the expansion adds entries and moves the stored ones, which is also
      // why the entry is indexed again below.
      const std::string value = *entry.value;
      // A failed entry keeps its previous number, and the remaining entries are still evaluated.
      if (Expand(expanded, level, value, false) != status::kOk) continue;
      int error = 0;
      Level(level)[i].number = ParseValueOrExpression(expanded, error);
    }
  }
}
