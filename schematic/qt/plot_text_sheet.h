#pragma once
// The "Analysis Text" sheet of a text on a plot: its text with its anchor
// (absolute, or relative to a curve of the plot area), colours and font.

#include "platform/font_page.h"
#include "platform/property_sheet.h"
#include "plots/plot_object_tools.h"
#include "plots/plot_text_anchor.h"
#include "schematic/grid_text_sheet_rules.h"
#include "schematic/qt/grid_text_sheet.h"
#include "schematic/qt/plot_anchor_controls.h"

class QPlainTextEdit;

inline constexpr int kPlotTextPageTemplate = 3200;

class CPlotTextPage : public CPropertyPage2 {
 public:
  CPlotTextPage(TextSheetFields& fields, TextAnchorChoice& anchor, const PlotObjectFrame& frame);
  void OnOK() override;

 protected:
  void OnInitDialog() override;

 private:
  TextSheetFields& fields_;
  TextAnchorChoice& anchor_;
  const PlotObjectFrame& frame_;
  QPlainTextEdit* edit_;
  PlotAnchorControls anchorControls_;
};

class CPlotTextSheetWindow : public CPropertySheet2 {
 public:
  CPlotTextSheetWindow(PlotObject& text, const PlotObjectFrame& frame, int curveUnderPoint, bool isNew,
                       QWidget* parent);
  // The sheet's choices written into the text.
  void Store();

 private:
  PlotObject& object_;
  const PlotObjectFrame& frame_;
  TextSheetFields fields_;
  TextAnchorChoice anchor_;
  CPlotTextPage text_;
  CTextColorPage colour_;
  CFontPage font_;
};

// The sheet behind the plot windows' texts, over the main window.
class PlotTextSheetRunner : public PlotTextSheet {
 public:
  bool Run(PlotObject& text, const PlotObjectFrame& frame, int curveUnderPoint, bool isNew) override;
};
