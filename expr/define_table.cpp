/*
 * Stores define entries in one vector per scope level and finds them again by linear search. A
 * statement goes through ParseDefine, which cuts it into tolerance, name, arguments and value, and
 * then through Add, which checks the name, looks for a duplicate and stores the entry;
 * FillArguments completes entries with an argument list. Names are stored in upper case, which the
 * exact lookups depend on. entryCount_ has to change together with the levels, and adding to a
 * level can invalidate pointers and spans into it.
 */
#include "expr/define_table.h"

#include "core/char_classes.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "expr/continuation_lines.h"
#include "expr/define_circuit.h"
#include "expr/define_names.h"
#include "expr/statement_keyword.h"

namespace {

constexpr int kMissingIdentifier = 10882;  // "%EMissing identifier in define."
constexpr int kDuplicateDefine = 10885;    // "%EDuplicate .define '%s'."
constexpr int kMissingBrace = 10890;       // "%EMissing '}' in define."
constexpr int kIllegalIdentifier = 19893;  // "%EIllegal identifier in .define or .param statement."
constexpr std::size_t kFormattedValueLimit = 1000;

bool IsSpiceSource(int sourceKind) {
  return sourceKind == define_source::kSpiceText || sourceKind == define_source::kSpiceParam;
}

// The length of a line break followed by "+" at pos (a continuation line of
// SPICE text kept in netlist export mode), else 0.
std::size_t ContinuationAt(std::string_view text, std::size_t pos) {
  // The CR is optional: "\r\n+" gives 3 and "\n+" gives 2, while a line break without "+" gives 0
  // and so ends the statement's blanks.
  std::size_t p = pos;
  if (p < text.size() && text[p] == '\r') ++p;
  if (p >= text.size() || text[p] != '\n') return 0;
  ++p;
  return p < text.size() && text[p] == '+' ? p + 1 - pos : 0;
}

// Skips blanks; in netlist export mode, for lines of files and SPICE text, a
// continuation "+" at the start of the next line too.
std::size_t SkipDefineBlanks(std::string_view text, std::size_t pos, int sourceKind) {
  const bool continuations = InNetlistExportMode() && (sourceKind == define_source::kScopeFile ||
                                                       IsSpiceSource(sourceKind));
  while (pos < text.size()) {
    if (text[pos] == ' ') {
      ++pos;
      continue;
    }
    // With continuations off, a line break stops the skipping like any other character. The loop
    // goes on after a "+", so blanks and further continuation lines behind it are skipped as well.
    const std::size_t continuation = continuations ? ContinuationAt(text, pos) : 0;
    if (continuation == 0) break;
    pos += continuation;
  }
  return pos;
}

void CutFinalLineBreak(std::string& text) {
  // LF is tested before CR so that a CR LF pair goes completely; at most one line break is
  // removed.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
}

const CDraw* ViewOf(const DefineCircuit* circuit) {
  return circuit != nullptr ? circuit->View() : nullptr;
}

}  // namespace

void DefineTable::Init(DefineCircuit* owner) {
  Clear();
  owner_ = owner;
  bracesOnly_ = false;
}

void DefineTable::Clear() {
  levels_.clear();
  entryCount_ = 0;
}

void DefineTable::EnsureLevel(int level) {
  // Levels are only ever added here; a lower level than the highest leaves the table as it is.
  if (level >= LevelCount()) levels_.resize(static_cast<std::size_t>(level) + 1);
}

int DefineTable::Count(int level) const { return static_cast<int>(Level(level).size()); }

std::span<DefineEntry> DefineTable::Level(int level) {
  // An empty span for a level out of range lets the search loops run without a check of their own.
  if (level < 0 || level >= LevelCount()) return {};
  return levels_[static_cast<std::size_t>(level)];
}

std::span<const DefineEntry> DefineTable::Level(int level) const {
  if (level < 0 || level >= LevelCount()) return {};
  return levels_[static_cast<std::size_t>(level)];
}

void DefineTable::FreeEntriesAbove(int level, int count) {
  if (level < 0 || level >= LevelCount()) return;
  std::vector<DefineEntry>& entries = levels_[static_cast<std::size_t>(level)];
  // A count at or beyond the size means there is nothing to roll back.
  if (count < 0 || count >= static_cast<int>(entries.size())) return;
  // Must come before the resize, since it needs the old size: with 5 entries and a count of 3, the
  // total drops by 2.
  entryCount_ -= static_cast<int>(entries.size()) - count;
  entries.resize(static_cast<std::size_t>(count));
}

int DefineTable::FindIndex(int level, std::string_view name) const {
  const std::span<const DefineEntry> entries = Level(level);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].level == level && EqualsNoCase(entries[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

// The comparison is exact and Add stores upper-case names, so the caller has to pass the name in
// upper case. The pointer is good only until the level gets another entry.
DefineEntry* DefineTable::Find(std::string_view name, int level) {
  for (DefineEntry& entry : Level(level)) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

DefineEntry* DefineTable::FindForExpansion(std::string_view name, int depth, int level) {
  const bool bracedVisible = depth > 0 && !InNetlistExportMode();
  for (DefineEntry& entry : Level(level)) {
    if (entry.name != name) continue;
    // A braced entry that is not visible is passed over instead of ending the search, so a later
    // entry of the same name can still be found.
    if (entry.bracedKind == define_braced::kEverywhere || bracedVisible) return &entry;
  }
  return nullptr;
}

// The result is the same for every message, so callers can return it directly.
int DefineTable::ReportParseError(int level, std::string_view text, const void* source,
                                  int sourceKind, int message, std::string_view argument) {
  SetErrorLocation(level, source, sourceKind);
  ReportMessage("dLtE", ViewOf(owner_), level, text, message, argument);
  return status::kAlreadyReported;
}

int DefineTable::ParseDefine(std::string_view text, int level, const void* source, int sourceKind,
                             int keyword) {
  const std::size_t keywordLength = MatchStatementKeyword(text, keyword);
  if (keywordLength == 0) return status::kOk;
  std::size_t pos = SkipDefineBlanks(text, keywordLength, sourceKind);

  std::optional<std::string_view> tolerance;
  if (pos < text.size() && text[pos] == '{') {
    // The tolerance ends at the first "}"; braces are not nested here. The view points into the
    // statement text, and Add makes the copy that is kept.
    const std::size_t close = text.find('}', pos + 1);
    if (close == std::string_view::npos) {
      return ReportParseError(level, text, source, sourceKind, kMissingBrace);
    }
    tolerance = text.substr(pos + 1, close - pos - 1);
    pos = SkipDefineBlanks(text, close + 1, sourceKind);
  }

  if (pos >= text.size()) return ReportParseError(level, text, source, sourceKind, kMissingIdentifier);
  if (!HasCharClass(text[pos], CC_IDENT_START)) {
    return ReportParseError(level, text, source, sourceKind, kIllegalIdentifier);
  }
  std::size_t nameEnd = pos;
  while (nameEnd < text.size() && HasCharClass(text[nameEnd], CC_IDENT)) ++nameEnd;
  const std::string name = CopyUpperCase(text.substr(pos, nameEnd - pos));

  std::optional<std::string> argText;
  std::size_t rest = nameEnd;
  // The parenthesis has to touch the name. After the keyword, "F(A) A*2" gives the arguments "(A)"
  // and the value "A*2", but "F (A) A*2" is a plain define with the value "(A) A*2".
  if (rest < text.size() && text[rest] == '(') {
    const std::size_t close = MatchParen(text.substr(rest));
    if (close == 0) return ReportParseError(level, text, source, sourceKind, kExpecting, ")");
    argText = CopyUpperCase(text.substr(rest, close + 1));
    rest += close + 1;
  }

  std::string value = CopyUpperCase(text.substr(SkipDefineBlanks(text, rest, sourceKind)));
  // Outside export mode the final line break stays in the text, and Add turns it into a blank in
  // the entry's value.
  if (InNetlistExportMode()) CutFinalLineBreak(value);
  const int braced = keyword == kKeywordFunc ? define_braced::kInBraces : define_braced::kEverywhere;
  return Add(name, argText, value, level, source, sourceKind, braced, tolerance);
}

int DefineTable::CheckDuplicate(std::string_view name, int level) {
  if (FindIndex(level, name) < 0) return status::kOk;
  // While definitions are being refreshed a duplicate is refused without a message, yet the status
  // is the same and the entry is not added.
  if (owner_ == nullptr || !owner_->RefreshingDefinitions()) {
    ReportMessage("dLE", ViewOf(owner_), level, kDuplicateDefine, name);
  }
  return status::kAlreadyReported;
}

int DefineTable::Add(std::string_view name, std::optional<std::string_view> argText,
                     std::string_view value, int level, const void* source, int sourceKind,
                     int braced, std::optional<std::string_view> toleranceText) {
  const std::string upperName = CopyUpperCase(name);
  // A braced entry of level 1 is stored at level 0, but its scoped name is still formed for level
  // 1. A .FUNC F there is kept among the globals with the scoped name "F", not "'QVRLINC'.F".
  const bool moved = braced != define_braced::kEverywhere && level == 1;
  const int storeLevel = moved ? 0 : level;
  const std::string scopedName = ScopedName(upperName, moved ? 1 : level);
  const std::optional<std::string> override =
      owner_ != nullptr ? owner_->RunOverride(scopedName, upperName, storeLevel) : std::nullopt;

  const bool spice = IsSpiceSource(sourceKind);
  const bool hasArgs = argText && !argText->empty();
  // Braced entries from SPICE sources skip both this check and the duplicate check below. A level
  // can therefore hold several of one name, and the lookups return the first that fits.
  if ((!spice || braced != define_braced::kEverywhere) &&
      CheckDefineName(upperName, storeLevel, source, sourceKind, hasArgs) != 0) {
    return status::kAlreadyReported;
  }
  if (!(spice && braced != define_braced::kEverywhere)) {
    const int status = CheckDuplicate(upperName, storeLevel);
    if (status != status::kOk) return status;
  }

  EnsureLevel(storeLevel);
  // The reference stays valid through FillArguments because nothing else is added to this level
  // before the return.
  DefineEntry& entry = levels_[static_cast<std::size_t>(storeLevel)].emplace_back();
  ++entryCount_;
  entry.level = storeLevel;
  entry.movedToGlobal = moved;
  entry.name = upperName;
  entry.scopedName = scopedName;
  // An override from the run replaces only the working value; declaredValue keeps what the
  // statement said.
  entry.value = override ? *override : std::string(value);
  entry.declaredValue = std::string(value);
  entry.signature = upperName;
  entry.bracedKind = braced;
  entry.source = source;
  entry.sourceKind = sourceKind;
  if (toleranceText) entry.toleranceText = std::string(*toleranceText);
  // Continuation lines must be joined first, because CollapseLineBreaks removes the line breaks
  // that mark them.
  if (InNetlistExportMode()) JoinContinuationLines(*entry.value, false);
  CollapseLineBreaks(*entry.value);
  if (!argText) return status::kOk;
  return FillArguments(entry, *argText, storeLevel);
}

// The entry is already in the table when this runs. On failure it is freed with entry.Free(), but
// its place in the level and in entryCount_ remains until the caller rolls back with
// FreeEntriesAbove.
int DefineTable::FillArguments(DefineEntry& entry, std::string_view argText, int level) {
  entry.signature += argText;
  // The opening parenthesis is cut off, as SplitArgumentList expects. "(A, B)" gives the count 2,
  // and "()" gives 0, which is valid.
  const int count = argText.empty() ? -1 : SplitArgumentList(entry.argNames, argText.substr(1));
  if (count < 0) {
    ReportMessage("dLE", ViewOf(owner_), level, kExpecting, ")");
    entry.Free();
    return status::kAlreadyReported;
  }
  entry.argCount = count;
  entry.emptyArgs = count == 0;
  for (const std::string& argName : entry.argNames) {
    // Formal arguments are checked as plain names, so one named like a predefined name without
    // arguments is refused even though the define itself is function-like.
    if (CheckDefineName(argName, level, entry.source, entry.sourceKind, false) != 0) {
      entry.Free();
      return status::kAlreadyReported;
    }
  }
  return status::kOk;
}

int DefineTable::AddFormattedValue(std::string_view name, std::string_view value) {
  // The value is cut before it is copied and upper-cased; the rest is dropped without a message.
  const std::string upperValue = CopyUpperCase(value.substr(0, kFormattedValueLimit));
  return Add(name, std::nullopt, upperValue, 1, nullptr, define_source::kNoObject,
             define_braced::kEverywhere, std::nullopt);
}

DefineEntry* FindParamDefinition(std::string_view scopedName) {
  DefineCircuit* active = ActiveDefineCircuit();
  DefineTable* table = active != nullptr ? active->Defines() : nullptr;
  if (table == nullptr) return nullptr;
  // Levels are searched upwards from 0, so a global entry wins over a deeper one with the same
  // scoped name.
  for (int level = 0; level < table->LevelCount(); ++level) {
    for (DefineEntry& entry : table->Level(level)) {
      if (!entry.IsFunctionLike() && EqualsNoCase(entry.scopedName, scopedName)) return &entry;
    }
  }
  return nullptr;
}
