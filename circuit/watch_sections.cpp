// The circuit-file sections "Watch" and "Breakpoint". Watch: one section with
// the watch number format, then one per analysis kind with its expressions
// ("Expr[j]") and its column width. Breakpoint: one section per analysis kind
// that has any, with its texts ("BP[j]") and the checked ones ("Check[j]").
// Files before 7.00 have neither. Each section is read by itself; an unknown
// analysis ends the reading of its section.

#include <algorithm>
#include <string_view>

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "core/key_line_split.h"
#include "core/key_values.h"
#include "core/text_search.h"
#include "core/text_to_number.h"

namespace {

constexpr char kWatchSection[] = "Watch";
constexpr char kBreakpointSection[] = "Breakpoint";
// A file's index must not size a list: higher ones are ignored.
constexpr int kMaxListIndex = 9999;

// The index of a key NAME[j] within 0..9999; -1 for another key or an index
// out of range.
int ListIndexOf(const std::string& key, std::string_view upperName) {
  int index = -1;
  if (ParseIndexedKey(key, upperName, index) != 0 || index < 0 || index > kMaxListIndex) return -1;
  return index;
}

template <class T>
T& GrownTo(std::vector<T>& list, int index) {
  const auto i = static_cast<std::size_t>(index);
  if (list.size() <= i) list.resize(i + 1);
  return list[i];
}

int ReadWatch(CircuitFileStream& stream) {
  AnalysisState& state = stream.document->analysis;
  WatchList* list = nullptr;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    if (key == "FORMAT") {
      state.watchFormat.Set(value);
    } else if (key == "ANALYSIS") {
      const int kind = ParseAnalysisName(value);
      if (kind < 0) return stream.Error();
      list = &state.watch[static_cast<std::size_t>(kind)];
    } else if (list == nullptr) {
      continue;
    } else if (key == "EXPRPERCENTWIDTH") {
      const int width = TextToInt(value);
      list->percentWidth = width >= 1 && width <= 100 ? width : kDefaultWatchPercentWidth;
    } else if (const int j = ListIndexOf(key, "EXPR"); j >= 0) {
      GrownTo(list->expressions, j) = value;
    }
  }
  return stream.Error();
}

void WriteWatch(CircuitFileStream& stream) {
  const AnalysisState& state = stream.document->analysis;
  stream.WriteSectionHeader(kWatchSection);
  stream.WriteKeyTextRef("Format", state.watchFormat);
  for (int kind = 0; kind < 3; ++kind) {
    const WatchList& list = state.watch[static_cast<std::size_t>(kind)];
    stream.WriteSectionHeader(kWatchSection);
    stream.WriteKeyAnalysis(kind);
    for (int j = 0; j < static_cast<int>(list.expressions.size()); ++j) {
      const std::string& text = list.expressions[static_cast<std::size_t>(j)];
      if (!text.empty()) stream.WriteIndexedKeyText("Expr", j, text);
    }
    stream.WriteKeyInt("ExprPercentWidth", list.percentWidth);
  }
}

int ReadBreakpoint(CircuitFileStream& stream) {
  BreakpointList* list = nullptr;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    if (key == "ANALYSIS") {
      const int kind = ParseAnalysisName(value);
      if (kind < 0) return stream.Error();
      list = &stream.document->analysis.breakpoints[static_cast<std::size_t>(kind)];
    } else if (list == nullptr) {
      continue;
    } else if (const int j = ListIndexOf(key, "BP"); j >= 0) {
      GrownTo(list->texts, j) = value;
    } else if (const int c = ListIndexOf(key, "CHECK"); c >= 0) {
      GrownTo(list->checks, c) = EqualsNoCase(value, "True") ? 1 : 0;
    }
  }
  if (list != nullptr) {
    const std::size_t length = std::max(list->texts.size(), list->checks.size());
    list->texts.resize(length);
    list->checks.resize(length);
  }
  return stream.Error();
}

bool HasBreakpoints(const BreakpointList& list) {
  return std::any_of(list.texts.begin(), list.texts.end(), [](const std::string& t) { return !t.empty(); }) ||
         std::any_of(list.checks.begin(), list.checks.end(), [](std::uint8_t c) { return c != 0; });
}

void WriteBreakpoints(CircuitFileStream& stream) {
  for (int kind = 0; kind < 3; ++kind) {
    const BreakpointList& list = stream.document->analysis.breakpoints[static_cast<std::size_t>(kind)];
    if (!HasBreakpoints(list)) continue;
    stream.WriteSectionHeader(kBreakpointSection);
    stream.WriteKeyAnalysis(kind);
    const std::size_t length = std::max(list.texts.size(), list.checks.size());
    for (std::size_t j = 0; j < length; ++j) {
      if (j < list.texts.size() && !list.texts[j].empty())
        stream.WriteIndexedKeyText("BP", static_cast<int>(j), list.texts[j]);
      if (j < list.checks.size() && list.checks[j] != 0) stream.WriteIndexedKeyBool("Check", static_cast<int>(j), true);
    }
  }
}

}  // namespace

int TransferWatchSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadWatch(stream);
  if (stream.Version() >= kVersion700) WriteWatch(stream);
  return stream.Error();
}

int TransferBreakpointSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadBreakpoint(stream);
  if (stream.Version() >= kVersion700) WriteBreakpoints(stream);
  return stream.Error();
}
