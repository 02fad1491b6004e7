#include "plots/plot3d_pages.h"

#include <cctype>

#include "analysis/analysis_view.h"
#include "plots/plot3d_view.h"

int CountSteppedQuantities(const AnalysisView& analysis) {
  const AnalysisKindState& kind = analysis.KindState();
  int count = (kind.limits.temperatureList ? 1 : 0) + ((kind.monteCarlo & kMonteCarloOn) ? 1 : 0);
  int slots = 0;
  for (int s = 0; s < kStepSlotCount; ++s)
    if (analysis.SlotEnabled(s)) ++slots;
  if (analysis.Simultaneous() && slots > 1) slots = 1;
  return count + slots;
}

int ParsePatchText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  long long n = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && n <= kMaxPatches; ++i)
    n = n * 10 + (text[i] - '0');
  return ClampPatchCount(negative ? -n : n);
}

void ApplyPlot3dSheet(Plot3dView& view) {
  if (view.colorScheme == kSchemeNone) view.showLines = 1;
}
