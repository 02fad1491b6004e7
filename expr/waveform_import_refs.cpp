// Finding the import references of a curve expression, turning each into a
// record and cutting its argument list from the text.

#include <array>
#include <vector>

#include "core/char_classes.h"
#include "core/file_paths.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "expr/waveform_import.h"

namespace {

constexpr int kNeedsTInTransient = 12005;       // "%EImport must have T in Transient."
constexpr int kNeedsFInAc = 12002;              // "%Eimport must have F in AC."
constexpr int kIllegalImport = 12003;           // "%EIllegal import expression."

struct ImportName {
  std::string_view name;
  int kind;
};

constexpr std::array<ImportName, 5> kImportNames{{
    {"IMPORT", kImportKind},
    {"WAVEFORMY", kCurveYImportKind},
    {"WAVEFORMX", kCurveXImportKind},
    {"CURVEX", kCurveXImportKind},
    {"CURVEY", kCurveYImportKind},
}};

// The next reference at or after `from` whose name is not the tail of a
// longer identifier (REIMPORT is no reference).
std::optional<ImportRef> NextRef(std::string_view text, std::size_t from) {
  while (from < text.size()) {
    std::optional<ImportRef> ref = FindImportRef(text.substr(from), false);
    if (!ref) return std::nullopt;
    ref->position += from;
    if (ref->position == 0 || !HasCharClass(text[ref->position - 1], CC_IDENT)) return ref;
    from = ref->position + ref->length;
  }
  return std::nullopt;
}

// The position after the closing quote of the quoted text that begins at or
// after `from`; the end of the text when there is none.
std::size_t SkipQuotedText(std::string_view text, std::size_t from) {
  const std::size_t open = text.find('"', from);
  if (open == std::string_view::npos) return text.size();
  const std::size_t close = text.find('"', open + 1);
  return close == std::string_view::npos ? text.size() : close + 1;
}

std::size_t SkipSpaces(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

// An error found while reading a reference: its message and argument.
struct RefError {
  int code = 0;
  std::string argument;
};

// IMPORT(...): the list runs to the matching ")"; quoted texts are skipped.
RefError FindImportListEnd(std::string_view text, std::size_t open, std::size_t& close) {
  int depth = 0;
  for (std::size_t at = open; at < text.size(); ++at) {
    if (text[at] == '"') {
      at = SkipQuotedText(text, at) - 1;
    } else if (text[at] == '(') {
      ++depth;
    } else if (text[at] == ')' && --depth == 0) {
      close = at;
      return {};
    }
  }
  return {kMissingCloseParenthesis, {}};
}

// CURVEX("file","label") and its siblings, blanks allowed between the parts.
RefError FindUserListEnd(std::string_view text, std::size_t open, std::size_t& close) {
  std::size_t at = open + 1;
  for (const char expected : {'"', '\0', ',', '"', '\0'}) {
    at = SkipSpaces(text, at);
    if (expected == '\0') {  // the rest of a quoted text, up to its closing quote
      const std::size_t end = text.find('"', at);
      if (end == std::string_view::npos) return {kExpecting, "\""};
      at = end + 1;
      continue;
    }
    if (at >= text.size() || text[at] != expected) return {kExpecting, std::string(1, expected)};
    ++at;
  }
  at = SkipSpaces(text, at);
  if (at >= text.size() || text[at] != ')') return {kMissingCloseParenthesis, {}};
  close = at;
  return {};
}

std::string CleanArgument(std::string text) {
  RemoveChar(text, '"');
  TrimSpaces(text);
  return CollapseSpaces(text);
}

// Counts the references; each name must be followed directly by "(".
int CountRefs(std::string_view text, int& count, bool& hasImport) {
  count = 0;
  hasImport = false;
  std::size_t from = 0;
  while (std::optional<ImportRef> ref = NextRef(text, from)) {
    const std::size_t open = ref->position + ref->length;
    if (open >= text.size() || text[open] != '(') return kMissingOpenParenthesis;
    ++count;
    from = open + 1;
    if (ref->kind == kImportKind) {
      hasImport = true;
    } else {
      from = SkipQuotedText(text, SkipQuotedText(text, from));
    }
  }
  return 0;
}

int CheckImportXExpression(ImportView& view, int group) {
  std::string x = view.XExpressionText(group);
  TrimWhiteSpace(x);
  if (view.AnalysisKind() == 0 && !EqualsNoCase(x, "T")) return kNeedsTInTransient;
  if (view.AnalysisKind() == 1 && !EqualsNoCase(x, "F")) return kNeedsFInAc;
  return 0;
}

// Cuts each reference's list from the text, leaving the name and a blank,
// and fills the record from the list's file and name.
RefError CutReferences(std::string& text, std::vector<ImportRecord>& records) {
  std::size_t from = 0;
  for (ImportRecord& record : records) {
    const std::optional<ImportRef> ref = NextRef(text, from);
    if (!ref) break;
    const std::size_t open = ref->position + ref->length;
    std::size_t close = open;
    const RefError error =
        ref->kind == kImportKind ? FindImportListEnd(text, open, close) : FindUserListEnd(text, open, close);
    if (error.code != 0) return error;
    std::string list = text.substr(open + 1, close - open - 1);
    text.replace(open, close - open + 1, " ");
    from = open + 1;
    std::optional<std::string> name = CutAtChar(list, ',');
    if (!name) return {kIllegalImport, {}};
    record.kind = ref->kind;
    record.path = CleanArgument(list);
    CompleteFilePath(record.path, 0);
    record.name = CleanArgument(*name);
  }
  return {};
}

int Fail(ImportView& view, int group, int& status, const RefError& error) {
  std::vector<std::string> arguments;
  if (!error.argument.empty()) arguments.push_back(error.argument);
  view.ReportRunError(group, error.code, arguments);
  status = status::kAlreadyReported;
  return 1;
}

}  // namespace

void ImportView::ReportRunError(int /*group*/, int code, const std::vector<std::string>& arguments) {
  std::vector<MessageArg> args{MessageArg(code)};
  for (const std::string& argument : arguments) args.emplace_back(argument);
  ReportMessageArgs("E", args);
}

std::optional<ImportRef> FindImportRef(std::string_view text, bool withParenthesis) {
  std::optional<ImportRef> earliest;
  for (const ImportName& entry : kImportNames) {
    const std::string name = std::string(entry.name) + (withParenthesis ? "(" : "");
    const std::optional<std::size_t> at = FindTextNoCase(text, name);
    if (at && (!earliest || *at < earliest->position)) earliest = ImportRef{*at, entry.name.size(), entry.kind};
  }
  return earliest;
}

int ResolveImportedWaveforms(ImportView& view, std::string& text, int& status, int group, int axis) {
  status = 0;
  int count = 0;
  bool hasImport = false;
  if (const int code = CountRefs(text, count, hasImport); code != 0) return Fail(view, group, status, {code, {}});
  if (count == 0) return 0;
  ImportAxis& imports = view.Imports(group, axis);
  for (ImportRecord& record : imports.records) FreeImportRecord(record);
  imports.records.assign(count, ImportRecord{});
  imports.values.assign(count, ComplexValue{});
  // An imported Y must run against the X the file was written with.
  if (hasImport && axis == kYAxis) {
    if (const int code = CheckImportXExpression(view, group); code != 0)
      return Fail(view, group, status, {code, {}});
  }
  if (const RefError error = CutReferences(text, imports.records); error.code != 0)
    return Fail(view, group, status, error);
  if (view.SetCurveExpression(group, axis, text) != 0) status = status::kAlreadyReported;
  return 1;
}
