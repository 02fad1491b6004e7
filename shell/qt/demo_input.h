#pragma once
// The demo player's steps on our own windows: controls found by their ids,
// tool-bar buttons, menus and their pop-ups, list and combo boxes, edits and
// property-sheet pages; the cursor glides to each before it clicks.

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "shell/demo_player.h"

class QMenu;

class QtDemoInput : public DemoInput {
 public:
  bool Perform(const DemoStep& step, DemoPlayer& player) override;
  WindowHandle FocusWindow() override;
  WindowHandle WindowAt(DemoPoint point) override;
  void PostCommand(int command) override;
  std::optional<DemoMenuStart> MenuStart(int command) override;
  DemoPoint ScreenSize() override;

  // After every played event: a pop-up that opened and the item highlighted
  // in the open pop-up go to the player's menu animation.
  void WatchMenus(DemoPlayer& player);
  void Reset();

  // The handles given to the player are places in a table of guarded
  // pointers: an event queued for a window that has gone since (a message
  // box closed by the first of two Esc presses) finds null here instead of
  // freed memory. A window keeps its handle while it lives.
  WindowHandle Track(QWidget* widget);
  QWidget* Resolve(WindowHandle handle) const;

 private:
  // The titles of the pop-ups from the menu bar down to the one holding the
  // command (a library component by its group names).
  QStringList MenuPath(int command) const;
  bool LeadsToCommand(const QMenu& menu) const;

  std::vector<QPointer<QWidget>> windows_;
  QStringList path_;
  const QMenu* shownPopup_ = nullptr;
  const void* highlighted_ = nullptr;
};
