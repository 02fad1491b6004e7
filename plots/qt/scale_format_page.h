#pragma once
// The Scales and Formats page of a 2D plot's properties sheet (template
// 15681): per waveform of the list (20211) the X and Y ranges, grid and
// bold-grid spacings, Log, Auto scale, the four number formats, the slope
// method, Also Y (20218), Retain range edits (20220) and the common formats
// button (20219). Performance plots use it too, with auto-scale boxes and
// without Retain. Edits go into the working copy; OK writes it into the
// view, Cancel the opening copy.

#include <array>

#include "platform/property_sheet.h"
#include "plots/scale_page_rules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
struct PlotSheetContext;

class CG2DFormatPage : public CPropertyPage2 {
 public:
  static constexpr int kTemplateId = 15681;
  static constexpr int kListId = 20211;
  static constexpr int kLogXId = 20221;
  static constexpr int kAlsoYId = 20218;
  static constexpr int kRetainId = 20220;
  static constexpr int kCommonFormatsId = 20219;
  static constexpr int kSlopeId = 20223;

  explicit CG2DFormatPage(PlotSheetContext& context);
  void OnOK() override;
  void OnCancel() override;
  void OnSetActive() override;
  void ShowAppliedState();
  const ScalePageFlags& Flags() const { return flags_; }

 protected:
  void OnInitDialog() override;

 private:
  void Refresh();
  void ShowRanges();
  void ReadRangeEnd(int axis, int end);
  void ReadGrid(int axis, bool bold);
  void OnLog(int axis);
  void OnAutoScale(int axis);
  void OnFormat(int slot);
  PlotGroup* Selected();
  // Probe mode and performance plots set each waveform's auto-scaling with
  // check boxes; the analysis plot scales once with push buttons.
  bool AutoScaleBoxes() const;
  std::vector<PlotGroup>& Working();

  PlotSheetContext& context_;
  ScalePageFlags flags_, openingFlags_;
  QListWidget* list_;
  // [axis][end]: 0 low, 1 high.
  std::array<std::array<QLineEdit*, 2>, 2> range_{};
  std::array<QLineEdit*, 2> grid_{}, bold_{};
  std::array<QCheckBox*, 2> log_{};
  std::array<QWidget*, 2> auto_{};
  std::array<QLabel*, 4> formatText_{};
  QComboBox* slope_;
  QCheckBox* alsoY_;
  QCheckBox* retain_;
};
