/*
 * Makes the page title of an analysis kind; the range check precedes the table lookup, so an
 * unknown kind yields an empty name instead of a bad index.
 */
#include "analysis/analysis_kind.h"

#include <array>

#include "core/format_text.h"

std::string AnalysisTitle(int kind, bool monteCarlo) {
  constexpr std::array<std::string_view, kAnalysisKindCount> kTitles = {"Transient Analysis", "AC Analysis",
                                                                        "DC Analysis"};
  const std::string title = IsAnalysisKind(kind) ? std::string(kTitles[static_cast<std::size_t>(kind)]) : std::string();
  return monteCarlo ? FormatText("Monte Carlo %s", title) : title;
}
