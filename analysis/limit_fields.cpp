/*
 * Supplies the default limit texts of each analysis kind and turns a limit text into numbers or a
 * point count. The position of an entry in a field table is also the index of its text in
 * AnalysisLimits, so the order of the tables must match the stored texts. Parsing first cuts the
 * text at its commas and then evaluates the parts from left to right.
 */
#include "analysis/limit_fields.h"

#include <array>
#include <string>

#include "analysis/analysis_kind.h"
#include "core/number_clamp.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "engine/number_lists.h"

namespace {

constexpr std::array<LimitField, 4> kTransientFields = {{
    {"Time Range", "1u"},
    {"Maximum Time Step", "0"},
    {"Number of Points", "51"},
    {"Temperature", "27"},
}};

constexpr std::array<LimitField, 6> kAcFields = {{
    {"Frequency Range", "1E8,1Meg"},
    {"Number of Points", "51"},
    {"Temperature", "27"},
    {"Maximum Change %", "5"},
    {"Noise Input", "NONE"},
    {"Noise Output", "2"},
}};

// Variable 2 stands before variable 1. The fields with an empty default stay empty when defaults
// are filled in and do not count as a change.
constexpr std::array<LimitField, 7> kDcFields = {{
    {"Variable 2 Range", ""},
    {"Variable 2 Name", ""},
    {"Variable 1 Range", "10,0,.5"},
    {"Variable 1 Name", ""},
    {"Number of Points", "51"},
    {"Temperature", "27"},
    {"Maximum Change %", "5"},
}};

// Indexed by the analysis kind; each value is the position of "Number of Points" in that kind's
// table and must follow when entries move.
constexpr std::array<int, kAnalysisKindCount> kPointCountIndex = {2, 1, 4};

constexpr int kFewestPoints = 5;

// One part of a limit text; an empty later part is 0 and not counted.
int ParsePart(const std::string& part, bool mayBeEmpty, double* value, int& count) {
  double parsed = 0.0;
  if (!(mayBeEmpty && part.empty())) {
    int error = status::kOk;
    parsed = ParseValueOrExpression(part, error);
    // A failing part returns before the store, so its target keeps its old value.
    if (error) return error;
    ++count;
  }
  if (value) *value = parsed;
  return status::kOk;
}

}  // namespace

std::span<const LimitField> LimitFields(int kind) {
  switch (kind) {
    case kTransientAnalysis: return kTransientFields;
    case kAcAnalysis: return kAcFields;
    case kDcAnalysis: return kDcFields;
    default: return {};
  }
}

int LimitPointCountIndex(int kind) { return IsAnalysisKind(kind) ? kPointCountIndex[kind] : -1; }

bool FillDefaultLimitTexts(AnalysisLimits& limits, int kind) {
  const std::span<const LimitField> fields = LimitFields(kind);
  // The list only grows; texts beyond the fields of the kind are kept.
  if (limits.texts.size() < fields.size()) limits.texts.resize(fields.size());
  bool changed = false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!limits.texts[i].empty() || fields[i].defaultText.empty()) continue;
    limits.texts[i] = std::string(fields[i].defaultText);
    changed = true;
  }
  return changed;
}

int ParseLimitNumbers(std::string_view text, double* first, double* second, double* third, int* count) {
  int parsed = 0;
  std::string head(text);
  std::string rest;
  // Without `second` a comma stays in head and reaches the parser. With all three asked,
  // "1E8,1Meg" gives 1E8, 1Meg and an empty last part, so the third value is 0 and the count 2.
  if (second) rest = SplitTopLevelComma(head);
  std::string last;
  if (second && third) last = SplitTopLevelComma(rest);
  int status = ParsePart(head, false, first, parsed);
  if (!status && second) status = ParsePart(rest, true, second, parsed);
  if (!status && third) status = ParsePart(last, true, third, parsed);
  // Written on failure too, where it holds the number of parts parsed before the failing one.
  if (count) *count = parsed;
  return status;
}

int LimitPointCountOf(double value) {
  const int points = ClampToInt(value);
  return points <= kFewestPoints ? kFewestPoints : points;
}

int LimitPointCount(std::string_view text) {
  double value = 0.0;
  return ParseLimitNumbers(text, &value) ? kFewestPoints : LimitPointCountOf(value);
}
