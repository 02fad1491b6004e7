#pragma once
// CTxtDraw: the view of a text window, a text file in the editor. It reads
// and writes its file byte for byte: the file's line break (that of its first
// line) and its encoding (UTF-8, or Windows-1251 for any other file) are
// remembered and written back, so an unchanged file is written as it was
// read.

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "circuit/analysis_state.h"
#include "circuit/kept_block.h"
#include "circuit/performance_windows.h"
#include "core/document_registry.h"
#include "schematic/cct_draw.h"
#include "schematic/editor_text_area.h"

class ProbeMode;
class ProbeTextCircuit;

class CTxtDraw : public CCTDraw, public OpenDocumentText {
 public:
  // Font and colours come from the preferences of text windows.
  CTxtDraw();

  // Readers of the file see the editor's unsaved text.
  std::string_view Text() const override { return TextArea().Text(); }
  int LineCount() override { return TextArea().GetLineCount(); }
  int LineOfOffset(int offset) const override { return TextArea().LineFromChar(std::max(offset, 0)); }
  int OffsetOfLine(int line) const override { return TextArea().LineIndex(line); }
  // The model and analysis commands' view of the text: a text circuit.
  CircuitTextArea& CircuitText() { return circuitText_; }

  // The text changed since each analysis kind's last run (transient, AC, DC).
  std::array<bool, 3> kindChanged{};
  // The plot of each analysis kind as its window last closed (title, grid
  // style); none before the first analysis.
  std::optional<std::array<PlotSettings, 3>> savedPlots;
  // The graphic objects its plots carried, for the next analysis while the
  // window lives (a text file has no place for them).
  KeptBlock savedPlotObjects;
  // The records of the 3D, performance and histogram windows its analyses
  // kept, for the next analysis while the window lives.
  PerformanceWindowLists savedChildWindows;

  // The view of the program's include file.
  static constexpr int kGlobalIncludeFlag = 0x200;
  // The view of an analysis's numeric output.
  static constexpr int kAnalysisOutputFlag = 0x04;

  void MarkChanged() override;
  // The frame shown maximized (after a Revert).
  virtual void ShowMaximized() {}
  // In probe mode the analysis window takes the clicks on the text: the part,
  // the word clicked and whether the word is the part's name. Empty while
  // probe mode is off.
  // The flags are the probe's key flags (shift 4, ctrl 8).
  std::function<void(std::string_view partName, std::string_view word, bool isPart, int flags)> probeClick;
  void OnTextAreaClick(int modifiers) override;
  // "Click on a node or a part." in probe mode, else "Text area".
  std::string CursorPrompt() const override;
  void SetDocumentPath(std::string_view path);
  bool CanRevert() const override { return true; }

  // Reads the file of the title into the editor; 0, or 15055 after
  // reporting (unreported: the failure's code).
  int ReadTextFile(bool report = true);
  // Reads the file again after another program part rewrote it: the first
  // visible line stays, the window is unmodified and its undo list empty.
  void ReloadKeepingFirstLine();
  // Writes the editor's text to the path in the file's line break and
  // encoding; 0, or 15055 after reporting (15002 unreported when the text
  // cannot be copied). A failed write leaves the old file as it was.
  int WriteTextFile(const std::string& path);
  // The break and encoding the file is written with.
  std::string_view LineBreak() const { return lineBreak_; }
  bool IsWindows1251() const { return windows1251_; }

 protected:
  int SaveToFile(const std::string& path) override;
  // Reads the file again: not modified, in the recent files, no analysis
  // kind changed, the frame maximized, no undo steps and Select mode.
  bool RevertToSaved() override;
  // Without a window there is no one to ask for a name.
  bool QuerySaveAsPath(std::string& /*path*/) override { return false; }

 private:
  EditorTextArea circuitText_{*this, true};
  std::string lineBreak_ = "\n";
  bool windows1251_ = false;
};

// Probe mode of the text circuit's analysis: clicks on the text plot through
// the probe, the parts found among the circuit's (either null: probe mode
// ended, clicks probe nothing).
void InstallTextProbe(CTxtDraw& view, ProbeMode* probe, ProbeTextCircuit* parts);
