#pragma once
// The properties sheet of a 2D analysis plot ("Properties"): the Plot page,
// the Scales and Formats page (when the plot has records), the Colors page,
// the header page (not in probe mode), the Save Waveform page (when the
// plot had records) and the window's tool bar page. The pages edit the sheet's two copies of the plot
// records; OK and Apply write the working copy into the view and draw the
// plot again, Cancel writes back the copy taken at opening. After OK the
// curve rows keep the graphs, chart types, styles, formats and the ranges
// the Retain box asks for.

#include <memory>

#include "platform/property_sheet.h"
#include "plots/qt/plot_sheet_context.h"

class AnalysisPlotView;
class CG2DColorPage;
class CG2DFormatPage;
class CG2DNumOutPage;
class CG2DPlotPage;
class CG2DWaveformPage;
class CToolBarPage;

class CG2DPropSheet : public CPropertySheet2 {
 public:
  // startFlag 2: the sheet opens on its first page, not the remembered one.
  CG2DPropSheet(AnalysisPlotView& window, int startFlag);
  ~CG2DPropSheet() override;
  PlotSheetContext& Context() { return context_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;
  void OnApply() override;
  void OnCancel() override;

 private:
  void RedrawPlot();
  void ApplyToPlot();
  void GiveRowsTheirRecords();

  AnalysisPlotView& window_;
  PlotSheetContext context_;
  PlotSheetPlan plan_;
  std::unique_ptr<CG2DPlotPage> plot_;
  std::unique_ptr<CG2DFormatPage> format_;
  std::unique_ptr<CG2DColorPage> color_;
  std::unique_ptr<CG2DNumOutPage> header_;
  std::unique_ptr<CG2DWaveformPage> waveform_;
  std::unique_ptr<CToolBarPage> toolBar_;
};

// F10, a double click, the Properties command and the limits window's
// Properties button: the sheet on the window's plot, except during a run or
// a pause.
void RunPlotPropertiesSheet(AnalysisPlotView& window);
