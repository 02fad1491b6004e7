#pragma once
// The text window: a document window of the main window whose view is the
// text window's document and whose widget is its editor. Text files open in
// it by their type.

#include <span>
#include <string>

#include "schematic/txt_draw.h"
#include "shell/qt/framed_view.h"

class TextWindowView : public FramedView, public CTxtDraw {
 public:
  TextWindowView();

  // Reads the file (empty: a new untitled text); 0, or 15055 after the
  // failure was reported.
  int Open(const std::string& path);

  QWidget* CreateWidget() override;
  std::span<const int> KeyTables() const override;
  std::string Title() const override { return FramedView::Title(); }
  FileDocument* Document() override { return this; }
  bool FrameExists() const override { return FramedView::FrameExists(); }

 private:
  // The Save As dialog of a text window, and its frame brought to the front.
  bool QuerySaveAsPath(std::string& path) override;
  void Activate() override;
};

// Text files open in text windows; the search texts' sections of the
// preferences file are served.
void RegisterTextWindows();
