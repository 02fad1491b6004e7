#pragma once
// The text window: a document window of the main window whose view is the
// text window's document and whose widget is its editor. Text files open in
// it by their type.

#include <span>
#include <string>

#include "schematic/txt_draw.h"
#include "shell/qt/framed_view.h"

class AnalysisView;
class TextStream;

class TextWindowView : public FramedView, public CTxtDraw {
 public:
  TextWindowView();

  // A new untitled text.
  void OpenUntitled();
  // An empty text that saving writes under the path without asking for one.
  void NameNewFile(const std::string& path);

  QWidget* CreateWidget() override;
  std::span<const int> KeyTables() const override;
  std::string Title() const override { return FramedView::Title(); }
  FileDocument* Document() override { return this; }
  bool FrameExists() const override { return FramedView::FrameExists(); }
  // The window of the circuit being analysed stays while its analysis does.
  // The window of an analysis's numeric output first gives its font back to
  // the analysis, as it does when the analysis closes it; a window that
  // closes with the analysis asks to save its edits then.
  bool RefusesClose() const override;
  void CloseFrame() override;
  void ShowMaximized() override;

 private:
  // The Save As dialog of a text window, and its frame brought to the front.
  bool QuerySaveAsPath(std::string& path) override;
  void Activate() override;
  void GiveFontToAnalysis() const;
};

// Flags of OpenTextFile.
namespace text_open {
inline constexpr int kMaximized = 0x40;      // also 0x400
inline constexpr int kQuiet = 0x80;          // failures are not reported
inline constexpr int kNotRecent = 0x200;     // also 0x800: not entered in the recent files
}  // namespace text_open

// Opens the file in a text window, or brings forward the window that shows
// it already (of whatever kind); a missing file is reported. The window's
// view, or null with the error: 15055 after a report, or the failure's code
// with kQuiet.
FramedView* OpenTextFile(const std::string& path, int flags, int& error);

// A file the program wrote, shown in a text window: the one that shows it
// already (read again, unless it holds edits that the user chooses to keep
// when asked) or a new one, brought to the front and, with activate, made
// active and maximized; the editor gets the keyboard. Null in a batch run
// and when the file cannot be read (reported; a window that showed it
// closes).
TextWindowView* ShowOutputFile(const std::string& path, bool activate);
// Closes an output stream and shows its file as ShowOutputFile does, unless
// the stream had no file or nothing was written; a write error of the
// stream is reported then.
TextWindowView* CloseStreamAndShowText(TextStream& stream, bool activate);

// Numeric Output (F5) of the analysis: the window that shows the file
// already brought forward, or a new one, maximized and active, in the
// analysis's numeric output font, closed with the analysis windows and
// brought forward again in probe mode. Null when the file cannot be read
// (reported).
TextWindowView* OpenNumericOutputWindow(const std::string& path, AnalysisView& analysis);

// Text files open in text windows; the search texts' sections of the
// preferences file are served.
void RegisterTextWindows();
