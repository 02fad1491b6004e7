#pragma once
// The Object Editor window (template 17314): the list of the shape's objects
// (12211), eight rows of X and Y fields (12224 to 12239) with their row
// numbers (12242 to 12249), the row scroll bar (12219), the style column of a
// block's lines (12214) with its menu of five pictures (19800 to 19804), the
// buttons Delete (25), Close (23) and Help (9) and a tool bar of 17 entries.
// It binds them to a ShapeObjectEditor.

#include <QWidget>
#include <array>

#include "libedit/shape_object_editor.h"
#include "platform/dialog_base.h"
#include "shell/command_router.h"

class CToolBar2;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;
class ShapeEditor;

// The picture of a block line style (0 no line to 4 plain line), 22 x 22.
QImage LineStylePicture(int style);

class CShapeObjectDlg : public CDialog2 {
 public:
  CShapeObjectDlg(ShapeEditor& editor, ShapeEditorWindow* dialogs, ShapeObject* first, QWidget* parent = nullptr);

  // 1 when the dialog changed anything (valid after it ended).
  int Result() const { return result_; }
  ShapeObjectEditor& Model() { return model_; }
  // The style menu of a row of the column, as a click on it opens it; the
  // command chosen, 0 when none.
  int ChooseStyle(int row);

 protected:
  void OnInitDialog() override;
  void OnOK() override { Finish(); }
  void OnCancel() override { Finish(); }
  void OnCommand(int id) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Finish();
  void Refresh();
  void PaintStyleColumn();

  ShapeObjectEditor model_;
  ShapeObject* first_;
  CommandTable table_;
  CToolBar2* toolBar_ = nullptr;
  QListWidget* list_ = nullptr;
  QScrollBar* rows_ = nullptr;
  QWidget* styles_ = nullptr;
  QLabel* prompt_ = nullptr;  // the status line
  std::array<QLineEdit*, 2 * kObjectRowsAtMost> fields_{};
  std::array<QLabel*, kObjectRowsAtMost> numbers_{};
  bool filling_ = false;
  int result_ = 0;
};
