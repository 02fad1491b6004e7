#pragma once
// The circuit window: a document window of the main window whose view is the
// circuit view and whose widget shows its panes. Circuit files open in it by
// their type.

#include <span>
#include <string>

#include "schematic/cir_draw.h"
#include "schematic/qt/circuit_editor_hooks.h"
#include "shell/qt/framed_view.h"

class CircuitViewWidget;

class CircuitWindowView : public FramedView, public CCirDraw {
 public:
  CircuitWindowView();

  // Reads the file (empty: a new untitled circuit); 0, or the status after
  // the failure was reported.
  int Open(const std::string& path);

  QWidget* CreateWidget() override;
  // The widget made by CreateWidget, null before.
  CircuitViewWidget* ViewWidget() const { return viewWidget_; }
  std::span<const int> KeyTables() const override;
  std::string Title() const override { return FramedView::Title(); }
  FileDocument* Document() override { return this; }
  bool FrameExists() const override { return FramedView::FrameExists(); }

 private:
  CircuitViewWidget* viewWidget_ = nullptr;
  CircuitEditorHooks hooks_{*this};
  bool QuerySaveAsPath(std::string& path) override;
};

// Circuit files open in circuit windows.
void RegisterCircuitWindows();
