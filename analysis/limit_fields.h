#pragma once
// The limit texts of each analysis kind: their names, the defaults a new or
// incomplete record receives, and how a limit text becomes numbers. Limit
// texts stay as typed (numbers with suffixes, .define names, constant
// expressions) until a run evaluates them.

#include <span>
#include <string_view>

#include "circuit/analysis_state.h"

struct LimitField {
  std::string_view name;         // "Time Range", also the label of the numeric output summary
  std::string_view defaultText;  // empty: the field has no default
};

// The fields of a kind in index order (4 transient, 6 AC, 7 DC); empty for
// any other kind.
std::span<const LimitField> LimitFields(int kind);

// Index of the kind's "Number of Points" field (2, 1, 4), -1 for no kind.
int LimitPointCountIndex(int kind);

// Every empty limit text of the kind receives its default; true when one did.
bool FillDefaultLimitTexts(AnalysisLimits& limits, int kind);

// One to three numbers of a limit text. With only `first` asked the whole text
// is one number or constant expression; with `second` (and `third`) the text
// is cut at commas outside parentheses, and an empty later part gives 0 and
// is not counted. `count` receives the number of values parsed. The first
// failing part ends the parse with its status.
int ParseLimitNumbers(std::string_view text, double* first, double* second = nullptr, double* third = nullptr,
                      int* count = nullptr);

// A limit text as a point count: 5 when it does not parse or is 5 or less.
int LimitPointCount(std::string_view text);
// A parsed value as a point count: 5 when it is 5 or less.
int LimitPointCountOf(double value);
