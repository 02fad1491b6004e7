#include "shell/qt/demo_playback.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPolygon>
#include <QTimer>
#include <optional>

#include "analysis/analysis_kind.h"
#include "circuit/demo_playing.h"
#include "core/message_context.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "shell/command_router.h"
#include "shell/demo_documents.h"
#include "shell/demo_player.h"
#include "shell/demo_schematic.h"
#include "shell/file_document.h"
#include "shell/preferences_file.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/demo_input.h"
#include "shell/qt/main_frame.h"
#include "shell/window_list.h"

namespace {

constexpr int kFirstDemoCommand = 17820;
constexpr int kLastDemoCommand = 17838;
constexpr int kDemoMessageCommand = DemoPlayer::kShowMessageCommand;
constexpr int kExitAnalysisCommand = 17143;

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

// The player's own small arrow, for platforms where the real cursor cannot
// be moved. It lies just right of and below the point it shows, so that the
// widget at the point is never the arrow itself.
class DrawnPointer : public QWidget {
 public:
  explicit DrawnPointer(QWidget* owner) : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(12, 18);
  }
  void ShowAt(QPoint point) {
    move(point + QPoint(1, 1));
    if (!isVisible()) show();
    raise();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QPolygon arrow({QPoint(0, 0), QPoint(0, 15), QPoint(4, 11), QPoint(7, 17), QPoint(9, 16), QPoint(6, 10),
                          QPoint(11, 10)});
    painter.setPen(Qt::white);
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
  }
};

// Set while the demo's own message (op 12) is shown.
bool DemoMessageShowing = false;

// Messages of the program during a demo are shown as always, and interrupt
// the demo: it cannot know what went wrong. The demo's own message does not.
class InterruptingMessages : public MessageDialog {
 public:
  int Run(const ComposedMessage& message) override {
    if (!DemoMessageShowing) InterruptDemo();
    return inner->Run(message);
  }
  MessageDialog* inner = nullptr;
};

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
    input.Reset();
    held_ = Qt::NoButton;
    messages_.inner = &CurrentMessageDialog();
    SetMessageDialog(&messages_);
    qApp->installEventFilter(this);
    timer_.start(0);
  }
  void End() {
    timer_.stop();
    if (messages_.inner) SetMessageDialog(std::exchange(messages_.inner, nullptr));
    DemoMessageShowing = false;
    qApp->removeEventFilter(this);
    pending_.reset();
    if (pointer_) pointer_->hide();
    // A menu or dialog the demo opened closes with it.
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(window);
      if (dialog && dialog->isVisible() && dialog->isModal()) dialog->reject();
    }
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
  // Each timeout either plays the event that waited its delay or fetches the
  // next one. The timer runs again before an event is played, so that the
  // demo goes on inside a dialog the event opens.
  void PlayNext() {
    if (pending_) {
      const DemoEvent event = *std::exchange(pending_, std::nullopt);
      timer_.start(0);
      Deliver(event);
      return;
    }
    if (player) input.WatchMenus(*player);
    const DemoKeys seen = std::exchange(keys, DemoKeys{});
    pending_ = player ? player->NextEvent(seen) : std::nullopt;
    if (!pending_) {
      QTimer::singleShot(0, [] { StopDemo(true); });
      return;
    }
    timer_.start(pending_->delay);
  }

  void Deliver(const DemoEvent& event) {
    if (event.message == 0) return;  // a null event
    if (event.message == kDemoTurnPlacedPart) {
      TurnPlacedPart(event.paramLow);
      return;
    }
    if (event.message >= kDemoMouseMove) {
      DeliverMouse(event);
      return;
    }
    if (event.message == kDemoSysKeyDown && OpenMenuByMnemonic(event.paramLow)) return;
    // A key for a window that has gone since it was queued is dropped.
    QWidget* target = event.window ? input.Resolve(event.window) : QApplication::focusWidget();
    if (!target) return;
    const bool down = event.message == kDemoKeyDown || event.message == kDemoSysKeyDown;
    // Typed characters come with the parameter -1: their text is the key.
    // A typed new line is the Return key.
    const bool typed = event.paramHigh == -1;
    const bool newLine = typed && event.paramLow == '\n';
    const QString text = newLine ? QStringLiteral("\r") : (typed ? QString(QChar(event.paramLow)) : QString());
    const int key = newLine ? Qt::Key_Return : (typed ? 0 : QtKeyOf(event.paramLow));
    // The script's key-state word: 8 Ctrl, 4 Shift.
    Qt::KeyboardModifiers modifiers = event.message >= kDemoSysKeyDown ? Qt::AltModifier : Qt::NoModifier;
    if (event.paramHigh != -1 && (event.paramHigh & 0x08) != 0) modifiers |= Qt::ControlModifier;
    if (event.paramHigh != -1 && (event.paramHigh & 0x04) != 0) modifiers |= Qt::ShiftModifier;
    QKeyEvent press(down ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &press);
  }

  static void TurnPlacedPart(int orientation) {
    CMDIFrame* frame = MainFrame()->ActiveFrame();
    if (!frame || !frame->View() || !DemoCircuits().schematicOf) return;
    if (auto schematic = DemoCircuits().schematicOf(*frame->View())) schematic->TurnPlacedPart(orientation);
  }

  // Alt with a letter opens the menu-bar pop-up that the letter marks.
  static bool OpenMenuByMnemonic(int key) {
    if (key == kAltKey) return false;
    QMenuBar* bar = MainFrame()->menuBar();
    const QString mark = QStringLiteral("&") + QChar(key).toLower();
    for (QAction* action : bar->actions()) {
      if (!action->menu() || !action->text().toLower().contains(mark)) continue;
      bar->setActiveAction(action);
      return true;
    }
    return false;
  }

  void DeliverMouse(const DemoEvent& event) {
    const QPoint global(event.paramLow, event.paramHigh);
    QCursor::setPos(global);
    if (QCursor::pos() != global) {
      // Owned by the main window, so that it goes before the application.
      if (!pointer_) pointer_ = new DrawnPointer(MainFrame());
      pointer_->ShowAt(global);
    }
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
      // Moves carry the buttons held, so that drags and menus see them.
      if (row.type == QEvent::MouseButtonPress) held_ |= row.button;
      if (row.type == QEvent::MouseButtonRelease) held_ &= ~row.button;
      QMouseEvent mouse(row.type, target->mapFromGlobal(QPointF(global)), QPointF(global), row.button, held_,
                        Qt::NoModifier);
      QApplication::sendEvent(target, &mouse);
    }
  }

  static constexpr int kAltKey = 0x12;
  QTimer timer_;
  std::optional<DemoEvent> pending_;
  Qt::MouseButtons held_ = Qt::NoButton;
  QPointer<DrawnPointer> pointer_;
  InterruptingMessages messages_;
};

DemoPlayback& Playback() {
  static DemoPlayback playback;
  return playback;
}

bool DemoFileHolds(int key) {
  DemoFile file;
  return ReadDemoFile(DemoFilePath(), file) == 0 && file.StartIndexOf(key) >= 0;
}

// The user's preferences, untitled-name counters and documents go aside for
// a demo; false when a document could not be set aside (reported), with
// everything as it was.
bool SetUserStateAside(DemoPlayback& playback) {
  SavePreferences();
  ResetPreferences(false);
  DemoPlaying = true;
  ResetUntitledCounters(1);
  if (playback.documents.SetAside() == 0) return true;
  DemoPlaying = false;
  ResetUntitledCounters(0);
  LoadPreferences();
  return false;
}

// Ends the playback and closes what the demo opened; the user's state stays
// aside.
void EndPlayback(DemoPlayback& playback) {
  playback.End();
  playback.player.reset();
  // The demo's analysis ends first: the analysed window would not close.
  if (CurrentAnalysisKind != kNoAnalysis) Commands().Dispatch(kExitAnalysisCommand, CommandSource::kDemo);
  // What the demo opened goes without questions.
  for (DocumentView* view : WindowList::Get().Views()) {
    if (view->Type() != kCircuitView && view->Type() != kTextView && view->Type() != kLibraryView) continue;
    if (FileDocument* document = view->Document()) document->SetModified(false);
    view->CloseFrame();
  }
}

}  // namespace

std::string& DemoFilePath() {
  static std::string path;
  if (path.empty()) path = ProgramFolderPath("demo.qv7");
  return path;
}

bool StartDemo(int key) {
  DemoPlayback& playback = Playback();
  // A demo that a running one starts finds the user's state already aside:
  // setting it aside again would save the demo's preferences over the
  // user's and lose the records of the user's documents.
  if (DemoPlaying) {
    EndPlayback(playback);
  } else if (!SetUserStateAside(playback)) {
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
  const bool damaged = playback.player && playback.player->Ended() == DemoPlayer::End::kDamaged;
  EndPlayback(playback);
  DemoPlaying = false;
  if (damaged) ReportMessage("E", 15007, DemoFilePath());
  if (!restore) return;
  ResetUntitledCounters(0);
  LoadPreferences();
  playback.documents.Restore();
  // The documents carry their own names again; so do their windows.
  for (CMDIFrame* frame : MainFrame()->Frames()) frame->UpdateTitle();
  MainFrame()->SetMainTitleText();
}

void InterruptDemo() {
  if (Playback().player) Playback().player->Interrupt();
}

void ShowDemoMessage() {
  if (!Playback().player) return;
  const DemoMessageBox& box = Playback().player->Message();
  DemoMessageShowing = true;
  ReportMessage("ASBOF", 15, box.caption, box.offsetX, box.offsetY, box.text);
  DemoMessageShowing = false;
}

void RegisterDemoCommands(CMainFrame&) {
  CommandTable& table = Commands().Main();
  table.Register(kFirstDemoCommand, kLastDemoCommand, DemoFileHolds, [](int id) { StartDemo(id); });
  table.Register(kDemoMessageCommand, AlwaysEnabled, [](int) { ShowDemoMessage(); });
}
