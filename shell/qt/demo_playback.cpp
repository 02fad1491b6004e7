#include "shell/qt/demo_playback.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <optional>

#include "circuit/demo_playing.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "platform/window_handle.h"
#include "shell/command_router.h"
#include "shell/demo_documents.h"
#include "shell/demo_player.h"
#include "shell/file_document.h"
#include "shell/preferences_file.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/main_frame.h"
#include "shell/window_list.h"

namespace {

constexpr int kFirstDemoCommand = 17820;
constexpr int kLastDemoCommand = 17838;
constexpr int kDemoMessageCommand = DemoPlayer::kShowMessageCommand;

// Virtual keys of the scripts and their Qt keys.
struct KeyRow {
  int virtualKey;
  int qtKey;
};
constexpr KeyRow kKeys[] = {
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},   {0x0d, Qt::Key_Return}, {0x10, Qt::Key_Shift},
    {0x11, Qt::Key_Control},   {0x12, Qt::Key_Alt},   {0x1b, Qt::Key_Escape}, {0x20, Qt::Key_Space},
    {0x25, Qt::Key_Left},      {0x26, Qt::Key_Up},    {0x27, Qt::Key_Right},  {0x28, Qt::Key_Down},
    {0x2e, Qt::Key_Delete},    {0x70, Qt::Key_F1},    {0x71, Qt::Key_F2},     {0x72, Qt::Key_F3},
};

int QtKeyOf(int virtualKey) {
  for (const KeyRow& row : kKeys)
    if (row.virtualKey == virtualKey) return row.qtKey;
  return virtualKey;  // letters and digits are their own codes
}

// The window a step works in: the dialog on top, else the active window.
QWidget* ActiveWindow() {
  if (CurrentDialog) return CurrentDialog;
  return QApplication::activeWindow() ? QApplication::activeWindow() : MainFrame();
}

DemoPoint ScreenCentre(const QWidget& widget) {
  const QPoint centre = widget.mapToGlobal(widget.rect().center());
  return {centre.x(), centre.y()};
}

class QtDemoInput : public DemoInput {
 public:
  bool Perform(const DemoStep& step, DemoPlayer& player) override;
  WindowHandle FocusWindow() override {
    QWidget* focus = QApplication::focusWidget();
    return HandleOf(focus ? focus : ActiveWindow());
  }
  WindowHandle WindowAt(DemoPoint point) override { return HandleOf(QApplication::widgetAt(point.x, point.y)); }
  void PostCommand(int command) override {
    QTimer::singleShot(0, [command] { Commands().Dispatch(command, CommandSource::kDemo); });
  }

 private:
  static bool ClickControl(DemoPlayer& player, int id, bool click);
  static bool ActivateDocument();
  static bool MoveInView(DemoPlayer& player, int x, int y, int wait);
};

bool QtDemoInput::ClickControl(DemoPlayer& player, int id, bool click) {
  QWidget* control = FindControl(ActiveWindow(), id);
  if (!control || !control->isVisible()) return false;
  player.MoveCursor(ScreenCentre(*control));
  if (!click) return true;
  player.Wait(5);
  player.Button(kDemoLeftDown, 0);
  player.Button(kDemoLeftUp, 0);
  return true;
}

bool QtDemoInput::ActivateDocument() {
  for (CMDIFrame* frame : MainFrame()->Frames()) {
    const int type = frame->View() ? frame->View()->Type() : 0;
    if (type != kCircuitView && type != kTextView) continue;
    MainFrame()->Client()->setActiveSubWindow(frame);
    return true;
  }
  return false;
}

// The client point (8x + 4, 8y + 4) of the active view.
bool QtDemoInput::MoveInView(DemoPlayer& player, int x, int y, int wait) {
  CMDIFrame* frame = MainFrame()->ActiveFrame();
  if (!frame || !frame->widget()) return false;
  const QPoint at = frame->widget()->mapToGlobal(QPoint(8 * x + 4, 8 * y + 4));
  player.MoveCursor({at.x(), at.y()});
  player.Wait(wait);
  return true;
}

bool QtDemoInput::Perform(const DemoStep& step, DemoPlayer& player) {
  const std::vector<int>& n = step.numbers;
  switch (step.op) {
    case 5: return ActivateDocument();
    case 10:
    case 11: {
      const auto* button = FindControlAs<QAbstractButton>(ActiveWindow(), n[0]);
      if (!button) return false;
      const bool wanted = step.op == 10 ? true : n[1] != 0;
      return button->isChecked() == wanted || ClickControl(player, n[0], true);
    }
    case 18: return MoveInView(player, n[0], n[1], n[2]);
    case 25: {
      const QWidget* window = ActiveWindow();
      const QPoint at = window->mapToGlobal(QPoint(window->width() * n[0] / 100, window->height() * n[1] / 100));
      player.MoveCursor({at.x(), at.y()});
      player.Wait(n[2]);
      return true;
    }
    case 27:
    case 36:
    case 56: PostCommand(n[0]); return true;
    case 28:
    case 67: return ClickControl(player, n[0], true);
    case 42: return ClickControl(player, n[0], false);
    case 34:
      for (const char c : step.texts[0]) player.QueueEvent(FocusWindow(), kDemoKeyDown, static_cast<unsigned char>(c), -1, 0);
      return true;
    case 33:
      if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) edit->clear();
      if (auto* edit = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget())) edit->clear();
      return true;
    case 39:
      if (QMdiSubWindow* frame = MainFrame()->Client()->activeSubWindow()) frame->close();
      return true;
    case 52: {
      auto* combo = FindControlAs<QComboBox>(ActiveWindow(), n[0]);
      const int index = combo ? combo->findText(QString::fromStdString(step.texts[0])) : -1;
      if (index < 0) return false;
      combo->setCurrentIndex(index);
      return true;
    }
    case 66: return true;
    default: return false;  // a window this program does not have
  }
}

// Plays the player's events to our widgets, each after its delay.
class DemoPlayback : public QObject {
 public:
  DemoPlayback() {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { PlayNext(); });
  }

  DemoDocuments documents;
  std::optional<DemoPlayer> player;
  QtDemoInput input;
  DemoKeys keys;

  void Begin() {
    qApp->installEventFilter(this);
    timer_.start(0);
  }
  void End() {
    timer_.stop();
    qApp->removeEventFilter(this);
    pending_.reset();
  }

 protected:
  // Real input is not the demo's: only Esc, P, Pause and Return get through,
  // to the player.
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool input = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::MouseButtonPress ||
                       type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::MouseMove || type == QEvent::Wheel;
    if (!input || !event->spontaneous()) return false;
    if (type == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      keys.escapeHeld = keys.escapeHeld || key == Qt::Key_Escape;
      keys.pausePressed = keys.pausePressed || key == Qt::Key_P || key == Qt::Key_Pause;
      keys.returnHeld = keys.returnHeld || key == Qt::Key_Return;
    }
    return true;
  }

 private:
  void PlayNext() {
    if (pending_) Deliver(*pending_);
    const DemoKeys seen = std::exchange(keys, DemoKeys{});
    pending_ = player ? player->NextEvent(seen) : std::nullopt;
    if (!pending_) {
      QTimer::singleShot(0, [] { StopDemo(true); });
      return;
    }
    timer_.start(pending_->delay);
  }

  static void Deliver(const DemoEvent& event) {
    if (event.message >= kDemoMouseMove) {
      DeliverMouse(event);
      return;
    }
    QWidget* target = WidgetOf(event.window);
    if (!target) target = QApplication::focusWidget();
    if (!target) return;
    const bool down = event.message == kDemoKeyDown || event.message == kDemoSysKeyDown;
    // Typed characters come with the parameter -1: their text is the key.
    const QString text = event.paramHigh == -1 ? QString(QChar(event.paramLow)) : QString();
    const int key = event.paramHigh == -1 ? 0 : QtKeyOf(event.paramLow);
    const Qt::KeyboardModifiers modifiers = event.message >= kDemoSysKeyDown ? Qt::AltModifier : Qt::NoModifier;
    QKeyEvent press(down ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &press);
  }

  static void DeliverMouse(const DemoEvent& event) {
    const QPoint global(event.paramLow, event.paramHigh);
    QCursor::setPos(global);
    QWidget* target = QApplication::widgetAt(global);
    if (!target) return;
    static constexpr struct {
      int message;
      QEvent::Type type;
      Qt::MouseButton button;
    } kButtons[] = {
        {kDemoMouseMove, QEvent::MouseMove, Qt::NoButton},
        {kDemoLeftDown, QEvent::MouseButtonPress, Qt::LeftButton},
        {kDemoLeftUp, QEvent::MouseButtonRelease, Qt::LeftButton},
        {kDemoRightDown, QEvent::MouseButtonPress, Qt::RightButton},
        {kDemoRightUp, QEvent::MouseButtonRelease, Qt::RightButton},
    };
    for (const auto& row : kButtons) {
      if (row.message != event.message) continue;
      const Qt::MouseButtons held = row.type == QEvent::MouseButtonPress ? Qt::MouseButtons(row.button) : Qt::NoButton;
      QMouseEvent mouse(row.type, target->mapFromGlobal(QPointF(global)), QPointF(global), row.button, held,
                        Qt::NoModifier);
      QApplication::sendEvent(target, &mouse);
    }
  }

  QTimer timer_;
  std::optional<DemoEvent> pending_;
};

DemoPlayback& Playback() {
  static DemoPlayback playback;
  return playback;
}

bool DemoFileHolds(int key) {
  DemoFile file;
  return ReadDemoFile(DemoFilePath(), file) == 0 && file.StartIndexOf(key) >= 0;
}

}  // namespace

std::string& DemoFilePath() {
  static std::string path;
  if (path.empty()) path = ProgramFolderPath("demo.qv7");
  return path;
}

bool StartDemo(int key) {
  DemoPlayback& playback = Playback();
  if (DemoPlaying) StopDemo(false);
  SavePreferences();
  ResetPreferences(false);
  DemoPlaying = true;
  ResetUntitledCounters(1);
  if (playback.documents.SetAside() != 0) {
    DemoPlaying = false;
    LoadPreferences();
    return false;
  }
  DemoFile file;
  if (const int code = ReadDemoFile(DemoFilePath(), file); code != 0) {
    ReportMessage("E", code, DemoFilePath());
    StopDemo(true);
    return false;
  }
  playback.player.emplace(std::move(file), playback.input);
  if (!playback.player->Start(key)) {
    StopDemo(true);
    return false;
  }
  MainFrame()->showMaximized();
  playback.Begin();
  return true;
}

void StopDemo(bool restore) {
  DemoPlayback& playback = Playback();
  if (!DemoPlaying) return;
  playback.End();
  const bool damaged = playback.player && playback.player->Ended() == DemoPlayer::End::kDamaged;
  playback.player.reset();
  // What the demo opened goes without questions.
  for (DocumentView* view : WindowList::Get().Views()) {
    if (view->Type() != kCircuitView && view->Type() != kTextView && view->Type() != kLibraryView) continue;
    if (FileDocument* document = view->Document()) document->SetModified(false);
    view->CloseFrame();
  }
  DemoPlaying = false;
  if (damaged) ReportMessage("E", 15007, DemoFilePath());
  if (!restore) return;
  LoadPreferences();
  playback.documents.Restore();
}

void InterruptDemo() {
  if (Playback().player) Playback().player->Interrupt();
}

void ShowDemoMessage() {
  if (!Playback().player) return;
  const DemoMessageBox& box = Playback().player->Message();
  ReportMessage("ASBOF", 15, box.caption, box.offsetX, box.offsetY, box.text);
}

void RegisterDemoCommands(CMainFrame&) {
  CommandTable& table = Commands().Main();
  table.Register(kFirstDemoCommand, kLastDemoCommand, DemoFileHolds, [](int id) { StartDemo(id); });
  table.Register(kDemoMessageCommand, AlwaysEnabled, [](int) { ShowDemoMessage(); });
}
