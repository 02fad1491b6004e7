/*
 * Supplies the choices and file actions of a page that proposes, lists and deletes stored
 * waveforms. User file names pass through MakeUserFileName before the file is touched, and the
 * indices given to DeleteStoredWaveforms refer to the list of names passed along with them.
 */
#include "plots/waveform_page_rules.h"

#include <algorithm>

#include "analysis/analysis_view.h"
#include "analysis/plot_group.h"
#include "analysis/plot_row_state.h"
#include "analysis/run_layout.h"
#include "analysis/run_state.h"
#include "analysis/user_waveform_file.h"
#include "core/file_names.h"

int SaveWaveformStepLists(const AnalysisView& view) {
  bool upper = false;
  // Slots count from 0, so index 10 is the eleventh.
  for (int s = 10; s < kStepSlotCount; ++s) upper = upper || view.SlotEnabled(s);
  return AnalysisRun.SteppingActive && upper ? kStepSlotCount : 10;
}

int ChosenRun(const AnalysisView& view, PlotRowState row) {
  // row is a copy, so clearing the variables leaves the caller's state alone.
  row.xVariable = 0;
  row.secondVariable = 0;
  int first = 0, last = 0, step = 1;
  GetRowStateRunRange(view, row, first, last, step, true);
  return first;
}

std::string ProposedWaveformName(const PlotGroup& record) { return record.yText + " vs " + record.xText; }

std::string ProposedUserFile(std::string title) { return ReplaceExtension(title, "USR"); }

std::vector<std::string> StoredWaveformNames(AnalysisView& view, std::string_view file) {
  const std::string path = MakeUserFileName(file);
  if (CheckUserFileHeader(view, path) != 0) return {};
  return BuildUserWaveformMenu(path).labels;
}

int DeleteStoredWaveforms(AnalysisView& view, std::string_view file, const std::vector<std::string>& names,
                          std::vector<int> chosen) {
  const std::string path = MakeUserFileName(file);
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  std::vector<int> seen;
  for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
    // unique removes adjacent repeats only; seen catches the others, as in 3, 1, 3, and indices
    // outside names are skipped.
    if (*it < 0 || *it >= static_cast<int>(names.size()) || std::count(seen.begin(), seen.end(), *it)) continue;
    seen.push_back(*it);
    // A failure ends the loop, so the remaining names are not tried.
    if (const int st = RewriteUserFile(view, path, names[static_cast<std::size_t>(*it)], false)) return st;
  }
  return 0;
}
