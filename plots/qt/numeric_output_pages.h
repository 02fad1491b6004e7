#pragma once
// The two pages of a 2D analysis plot's sheet about files: the header page
// (template 15690) with the three header texts of the numeric output
// (15691-15693) and its column delimiter (radio buttons 15694-15698, other
// delimiter 15699), and the Save Waveform page (template 15700) that stores a
// waveform of the run chosen by the temperature and parameter lists in a user
// waveform file (list 15701, name 15705, file 15707, Browse 15706, Save
// 15702, Delete 15703); template 15709 ("Save Waveforms") with 20 parameter
// lists when stepping uses the slots beyond the tenth.

#include <array>
#include <memory>

#include "analysis/plot_row_state.h"
#include "platform/property_sheet.h"
#include "plots/numeric_header_page.h"
#include "plots/qt/plot_property_page.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
struct PlotSheetContext;

class CG2DNumOutPage : public CPropertyPage2 {
 public:
  static constexpr int kTemplateId = 15690;
  static constexpr int kFirstHeaderId = 15691;
  static constexpr int kOtherDelimiterId = 15699;

  explicit CG2DNumOutPage(PlotSheetContext& context);
  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnInitDialog() override;

 private:
  void ChooseDelimiter(int button);

  PlotSheetContext& context_;
  NumericHeaderEdits edits_;
  std::array<QPlainTextEdit*, 3> headers_{};
  QButtonGroup* delimiters_;
  QLineEdit* other_;
};

class CG2DWaveformPage : public CPlotPage {
 public:
  static constexpr int kTemplateId = 15700;
  static constexpr int kWideTemplateId = 15709;  // 20 parameter lists
  static constexpr int kListId = 15701;
  static constexpr int kSaveId = 15702;
  static constexpr int kDeleteId = 15703;
  static constexpr int kShownId = 15704;
  static constexpr int kNameId = 15705;
  static constexpr int kBrowseId = 15706;
  static constexpr int kFileId = 15707;

  CG2DWaveformPage(PlotSheetContext& context, std::string circuitTitle);

 protected:
  void OnInitDialog() override;

 private:
  void ShowWaveform();
  void Browse();
  void Save();
  void Delete();
  int SelectedRun();

  PlotSheetContext& context_;
  std::string circuitTitle_;
  PlotRowState row_;
  QListWidget* list_;
  QLabel* shown_;
  QLineEdit* name_;
  QLineEdit* file_;
};
