/*
 * Checks the names of defines, splits their argument lists, builds scope-qualified names and
 * records where an error lies. The circuit is looked up afresh through ActiveDefineCircuit() by
 * the functions that need it, and without one they record no location or fall back to an
 * unqualified or empty name. Name errors are reported here, while MatchParen and SplitArgumentList
 * only signal failure by 0 or -1 and leave the message to the caller.
 */
#include "expr/define_names.h"

#include "core/char_classes.h"
#include "core/error_location.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "expr/define_circuit.h"
#include "expr/define_entry.h"
#include "expr/name_lookups.h"

namespace {

constexpr int kIllegalCharacter = 10886;  // "%EIllegal character '%s' in .define."
constexpr std::string_view kGlobalScopeName = "'QVRLINC'";
constexpr int kPartAttributeKind = 1;  // the PART attribute

bool IsIdentifier(std::string_view name) {
  return !name.empty() && HasCharClass(name[0], CC_IDENT_START) && IsAllOfClass(name, CC_IDENT);
}

bool IsPi(std::string_view name) { return EqualsNoCase(name, "PI"); }

// A function-like define clashes with the functions of the language, a plain
// one with the names that take no arguments. (Counting every name for a
// function-like define would refuse F(A,B), F being the frequency.)
bool IsReservedName(std::string_view upperName, bool hasArgs) {
  return hasArgs ? IsFunctionNameExact(upperName) : FindPredefinedName(upperName, false);
}

int ReportNameError(int message, std::string_view name, int level, const void* source,
                    int sourceKind) {
  // Must precede ReportMessage, because the recorded location belongs to the report that follows.
  SetErrorLocation(level, source, sourceKind);
  const DefineCircuit* active = ActiveDefineCircuit();
  ReportMessage("dLE", active != nullptr ? active->View() : nullptr, level, message, name);
  return 1;
}

}  // namespace

int CheckDefineName(std::string_view name, int level, const void* source, int sourceKind,
                    bool hasArgs) {
  // The reserved test runs before the identifier test and on an upper-cased copy. PI skips only
  // the reserved test, so it can be redefined.
  if (!IsPi(name) && IsReservedName(CopyUpperCase(name), hasArgs)) {
    return ReportNameError(kReservedName, name, level, source, sourceKind);
  }
  if (!IsIdentifier(name)) return ReportNameError(kIllegalCharacter, name, level, source, sourceKind);
  return 0;
}

void SetErrorLocation(int level, const void* source, int sourceKind) {
  DefineCircuit* active = ActiveDefineCircuit();
  if (active == nullptr) return;
  const ErrorLocation& pending = PendingErrorLocation();
  // A location that is recorded but not yet shown wins, so an outer caller that reports later does
  // not overwrite the place where the error was first found.
  if (pending.kind != ErrorLocationKind::kNone && !pending.shown) return;
  switch (sourceKind) {
    case define_source::kNoObject:
    case define_source::kTextLine:
    case define_source::kSpiceParam:
    case define_source::kSpiceExport:
      active->SetErrorJumpTarget(source);
      return;
    // Sources of these two kinds are located by level and source together; a kind not listed
    // leaves the target unchanged.
    case define_source::kScopeFile:
    case define_source::kSpiceText:
      active->SetErrorJumpTargetInFile(level, source);
      return;
    default:
      return;
  }
}

std::size_t MatchParen(std::string_view text) {
  if (text.empty() || text[0] != '(') return 0;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    // In "(A(1),B)C" the depth falls to 1 at index 4 and to 0 at index 7, which is returned. A
    // closing parenthesis can never be at index 0, so 0 is free to mean failure.
    if (text[i] == ')' && --depth == 0) return i;
  }
  return 0;
}

int SplitArgumentList(std::vector<std::string>& pieces, std::string_view text) {
  pieces.clear();
  int depth = 0;
  std::size_t pieceStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    // The opening parenthesis is not part of the text, so the list's own level is depth 0 and its
    // end is depth -1. "A,F(B,C))" gives "A" and "F(B,C)", as the inner comma is at depth 1. Only
    // a sole empty piece is dropped: "A,)" gives two pieces, the second empty.
    const bool endsList = depth < 0;
    if (!endsList && !(c == ',' && depth == 0)) continue;
    std::string piece(text.substr(pieceStart, i - pieceStart));
    TrimSpaces(piece);
    // "()" and "( )" are lists without pieces.
    if (!(endsList && pieces.empty() && piece.empty())) pieces.push_back(std::move(piece));
    pieceStart = i + 1;
    if (!endsList) continue;
    // Only the blank character is accepted here; a tab or line break after the list gives -1 too.
    // The pieces found so far then remain in the vector.
    if (text.find_first_not_of(' ', i + 1) != std::string_view::npos) return -1;
    return static_cast<int>(pieces.size());
  }
  return -1;
}

std::string ScopedName(std::string_view name, int level) {
  const std::string upper = CopyUpperCase(name);
  if (level == 0) return std::string(kGlobalScopeName) + "." + upper;
  if (level <= 1) return upper;
  const DefineCircuit* active = ActiveDefineCircuit();
  const std::optional<DefineScope> scope =
      active != nullptr ? active->Scope(level) : std::nullopt;
  if (!scope) return upper;
  return CopyUpperCase(scope->name) + "." + upper;
}

void CollapseLineBreaks(std::string& text) {
  // CR LF first turns into two blanks, which CollapseSpaces then shrinks to one, so it has to run
  // last.
  ReplaceChar(text, '\r', ' ');
  ReplaceChar(text, '\n', ' ');
  CollapseSpaces(text);
}

std::string PartScopedName(const CircuitObject* part) {
  const DefineCircuit* active = ActiveDefineCircuit();
  if (part == nullptr || active == nullptr) return {};
  const std::optional<std::string> name = active->PartAttribute(part, kPartAttributeKind);
  // Without this test an empty name would come back as a bare scope prefix such as "X1.".
  if (!name || name->empty()) return {};
  return ScopedName(*name, active->PartLevel(part));
}
