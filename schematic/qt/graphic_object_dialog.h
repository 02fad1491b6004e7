#pragma once
// The graphic-object properties dialog's window: colour grids, width and
// pattern combos, line ends, rounded corners, the fixed flag, the font
// button and a polygon's vertex rows, each shown as the object's kind asks,
// bound to CGraphicObjectDialog.

#include "platform/color_grid.h"
#include "platform/dialog_base.h"
#include "schematic/graphic_object_dialog_rules.h"

#include <array>
#include <memory>

class CStyleCombo;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class PlotAnchorControls;
class QPushButton;
class QVBoxLayout;
class QScrollBar;

class CGraphicObjectDialogWindow : public CDialog2 {
 public:
  CGraphicObjectDialogWindow(CGraphicObjectDialog& rules, QWidget* parent);
  ~CGraphicObjectDialogWindow() override;

 protected:
  void OnOK() override;
  void OnCommand(int id) override;

 private:
  struct VertexRow {
    QPushButton* plus = nullptr;
    QPushButton* minus = nullptr;
    QLineEdit* x = nullptr;
    QLineEdit* y = nullptr;
  };
  void MakeVertexRows(QGridLayout& grid);
  void ShowVertexRows();

  CGraphicObjectDialog& rules_;
  std::array<VertexRow, PolygonVertexRows::kRows> vertexRows_{};
  QScrollBar* vertexScroll_ = nullptr;
  ColorArrayItems colourItems_{&rules_.colour};
  ColorArrayItems fillItems_{&rules_.fillColour};
  ColorGrid* colour_;
  ColorGrid* fill_ = nullptr;
  QComboBox* width_;
  CStyleCombo* linePattern_ = nullptr;
  CStyleCombo* fillPattern_ = nullptr;
  CStyleCombo* lineEnds_ = nullptr;
  QCheckBox* rounded_ = nullptr;
  QCheckBox* fixed_ = nullptr;
  QCheckBox* background_ = nullptr;
  std::unique_ptr<PlotAnchorControls> anchor_;
  void MakeAnchorControls(QVBoxLayout& layout);
};

class GraphicObjectDialogWindowRunner : public GraphicObjectDialogRunner {
 public:
  explicit GraphicObjectDialogWindowRunner(QWidget* parent) : parent_(parent) {}
  int Run(CGraphicObjectDialog& dialog) override;
  int RunPicture(CPictureDlg& dialog) override;

 private:
  QWidget* parent_;
};
