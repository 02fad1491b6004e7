#pragma once
// The main window's six tool bars (File, Edit, Component, Windows, Options,
// Analysis) and nine component palettes: the bars' buttons from the main
// button list, tool tips and status prompts, which bars and buttons show, the
// on/off command, the palette commands, and the docking state kept in an INI
// profile beside the preferences file.

#include <QToolBar>
#include <array>
#include <string>
#include <vector>

#include "shell/qt/component_palette.h"
#include "shell/tool_bar_rules.h"

class QMainWindow;

class CMainToolBar : public QToolBar {
 public:
  static constexpr int kFirstBarId = 14900;

  CMainToolBar(int index, QWidget* parent);
  int Index() const { return index_; }
  // The bar is to be shown when it has a shown button.
  bool shownFlag = true;
  // Shows the buttons and separators the main list shows.
  void UpdateButtons();
  bool HasShownButtons() const { return hasShown_; }
  // Enabled and checked as the commands' rules say.
  void UpdateCommandStates();
  // The pictures again (the user buttons' glyphs changed).
  void RefreshIcons();

 protected:
  bool event(QEvent* event) override;

 private:
  int index_;
  std::vector<QAction*> actions_;
  bool hasShown_ = false;
};

class MainToolBars {
 public:
  explicit MainToolBars(QMainWindow& frame);

  CMainToolBar& Bar(int index) const { return *bars_[static_cast<std::size_t>(index)]; }
  // number: 1-9.
  CComponentPalette& Palette(int number) const { return *palettes_[static_cast<std::size_t>(number - 1)]; }
  // Commands 17541-17549: shows a hidden palette and hides a shown one.
  void TogglePalette(int number);
  // Enabled while the palette has components and no analysis runs.
  bool PaletteEnabled(int number) const;
  // Buttons by their shown flags; a bar shows while its flag is set and it
  // has a shown button, and its flag keeps the result.
  void UpdateToolBars();
  bool AnyVisible() const;
  // Ctrl+0: hides every bar when one shows, else shows them all again.
  void ToggleAll();
  // Command 17302: the default buttons, every bar shown, in one row.
  void RestoreDefaults();
  void DockInRow();
  // At idle: the palettes are suspended while an analysis is active (slot
  // 0) and while a demo plays (slot 1), and come back after; they are made
  // again when the component libraries changed.
  void UpdateCommandStates();
  void SuspendComponentPalettes(int slot);
  void RestoreComponentPalettes(int slot);

  // The profile beside the preferences file; empty without one.
  static std::string ProfilePath();
  // 0, or 15055 after the failure was reported.
  int SaveDockState(const std::string& path) const;
  // A missing or damaged profile, or one without the palettes' records,
  // gives the first-start layout: the bars shown, the palettes floating
  // around the document area and hidden.
  void RestoreDockState(const std::string& path);

 private:
  // Applies a readable profile; false when it holds no palette records.
  // barsPlaced tells whether the saved docking state placed the bars.
  bool RestoreSavedState(const std::string& path, bool& barsPlaced);
  void LayOutPalettesAtFirstStart();

  QMainWindow& frame_;
  std::array<CMainToolBar*, kMainBarCount> bars_{};
  std::array<CComponentPalette*, kPaletteCount> palettes_{};
  std::array<bool, CComponentPalette::kSuspensionSlots> suspended_{};
  std::vector<std::string> libraries_;
};
