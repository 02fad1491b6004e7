/*
 * Moves the simulator option texts and the integration method between a settings section and the
 * engine's state, and decides which rows may change during an analysis. GlobalSettingTexts runs
 * parallel to SimulatorOptionsTable, so one index serves both.
 */
#include "analysis/global_settings.h"

#include <string>

#include "analysis/analysis_kind.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "engine/engine_state.h"
#include "engine/simulator_options.h"

bool IsSettingChangeable(int row) {
  // Tested before the bounds because the METHOD id is no table index.
  if (row == kMethodControlId || CurrentAnalysisKind == kNoAnalysis) return true;
  if (row < 0 || row >= kSimulatorOptionCount) return false;
  return SimulatorOptionsTable()[static_cast<std::size_t>(row)].changeableInAnalysis;
}

void ApplyGlobalSettingTexts(bool all) { ConvertGlobalSettingTexts(!all && CurrentAnalysisKind != kNoAnalysis); }

int GlobalSettingsSection(SectionFile& file) {
  const auto rows = SimulatorOptionsTable();
  if (file.IsWriting()) {
    for (std::size_t i = 0; i < rows.size(); ++i) file.WriteKeyText(rows[i].name, GlobalSettingTexts[i]);
    file.WriteKeyText("METHOD", IntegrationMethodSetting == MethodTrapezoidal ? "TRAP" : "GEAR");
    return file.Error();
  }
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) {
    if (EqualsNoCase(key, "METHOD")) {
      // Any text other than GEAR selects the trapezoidal method.
      IntegrationMethodSetting = EqualsNoCase(value, "GEAR") ? MethodGear : MethodTrapezoidal;
      continue;
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (EqualsNoCase(key, rows[i].name)) GlobalSettingTexts[i] = value;
  }
  // Conversion waits until the loop has ended, so it sees all the texts that were read.
  ApplyGlobalSettingTexts(true);
  return file.Error();
}
