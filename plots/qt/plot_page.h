#pragma once
// The Plot page of a 2D plot's properties sheet (template 15684, "Plot"):
// the waveform list (20202), the Show box (20203), the graph of the selected
// waveform (20204, 1 to 9), the chart type (1264, "Rectangular", "Polar",
// "Smith Chart" in an AC analysis) and the title. OK writes the working copy
// into the view, Cancel the opening copy.

#include <array>

#include "plots/qt/plot_property_page.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
struct PlotGroup;
struct PlotSheetContext;

class CG2DPlotPage : public CPlotPage {
 public:
  static constexpr int kTemplateId = 15684;
  static constexpr int kWaveformListId = 20202;
  static constexpr int kShowId = 20203;
  static constexpr int kPlotGroupId = 20204;
  static constexpr int kPlotTypeId = 1264;
  static constexpr int kProbeXId = 20207;
  static constexpr int kProbeYId = 20208;

  explicit CG2DPlotPage(PlotSheetContext& context);
  void OnOK() override;
  void OnCancel() override;
  void OnSetActive() override;
  // After Apply: the list and the selected waveform again.
  void ShowAppliedState();

 protected:
  void OnInitDialog() override;

 private:
  void ShowSelectedWaveform();
  void OnPlotGroupChosen(int index);
  void OnPlotTypeChosen(int index);
  void OnExpressionEdited(int axis);
  PlotGroup* Selected();

  PlotSheetContext& context_;
  QListWidget* list_;
  QCheckBox* show_;
  QComboBox* plotGroup_;
  QComboBox* plotType_;
  // Probe mode: the X and Y expressions of the selected waveform.
  std::array<QLineEdit*, 2> expressions_{};
};
