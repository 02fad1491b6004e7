#pragma once
// The circuit window: a document window of the main window whose view is the
// circuit view and whose widget shows its panes. Circuit files open in it by
// their type.

#include <span>
#include <string>

#include "schematic/cir_draw.h"
#include "schematic/qt/circuit_editor_hooks.h"
#include "schematic/result_values.h"
#include "shell/qt/framed_view.h"

class CircuitViewWidget;

class CircuitWindowView : public FramedView, public CCirDraw {
 public:
  CircuitWindowView();

  // Reads the file (empty: a new untitled circuit); 0, or the status after
  // the failure was reported.
  int Open(const std::string& path);
  // A new circuit that will be written to the path.
  void StartNewFile(const std::string& path);

  QWidget* CreateWidget() override;
  // The widget made by CreateWidget, null before.
  CircuitViewWidget* ViewWidget() const { return viewWidget_; }
  std::span<const int> KeyTables() const override;
  std::string Title() const override { return FramedView::Title(); }
  FileDocument* Document() override { return this; }
  bool FrameExists() const override { return FramedView::FrameExists(); }
  // The panes are painted afresh, not only shown again from the back buffer.
  void InvalidateView(bool erase) override;
  // In dynamic DC mode a circuit brought to the front computes its values
  // once.
  void FrameActivated() override {
    if (!dynamicDcDone) Hooks().RunDynamicDc(*this, 1);
  }
  void ModeChanged() override {
    FramedView::ModeChanged();
    CCirDraw::ModeChanged();
  }

 private:
  CircuitViewWidget* viewWidget_ = nullptr;
  CircuitEditorHooks hooks_{*this};
  ResultValuePainter values_;
  bool QuerySaveAsPath(std::string& path) override;
};

// Circuit files open in circuit windows.
void RegisterCircuitWindows();

// A new circuit window for a file that will be written: when the file exists
// or a window has it, the user is asked whether to overwrite; any answer but
// Yes is returned with no window. On Yes a window that had the file is closed
// unchanged, and the new window (titled with the path) is made: 6.
int NewCircuitForFile(const std::string& path, CircuitWindowView*& view);
