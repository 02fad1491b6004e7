#pragma once
// DefineTable: the symbolic names of a circuit by scope level. Level 0 is
// global (the global include file and the circuit's own .PARAM/.FUNC
// entries), level 1 the circuit, levels 2 and up the scopes of the circuit's
// scope table. .DEFINE names are replaced everywhere in a text, .PARAM and
// .FUNC names only inside braces.
//
// Every failure is reported once where it is found and returns 15055; the
// table keeps the entries added before it.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/format_text.h"
#include "expr/define_entry.h"

class CircuitObject;
class DefineCircuit;

class DefineTable {
 public:
  // Owner set, no levels, flags clear. The owner (may be null) answers the
  // scope, run and message questions.
  void Init(DefineCircuit* owner);
  DefineCircuit* Owner() const { return owner_; }

  // Frees every entry of every level; no levels remain.
  void Clear();
  void FreeLevels() { Clear(); }

  // Makes levels 0 .. level exist.
  void EnsureLevel(int level);

  int EntryCount() const { return entryCount_; }
  int LevelCount() const { return static_cast<int>(levels_.size()); }
  // The number of entries of a level (0 for a level that does not exist).
  int Count(int level) const;
  // The entries of a level (empty for a level that does not exist). Adding
  // entries invalidates the span.
  std::span<DefineEntry> Level(int level);
  std::span<const DefineEntry> Level(int level) const;

  // Frees the entries of the level from index `count` on: the roll-back of
  // entries added after the caller remembered Count(level).
  void FreeEntriesAbove(int level, int count);

  // When set, Expand replaces only names inside braces (while a part's PARAMS:
  // and TEXT: attributes are expanded).
  void SetBracesOnly(bool on) { bracesOnly_ = on; }
  bool BracesOnly() const { return bracesOnly_; }

  // Index within the level of the first entry named `name` without regard to
  // case; -1 when none or when the level does not exist.
  int FindIndex(int level, std::string_view name) const;
  // The first entry of the level with exactly that name.
  DefineEntry* Find(std::string_view name, int level);
  // The first entry of the level named exactly `name` that is visible at the
  // brace depth: .DEFINE entries always, braced ones inside braces outside
  // netlist export mode.
  DefineEntry* FindForExpansion(std::string_view name, int depth, int level);

  // Parses one .DEFINE (keyword kKeywordDefine) or .FUNC (kKeywordFunc)
  // statement and adds its entry. A text that does not begin with the keyword
  // is no error. 0 or 15055.
  int ParseDefine(std::string_view text, int level, const void* source, int sourceKind,
                  int keyword);

  // Adds one entry. argText is the argument list with its parentheses, or
  // none; braced is the bracedKind to store. 0 or 15055.
  int Add(std::string_view name, std::optional<std::string_view> argText, std::string_view value,
          int level, const void* source, int sourceKind, int braced,
          std::optional<std::string_view> toleranceText);

  // A plain define at level 1 whose value is formatted printf-style (at most
  // 1000 characters); name and value are upper-cased.
  template <class... Args>
  int AddFormatted(std::string_view name, std::string_view format, const Args&... args) {
    return AddFormattedValue(name, FormatText(format, args...));
  }

  // Stores in `out` an upper-cased copy of the text with the names of the
  // level replaced (function-like ones with their arguments put in), then the
  // global names. insideBraces treats every name as lying inside braces. 0 or
  // 15055; on an error the partly expanded text stays in `out`.
  int Expand(std::string& out, int level, std::string_view text, bool insideBraces);

  // The part's attribute of a kind expanded at the part's scope level (an
  // empty text for an empty or missing attribute); nothing, with `error` set
  // to the status, when the expansion fails. `error` is not touched on
  // success.
  std::optional<std::string> ExpandAttribute(const CircuitObject* part, int kind, int& error);

  // The replacement of the call of a function-like entry that starts at
  // callStart of the text (the name, blanks and the parenthesised arguments):
  // the body with each formal name replaced by its actual argument. A .FUNC
  // (any braced entry) puts an argument that is more than one name or number
  // in parentheses, so F(A,B) = A*B+1 makes F(2, X+1) 2*(X+1)+1; a .DEFINE
  // inserts the arguments as written. callLength receives the length of the
  // call; `expanding` is the text named in an error message. 0 or 15055 after
  // reporting.
  int SubstituteArguments(std::string_view text, std::size_t callStart, const DefineEntry& entry,
                          int level, std::string& replacement, std::size_t& callLength,
                          std::string_view expanding);

  // Reports an expansion error with the define, its file and the text.
  void ReportDefineError(const DefineEntry& entry, int level, std::string_view text, int message,
                         std::string_view argument);

  // Whether the instance part of the level's scope declares the name by a
  // "$Param <name>" attribute (a subcircuit parameter); false at levels 0, 1.
  bool IsDeclaredSubcktParam(int level, std::string_view name) const;

  // Prepares a level after its statements are read: applies the tolerance
  // braces and, outside netlist export mode, expands the value of every entry
  // without arguments. 0 or the first error.
  int FinishLevel(int level);

  // Computes the number of every entry: from the run's saved define values
  // while a run is in progress, else by expanding and evaluating the value of
  // each entry without arguments.
  void ApplyParamsToCircuit();

 private:
  int AddFormattedValue(std::string_view name, std::string_view value);
  int ReportParseError(int level, std::string_view text, const void* source, int sourceKind,
                       int message, std::string_view argument = {});
  int CheckDuplicate(std::string_view name, int level);
  int FillArguments(DefineEntry& entry, std::string_view argText, int level);
  DefineEntry* LookupForExpansion(std::string_view name, int depth, int level);
  int EnclosingMacroLevel(int level) const;
  std::string ScopeFileName(int level) const;

  DefineCircuit* owner_ = nullptr;
  int entryCount_ = 0;
  bool bracesOnly_ = false;
  std::vector<std::vector<DefineEntry>> levels_;
};

// ExpandAttribute on the circuit's own table.
std::optional<std::string> ExpandPartAttribute(DefineCircuit& circuit, const CircuitObject* part,
                                               int kind, int& error);

// The entry without arguments whose scoped name equals the text (without
// regard to case), searched in every level of the active circuit's table.
DefineEntry* FindParamDefinition(std::string_view scopedName);
