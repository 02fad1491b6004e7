#pragma once
// The performance window's Colors, Fonts and Lines page: the 2D plot's
// colour page over the window's own look (its texts, grid, backgrounds,
// selection and tracker, and its grid line) and over the sheet's working
// plots, whose curve styles it sets. Apply and OK give the window the look,
// Cancel the one the sheet opened with; the analysis window keeps its own.

#include <vector>

#include "circuit/analysis_state.h"
#include "plots/qt/plot_color_page.h"
#include "plots/qt/plot_sheet_context.h"

class CPMPropSheet;
class PerformanceWindow;
struct PerformancePlot;

class CPMColorPage : public CG2DColorPage {
 public:
  // selected: the plot the page shows first.
  CPMColorPage(CPMPropSheet& sheet, PerformanceWindow& window, int selected);
  void OnOK() override;
  void OnCancel() override;
  void OnSetActive() override;

 protected:
  PlotColorOwner Owner() override;
  // The working plots take the table's curve styles at once, so that the
  // Plot page adds, deletes and stores them with their styles.
  void StylesChanged() override;

 private:
  // The look and grid line the page wrote, into the window's settings.
  void StoreLook();

  CPMPropSheet& sheet_;
  PerformanceWindow& window_;
  PlotSheetContext context_;
  AnalysisWindowSettings look_;
  // The table writes the waveforms' styles here; the plots take them from
  // the table itself.
  std::vector<PlotGroup> written_;
};
