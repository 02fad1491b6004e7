#pragma once
// The print-all preview (template 12514): the windows of the analysis in a
// list, the sheet with the selected ones drawn in their places, moved and
// resized with the mouse or tiled, the switches of automatic tiling, the
// printed background and the black border, and Print for the whole sheet.
// Print Preview of the analysis window opens it.

#include <functional>

#include "plots/print_all.h"
#include "platform/preview_dialog.h"

class QCheckBox;
class QListWidget;

class CPrintAllDlg : public CPreviewDialog {
 public:
  static constexpr int kTemplateId = 12514;
  static constexpr int kListId = 155;
  static constexpr int kAutoTileId = 150;
  static constexpr int kBorderId = 157;
  static constexpr int kBackgroundId = 19709;
  static constexpr int kPrintId = 57607;
  static constexpr int kTileId = 57651;
  static constexpr int kAllId = 158;
  static constexpr int kCloseId = 23;

  // The layout is the dialog's while it is open; the painter draws an entry.
  CPrintAllDlg(PrintAllLayout layout, PrintAllPainter painter, QString title, std::string documentPath,
               QWidget* parent = nullptr);
  const PrintAllLayout& Layout() const { return layout_; }
  // The sheet in the page area's pixels.
  Rect Sheet() const;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
  void PaintPage(DrawContext& context, int width, int height) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The list's selection becomes the entries' flags.
  void SelectionChanged();
  void FillList();

  PrintAllLayout layout_;
  PrintAllPainter painter_;
  QString title_;
  std::string documentPath_;
  PrintAllEditor editor_;
  QListWidget* list_;
  QCheckBox* autoTile_;
  QCheckBox* background_;
  QCheckBox* border_;
  bool filling_ = false;
};

// Print Preview (57609) while the analysis window is open, also for the
// previews of the other windows during the analysis.
void RegisterPrintAllPreview();
