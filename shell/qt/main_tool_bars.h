#pragma once
// The main window's six tool bars (File, Edit, Component, Windows, Options,
// Analysis): their buttons from the main button list, tool tips and status
// prompts, which bars and buttons show, the on/off command, and the docking
// state kept in an INI profile beside the preferences file.

#include <QToolBar>
#include <array>
#include <string>
#include <vector>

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
  // Buttons by their shown flags; a bar shows while its flag is set and it
  // has a shown button, and its flag keeps the result.
  void UpdateToolBars();
  bool AnyVisible() const;
  // Ctrl+0: hides every bar when one shows, else shows them all again.
  void ToggleAll();
  // Command 17302: the default buttons, every bar shown, in one row.
  void RestoreDefaults();
  void DockInRow();
  void UpdateCommandStates();

  // The profile beside the preferences file; empty without one.
  static std::string ProfilePath();
  // 0, or 15055 after the failure was reported.
  int SaveDockState(const std::string& path) const;
  // A missing or damaged profile leaves the first-start layout.
  void RestoreDockState(const std::string& path);

 private:
  QMainWindow& frame_;
  std::array<CMainToolBar*, kMainBarCount> bars_{};
};
