#pragma once
// The component editor's window (17306): the tool bar, the tree of library
// files, groups and parts, the fields of the selected part and the three
// preview panes. Every rule is ComponentEditor's; this window shows what it
// says and hands it the user's edits.

#include <memory>

#include "libedit/component_editor.h"
#include "libedit/component_preview.h"
#include "libedit/program_editor_host.h"
#include "platform/dialog_base.h"
#include "shell/command_router.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class CStatusBar2;
class CToolBar2;
class ComponentTreeModel;
class ComponentTreeView;
class PreviewPaneWidget;

class ComponentEditorDialog : public CDialog2 {
 public:
  ComponentEditorDialog();
  ~ComponentEditorDialog() override;

  ComponentEditor& Editor() { return editor_; }
  // The commands of the tool bar and the key table, the dialog's own.
  const CommandTable& LocalCommands() const { return commands_; }
  // Reads every control again from the editor's record.
  void ShowControls();
  void RefillTree(bool showSelection);

 protected:
  void OnInitDialog() override;
  void OnOK() override { TryClose(); }
  void OnCancel() override { TryClose(); }
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Host : public ProgramEditorHost {
   public:
    explicit Host(ComponentEditorDialog& dialog) : dialog_(dialog) {}
    void TreeChanged(bool showSelection) override { dialog_.RefillTree(showSelection); }
    void ControlsChanged() override { dialog_.ShowControls(); }
    void LibrariesClosed(bool changed) override;

   private:
    ComponentEditorDialog& dialog_;
  };

  void BuildControls();
  void RegisterCommands();
  void TryClose();
  void RepaintPanes();
  void AddGroup();
  void OpenLibrary();
  void Merge();
  void RefillShapeList();
  void ShowPromptOver(QObject* watched, QEvent* event);
  void SaveAsQv6();
  void Sort();
  void Find();
  void ShowInfo();

  Host host_;
  ComponentEditor editor_;
  ComponentPreview preview_;
  CommandTable commands_;
  CToolBar2* toolBar_ = nullptr;
  ComponentTreeModel* model_ = nullptr;
  ComponentTreeView* tree_ = nullptr;
  CStatusBar2* status_ = nullptr;  // prompts; only while the main window shows its bar, or during a Merge
  std::vector<PreviewPaneWidget*> panes_;
  bool showing_ = false;  // controls are being filled: their signals are not edits
};

// The handler of 17306: runs the editor modally.
void RunComponentEditor();
// The main window's 17306 and 17308, and the user-button page's Browse.
void RegisterComponentEditorCommands();
