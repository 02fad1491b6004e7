#pragma once
// The Colors, Fonts and Lines page of a 2D plot (template 15682): the list
// of the plot's elements and waveforms (20201), the element's colour grid
// (19800-19864, with "No Color") and its line colour grid (19865-19929), the
// line width (20205, 1 to 7), pattern (15683) and rainbow (20206), the font
// controls and Default (1348). In a sheet it edits the view; in the
// preferences (no sheet context) the program's defaults of the plot kind.

#include <memory>

#include "platform/color_grid.h"
#include "platform/font_page.h"
#include "plots/plot_color_elements.h"

class CStyleCombo;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
struct PlotSheetContext;

class CG2DColorPage : public CFontPage {
 public:
  static constexpr int kTemplateId = 15682;
  static constexpr int kListId = 20201;
  static constexpr int kColorGroupId = 20200;
  static constexpr int kLineGroupId = 20209;
  static constexpr int kWidthId = 20205;
  static constexpr int kPatternId = 15683;
  static constexpr int kRainbowId = 20206;
  static constexpr int kDefaultId = 1348;

  // context null: the preferences of the plot kind (5 or 19).
  CG2DColorPage(PlotSheetContext* context, int kind);
  ~CG2DColorPage() override;
  void OnOK() override;
  void OnCancel() override;
  void OnSetActive() override;
  int GetHelpControlId(const QWidget* window) const override;
  void ShowAppliedState();
  PlotColorTable* Table() { return table_.get(); }

 protected:
  void OnInitDialog() override;
  void WorkingFontChanged() override;
  void UpdateSample() override;
  // Where the table comes from and goes back to: by default the analysis
  // window's look and the view's records.
  virtual PlotColorOwner Owner();
  // A colour, width, pattern or the defaults were chosen.
  virtual void StylesChanged() {}
  // The list follows the sheet's working records again (some were added or
  // taken away); the waveforms take the records' names and styles.
  void FollowWorkingRecords();

 private:
  class TableColors;
  class Sample;
  int Entry() const;
  void FillList(int selected);
  void ShowEntry();
  void Changed();

  PlotSheetContext* context_;
  int kind_;
  PlotGridStyle viewGrid_;
  std::unique_ptr<PlotColorTable> table_;
  std::unique_ptr<TableColors> textColors_, lineColors_;
  Sample* sample_;
  QListWidget* list_;
  QGroupBox* colorGroup_;
  QGroupBox* lineGroup_;
  ColorGrid textGrid_;
  ColorGrid lineGrid_;
  QComboBox* width_;
  CStyleCombo* pattern_;
  QCheckBox* rainbow_;
};

// The colour pages of the analysis and performance plots in the preferences.
void RegisterPlotColorDefaults();
