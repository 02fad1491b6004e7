/*
 * Ties the design to its three pages and to the settings file. Opening loads the settings and
 * value files, the pages then edit the shared design, and OK collects their entries, saves and
 * builds. Pages that were never created are skipped, so their part of the design stays as loaded.
 */
#include "filter/designer_sheet.h"

#include "filter/filter_generation.h"

#include "circuit/demo_playing.h"
#include "core/file_paths.h"
#include "core/program_folders.h"
#include "filter/design_filter.h"
#include "filter/filter_settings_file.h"
#include "filter/opamp_models.h"
#include "shell/frame_state.h"

namespace filter {

DesignerSheet::DesignerSheet(Variant variant)
    : design(variant), designPage(*this), implPage(*this), optionsPage(*this), opampModelNames(LibraryOpampModelNames) {
  design.SetDefaults();
  settingsPath_ = RootFolderPath(SettingsFileName(variant));
}

const char* DesignerSheet::Caption() const {
  return design.IsActive() ? "Active Filter Designer" : "Passive Filter Designer";
}

void DesignerSheet::Open() {
  ReadFilterSettings(design, settingsPath_);
  // The fallback copy is taken before any design runs, so a first requirement that fails has
  // settings to return to.
  design.lastGoodSettings = design.settings;
  design.resistors.LoadValueFile();
  design.capacitors.LoadValueFile();
  if (!design.IsActive()) design.inductors.LoadValueFile();
}

int DesignerSheet::Recompute(bool build) {
  if (build && windows != nullptr) CloseFilterResponseWindow(*windows);
  return DesignFilter(design, windows, build);
}

void DesignerSheet::ResetDesign() {
  design.SetDefaults();
  // Set again for the plot: FillStageTable refreshes an open plot only while this flag is up.
  design.stageTableReset = 1;
  if (designPage.Created()) {
    designPage.ShowButtons();
    designPage.ShowValues();
    designPage.UpdateVisibility();
    designPage.FillStageTable();
  }
  ComposeAutoMacroName();
  if (optionsPage.Created()) optionsPage.Refresh();
  if (implPage.Created()) {
    implPage.Refresh();
    implPage.OnSetActive();
  }
}

// The pages store their entries before the file is written and the filter built. A failed write
// does not stop the build, and a build error takes precedence in the result.
int DesignerSheet::Ok() {
  if (designPage.Created()) designPage.Ok();
  if (implPage.Created()) implPage.Ok();
  if (optionsPage.Created()) optionsPage.Ok();
  const int written = DemoPlaying ? 0 : WriteFilterSettings(design, settingsPath_);
  const int built = Recompute(true);
  return built != 0 ? built : written;
}

void DesignerSheet::Cancel() {
  if (closePreview) closePreview();
  if (designPage.Created()) designPage.Cancel();
}

std::string DesignerSheet::ComposeAutoMacroName() {
  std::string name = AutoMacroFileName(*this);
  PutFileInFolder(name, kLibraryFolders);
  design.macroName = name;
  return name;
}

bool FilterDesignerMayOpen() { return CurrentAnalysisKind == kNoAnalysis && !DigitalPathOpen; }

}  // namespace filter
