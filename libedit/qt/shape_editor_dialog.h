#pragma once
// The Shape Editor window (template 17309): its tool bar of 49 entries with a
// command table of its own, the shape-file combo, the name edit, the sorted
// shape list, the six buttons, the canvas with its scroll bars, the status
// bar with the x and y read-out and the 500 ms auto-scroll timer. It binds the
// controls to the program's ShapeEditor and answers the editor's dialogs.

#include <QTimer>

#include "libedit/shape_editor_window.h"
#include "platform/dialog_base.h"
#include "shell/command_router.h"

class CToolBar2;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;
class QStatusBar;
class ShapeCanvasWidget;
class ShapeEditor;

class CShapeEditDlg : public CDialog2, public ShapeEditorWindow {
 public:
  explicit CShapeEditDlg(QWidget* parent = nullptr);
  ~CShapeEditDlg() override;

  ShapeCanvasWidget* Canvas() const { return canvas_; }
  CToolBar2* ToolBar() const { return toolBar_; }
  const CommandTable& Table() const { return table_; }

  // ShapeEditorWindow
  void DrawOnCanvas(const std::function<void(DrawContext&)>& draw) override;
  void ControlsChanged() override;
  bool AskName(int templateId, std::string& name, int maxLength) override;
  Shape* ChooseIncludedShape() override;
  int RunObjectEditor(ShapeObject* first) override;
  bool EditFont(FontSpec& font) override;
  bool EditText(std::string& text, FontSpec& font) override;
  bool AskPointCount(int& count) override;
  int RunMirror() override;

 protected:
  void OnInitDialog() override;
  void OnOK() override { CloseEditor(); }
  void OnCancel() override { CloseEditor(); }
  void OnCommand(int id) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The editor window hands the keyboard on to its canvas.
  void focusInEvent(QFocusEvent* event) override;

 private:
  void BuildControls();
  void RegisterCommands();
  void LayOut();
  void CloseEditor();
  void FillCombo();
  void FillList();
  void UpdateScrollBars();
  void ShowPrompt(int controlId);
  void ShowReadOut(QPoint clientPoint);

  ShapeEditor& editor_;
  CommandTable table_;
  CToolBar2* toolBar_ = nullptr;
  QComboBox* files_ = nullptr;
  QLineEdit* name_ = nullptr;
  QListWidget* shapes_ = nullptr;
  ShapeCanvasWidget* canvas_ = nullptr;
  QScrollBar* horizontal_ = nullptr;
  QScrollBar* vertical_ = nullptr;
  QStatusBar* status_ = nullptr;
  QLabel* prompt_ = nullptr;
  QLabel* readOutX_ = nullptr;
  QLabel* readOutY_ = nullptr;
  QTimer autoScroll_;
  bool filling_ = false;
};

// The handler of command 17309: runs the editor unless an analysis is
// active, then writes the preferences and redraws the parts of every open
// circuit window.
void RunShapeEditor();
void RegisterShapeEditorCommand();
