/*
 * Supplies the default reading of a node number, the report of a faulty limit text and the note on
 * relaxed options.
 */
#include "engine/run_host.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/format_text.h"
#include "engine/run_errors.h"

int RunHost::NoiseNodeNumber(std::string_view name) const {
  // The separate empty test is needed because all_of is true for an empty range.
  if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return -1;
  return static_cast<int>(std::strtol(std::string(name).c_str(), nullptr, 10));
}

void ReportLimitError(int row, std::string_view text, int message) {
  ReportRunError(1, row, -1, text, message);
  // ReportRunErrorText returns before setting this flag in batch mode or without a view, so it is
  // set here.
  RunErrorShown = 1;
}

std::string RelaxedOptionsText(const RelaxedOptions& relaxed) {
  std::string note = "Relaxed options:";
  if (relaxed.mode >= 1) note += FormatText(" ITL1=%d", relaxed.itl1);
  if (relaxed.mode == 2) note += FormatText(" PIVREL=%g GMIN=%g", relaxed.pivrel, relaxed.gmin);
  if (relaxed.itl4Raised) note += FormatText(" ITL4=%d", relaxed.itl4);
  if (relaxed.gminStepped) note += " GMIN stepping";
  return note;
}
