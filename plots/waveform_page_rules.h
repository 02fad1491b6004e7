#pragma once
// The Save Waveform page of a 2D plot's sheet, headless: the names it
// proposes and the deletion of stored waveforms from a user waveform file.

#include <string>
#include <string_view>
#include <vector>

class AnalysisView;
struct PlotGroup;
struct PlotRowState;

// The stepped-parameter lists the page shows: 20 while stepping runs with
// one of the slots 11 to 20 enabled, else 10.
int SaveWaveformStepLists(const AnalysisView& view);
// The run the page's temperature, case and parameter choices fix (no
// variable lies along an axis here).
int ChosenRun(const AnalysisView& view, PlotRowState row);
// "Y vs X" of the record's expressions.
std::string ProposedWaveformName(const PlotGroup& record);
// The circuit's title with the extension "USR".
std::string ProposedUserFile(std::string title);
// The waveform names a user file holds; none for a file that is not a user
// waveform file (or one the user would not convert).
std::vector<std::string> StoredWaveformNames(AnalysisView& view, std::string_view file);
// Deletes the chosen names (indices into names) from the file, the last chosen
// first, each once. 0, or the first failure (reported).
int DeleteStoredWaveforms(AnalysisView& view, std::string_view file, const std::vector<std::string>& names,
                          std::vector<int> chosen);
