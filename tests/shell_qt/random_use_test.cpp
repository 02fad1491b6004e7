// Random commands and keys on the stand-in views, as a user might press them;
// run under the sanitizers this catches use after close, dangling view
// commands and the like.
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <vector>

#include "core/random_numbers.h"
#include "shell/main_menu.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

struct KeyPress {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

const KeyPress kKeys[] = {
    {Qt::Key_Escape, {}},          {Qt::Key_Space, {}},           {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_S, Qt::ControlModifier}, {Qt::Key_Delete, {}},
    {Qt::Key_F2, {}},              {Qt::Key_F4, Qt::ShiftModifier}, {Qt::Key_F5, Qt::ShiftModifier},
    {Qt::Key_1, Qt::AltModifier},  {Qt::Key_N, Qt::ControlModifier}, {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier},
    {Qt::Key_A, {}},               {Qt::Key_Tab, Qt::ControlModifier},
};

// Every command of the menus and the dynamic entries, less Exit: closing the
// program ends the sequence of a user, not the test.
std::vector<int> MenuCommands() {
  std::vector<int> commands;
  for (const MenuPopup& popup : MainMenu()) {
    for (const MenuItem& item : popup.items) {
      if (item.command != 0) commands.push_back(item.command);
    }
  }
  for (int i = 0; i < 3; ++i) commands.insert(commands.end(), {kFirstWindowCommand + i, kFirstRecentFileCommand + i});
  for (const int mode : {kModeSelect, kModeComponent, kModeLine, kModeGraphicsPopup, kModePolygon, kToggleSelectMode}) {
    commands.push_back(mode);
  }
  return commands;
}

int Pick(int count) { return RandomNumber() % count; }

}  // namespace

using RandomUseTest = MainWindowFixture;

TEST_F(RandomUseTest, TwoHundredSequencesOfCommandsAndKeysRunClean) {
  Start(Example("divider.cir") + " " + Example("rc_step.ckt"));
  Prefs().quitWarning = 1;  // a stray close is answered with OK, not Yes
  SeedRandomNumbers(29);
  const std::vector<int> commands = MenuCommands();
  // A dialog that a command opens is closed again, as a user presses Escape.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) QMetaObject::invokeMethod(modal, "reject");
  });
  closer.start(5);
  for (int sequence = 0; sequence < 200; ++sequence) {
    if (Frame().Frames().empty()) CreateDocument(sequence % 2 ? kFileTypeCircuit : kFileTypeText, "");
    if (sequence % 7 == 0) OpenFileOfType(Example("divider.cir"), kFileTypeCircuit);
    for (int step = 0; step < 10; ++step) {
      if (FramedView* view = Frame().ActiveView(); view != nullptr && Pick(4) == 0) {
        view->AddUndoStep(1, "Step");
        if (FileDocument* document = view->Document()) document->SetModified(Pick(2) == 0);
      }
      if (Pick(2) == 0) {
        const KeyPress& key = kKeys[Pick(static_cast<int>(std::size(kKeys)))];
        QTest::keyClick(Frame().windowHandle(), key.key, key.modifiers);
      } else {
        Commands().Dispatch(commands[static_cast<std::size_t>(Pick(static_cast<int>(commands.size())))]);
      }
      Frame().UpdateMenus();
      QApplication::processEvents();
    }
  }
  EXPECT_TRUE(Frame().isVisible());
}
