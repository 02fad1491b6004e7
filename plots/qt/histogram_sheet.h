#pragma once
// The histogram window's property sheet ("Properties"): its Plot page edits
// the expression (20556, Get 20555), the temperature whose runs are counted
// (20501), the title (20300, Auto 20301) and the value format (17170,
// described by 17171), its Color page the nine colours, its Font page the
// font of every text (at the chart's own size) and the last page the
// window's tool bar. Apply and OK evaluate again; a range typed into the
// window survives when the data range stays; Cancel gives back the state of
// the moment the sheet opened, with its range.

#include <memory>
#include <string>

#include "platform/property_sheet.h"
#include "plots/histogram_view.h"
#include "plots/qt/histogram_color_page.h"
#include "plots/qt/plot_property_page.h"
#include "platform/font_page.h"
#include "shell/qt/tool_bar_page.h"

class HistogramWindow;
class QLabel;
class QLineEdit;

class CMCPlotPage : public CPlotPage {
 public:
  static constexpr int kGet = 20555;
  static constexpr int kExpression = 20556;
  static constexpr int kFormat = 17170;
  static constexpr int kFormatText = 17171;

  explicit CMCPlotPage(HistogramWindow& window);
  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnInitDialog() override;

 private:
  std::string AutomaticTitle() const;
  void RefreshTitle();

  HistogramWindow& window_;
  HistogramView& view_;
  NumberFormat working_, savedFormat_;
  PlotRowState savedRow_;
  int autoTitleFlag_;
  QLineEdit* expression_ = nullptr;
  QLabel* formatText_ = nullptr;
};

// The font of the chart and its statics; the chart chooses the size.
class CMCFontPage : public CFontPage {
 public:
  explicit CMCFontPage(HistogramView& view);

 protected:
  void OnInitDialog() override;
};

class CMCGetSheet : public CPropertySheet2 {
 public:
  CMCGetSheet(HistogramWindow& window, int mode);
  ~CMCGetSheet() override;

 protected:
  void OnOK() override;
  void OnApply() override;
  void OnCancel() override;

 private:
  // The view evaluates again; a range the user typed stays when the data
  // range is the one the sheet opened with.
  void RestoreHistogramRange();

  HistogramWindow& window_;
  std::unique_ptr<CMCPlotPage> plot_;
  std::unique_ptr<CMCColorPage> color_;
  std::unique_ptr<CMCFontPage> font_;
  std::unique_ptr<CToolBarPage> toolBar_;
  // The view when the sheet opened.
  HistogramView opening_;
  MonteCarloStatistics openingData_;
};
