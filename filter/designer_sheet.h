#pragma once
// The filter designer sheet without its windows: the design it holds, its
// three pages (Design, Implementation, Options), and what the sheet does when
// it opens, when "Default" is pressed and when it ends with OK or Cancel.
// Every design pass of the sheet and its pages goes through Recompute.

#include <functional>
#include <string>
#include <vector>

#include "filter/design_page.h"
#include "filter/filter_design.h"
#include "filter/impl_pages.h"
#include "filter/options_page.h"

namespace filter {

class FilterWindows;

// What the sheet asks of the response plot window; each may be empty (no
// plot window).
struct ResponsePlotHooks {
  std::function<void()> show;     // "Plot": create the window or bring it up
  std::function<bool()> isOpen;
  std::function<void()> refresh;  // prepare its data again
  std::function<void()> close;    // save its size and close
};

class DesignerSheet {
 public:
  static constexpr int kPlotButton = 16130;
  static constexpr int kDefaultButton = 16132;
  static constexpr int kActiveCommand = 16100;
  static constexpr int kPassiveCommand = 16470;

  explicit DesignerSheet(Variant variant);

  const char* Caption() const;
  // Initialisation: the settings file, the last good copy, the value files.
  void Open();
  // The one design pass of the sheet: with build set the filter is built
  // (after the preview closed, so that it never receives the filter);
  // without, the preview follows when it is on.
  int Recompute(bool build);
  // "Default": every default but ViewCir and the value files, shown on the
  // pages that exist.
  void ResetDesign();
  // The sheet ended with OK: every shown page's OK; then the settings file is
  // written (reported on failure, never while a demo plays) and the filter
  // built. Returns the build's status, or the write failure's.
  int Ok();
  // Cancel: the preview closes and nothing is written.
  void Cancel();
  // The path of the settings file in the root folder.
  const std::string& SettingsPath() const { return settingsPath_; }
  void SetSettingsPath(std::string path) { settingsPath_ = std::move(path); }

  // The file name the automatic macro name gives, in the first library folder.
  std::string ComposeAutoMacroName();

  FilterDesign design;
  DesignPageModel designPage;
  ImplPageModel implPage;
  OptionsPageModel optionsPage;

  ResponsePlotHooks plot;
  // The circuit windows the preview and the OK build go to; none: the
  // passes only design.
  FilterWindows* windows = nullptr;
  // Closes the preview circuit window without a question.
  std::function<void()> closePreview;
  // The opamp model names the libraries hold, for the Implementation page.
  std::function<std::vector<std::string>()> opampModelNames;
  // The file dialog of the value sets' Browse.
  ChooseValueFile chooseValueFile;

 private:
  std::string settingsPath_;
};

// The designer that is open (the demo player and the circuit view read it);
// null when none is.
inline DesignerSheet* OpenFilterDesigner = nullptr;

// The designer commands run only when no analysis kind is set and the
// digital path window is closed.
bool FilterDesignerMayOpen();

}  // namespace filter
