#pragma once
// The main window's menu bar while an analysis window is open: the
// Component, Analysis and Design pop-ups leave the bar (found by their
// titles once and kept, never by position), the analysis pop-ups take their
// place before Help, and closing puts the same pop-ups back where they were.

#include <QPointer>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

class AnalysisMenus {
 public:
  ~AnalysisMenus();
  // kind 0 transient, 1 AC, 2 DC; probe: the probe pop-ups instead.
  void Swap(QMenuBar& bar, int kind, bool probe);
  void Restore();
  bool Swapped() const { return !bar_.isNull(); }

 private:
  struct Removed {
    QAction* action;
    QAction* before;  // the action it stood before
  };
  void Insert(QMenu* menu, QAction* before);

  QPointer<QMenuBar> bar_;
  std::vector<Removed> removed_;
  std::vector<QMenu*> inserted_;
};

// A pop-up of command items: each sends its command through the router and
// takes its enable and check state from it when the pop-up opens.
struct AnalysisMenuItem {
  const char* text;
  int command;  // 0: a separator
};
QMenu* BuildCommandMenu(const char* title, const AnalysisMenuItem* items, int count);

// The items of every analysis pop-up, in order (separators left out).
std::vector<AnalysisMenuItem> AnalysisMenuItems();
