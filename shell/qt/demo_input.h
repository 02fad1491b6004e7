#pragma once
// The demo player's steps on our own windows: controls found by their ids,
// tool-bar buttons, menus and their pop-ups, list and combo boxes, edits and
// property-sheet pages; the cursor glides to each before it clicks.

#include <QStringList>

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

 private:
  // The titles of the pop-ups from the menu bar down to the one holding the
  // command (a library component by its group names).
  QStringList MenuPath(int command) const;
  bool LeadsToCommand(const QMenu& menu) const;

  QStringList path_;
  const QMenu* shownPopup_ = nullptr;
  const void* highlighted_ = nullptr;
};
