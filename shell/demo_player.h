#pragma once
// The demo player's interpreter: it reads one step of the demo script at a
// time and turns it into input events in a ring that the window layer plays
// to its own widgets. Steps that need the windows (controls, menus, the
// schematic) go to DemoInput; the timing, the cursor's path, the buttons and
// keys, jumps, calls and the end of the demo are decided here.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/message_subjects.h"
#include "shell/demo_file.h"

// Event messages, in the values of the system the scripts were written for.
enum DemoMessage : int {
  kDemoKeyDown = 0x100,
  kDemoKeyUp = 0x101,
  kDemoSysKeyDown = 0x104,
  kDemoSysKeyUp = 0x105,
  kDemoMouseMove = 0x200,
  kDemoLeftDown = 0x201,
  kDemoLeftUp = 0x202,
  kDemoRightDown = 0x204,
  kDemoRightUp = 0x205,
  // Our own: the part being placed turns to the orientation in paramLow.
  kDemoTurnPlacedPart = 0x400,
};

struct DemoPoint {
  int x = 0;
  int y = 0;
  bool operator==(const DemoPoint&) const = default;
};

// One queued event; delay is the wait in milliseconds before it plays.
struct DemoEvent {
  WindowHandle window = nullptr;
  int message = 0;
  int paramLow = 0;   // the key, or the cursor's x
  int paramHigh = 0;  // the cursor's y
  int delay = 0;
};

// A decoded step: its op, its numbers and texts in operand order ("$1" in a
// text already replaced by the call's parameter).
struct DemoStep {
  int op = 0;
  int offset = 0;  // where the op byte lies
  std::vector<int> numbers;
  std::vector<std::string> texts;
};

class DemoPlayer;

// The operands of an op after its byte, in order: b byte, s signed and w
// unsigned 16 bits, texts of at most 100 (a), 200 (c), 500 (e), 601 (f) or
// 1000 (k) characters. Op 12 has one more s; op 44 a c text when its b is
// not 0. Empty for an op without operands; none for an unknown op.
std::optional<std::string_view> DemoOperands(int op);

// Where choosing a command through the menus begins.
struct DemoMenuStart {
  WindowHandle topPopup = nullptr;  // the menu bar's pop-up that leads to the command
  DemoPoint barStart;               // a point at the menu bar's left end
  int barBottom = 0;                // the screen y of the menu bar's lower edge
};

// What the player asks of the windows. Perform carries out a step that needs
// them, queueing its events through the player; false interrupts the demo.
class DemoInput {
 public:
  virtual ~DemoInput() = default;
  virtual bool Perform(const DemoStep& step, DemoPlayer& player) = 0;
  // The window that keys go to.
  virtual WindowHandle FocusWindow() = 0;
  // The window under a screen point.
  virtual WindowHandle WindowAt(DemoPoint point) = 0;
  // Posts a command to the main window.
  virtual void PostCommand(int command) = 0;
  // Where the command lies in the menus; none for a command in no menu.
  virtual std::optional<DemoMenuStart> MenuStart(int /*command*/) { return std::nullopt; }
  // The screen's size: the cursor moving beyond it ends the demo.
  virtual DemoPoint ScreenSize() { return {1 << 30, 1 << 30}; }
};

// The keys the player reads while it plays.
struct DemoKeys {
  bool pausePressed = false;  // P or Pause since the last look
  bool returnHeld = false;
  bool escapeHeld = false;
};

// The message of op 12, shown by command 3889.
struct DemoMessageBox {
  std::string caption;
  std::string text;
  int offsetX = 0;
  int offsetY = 0;
};

class DemoPlayer {
 public:
  static constexpr std::size_t kRingSize = 2200;
  static constexpr std::size_t kMaxCallDepth = 30;
  static constexpr int kShowMessageCommand = 3889;

  enum class End { kRunning, kFinished, kInterrupted, kDamaged, kRingFull, kNoEntry };

  DemoPlayer(DemoFile file, DemoInput& input);

  // Starts at the entry of the key; a key the file does not hold ends the
  // demo at once.
  bool Start(int key);
  // The next event to play, after the script ran as far as needed; none once
  // the demo has ended (End() tells why).
  std::optional<DemoEvent> NextEvent(const DemoKeys& keys);
  // Asks the demo to stop: queued events are dropped, the active window gets
  // Esc twice, then the demo ends.
  void Interrupt();

  End Ended() const { return end_; }
  bool IsRunning() const { return end_ == End::kRunning; }
  bool IsPaused() const { return paused_; }
  int Position() const { return position_; }
  int KeyState() const { return keyState_; }
  int CursorSpeed() const { return speed_; }
  const DemoMessageBox& Message() const { return message_; }
  std::size_t Queued() const { return ring_.size(); }

  // Building blocks of the steps.
  void QueueEvent(WindowHandle window, int message, int paramLow, int paramHigh, int delay);
  // Two moves to where the cursor is, |n| x 50 ms each (100 ms in fast-wait
  // mode for n above 2).
  void Wait(int n);
  // Glides the cursor to a screen point in steps of the cursor speed, faster
  // in the middle of the way, the last step exactly on the target.
  void MoveCursor(DemoPoint target);
  void Button(int message, int waitAfter);
  void Key(WindowHandle window, int key);
  DemoPoint Cursor() const { return cursor_; }
  void SetCursor(DemoPoint point) { cursor_ = point; }
  // Ops 8 and 68: the embedded op after the control's id runs next.
  void RunEmbeddedOp(const DemoStep& step) { position_ = step.offset + 3; }

  // Choosing a command through the menus as a user does: the cursor goes to
  // the place where the command's pop-up opened before (else the menu bar's
  // left end), presses the button and moves right until the pop-up leading
  // to the command opens, then down it, into its sub-menus, until the
  // command is highlighted, and releases the button there. A command in no
  // menu is posted to the main window.
  void ChooseThroughMenus(int command);
  // A pop-up opened; entry is where the cursor goes into it when it leads to
  // the pending command.
  void OnMenuPopup(WindowHandle menu, DemoPoint entry, bool leadsToCommand);
  // The highlighted item changed: it is the pending command, or it opens a
  // pop-up that leads to the command.
  void OnMenuSelect(bool isCommand, bool leadsToCommand);
  int PendingMenuCommand() const { return menu_.command; }

 private:
  bool RunStep();
  bool RunMenuStep();
  bool Decode(DemoStep& step);
  bool ReadByte(int& value);
  bool ReadShort(int& value, bool isSigned);
  bool ReadText(std::string& text, std::size_t limit);
  bool Execute(const DemoStep& step);
  bool JumpTo(int key);
  void Stop(End why);

  DemoFile file_;
  DemoInput& input_;
  End end_ = End::kFinished;
  int position_ = 0;
  bool stopping_ = false;
  bool closingQueued_ = false;
  bool paused_ = false;
  bool fastWait_ = false;
  bool pauseAtDialog_ = false;
  int speed_ = 8;
  int keyState_ = 0;
  bool leftDown_ = false;
  bool rightDown_ = false;
  DemoPoint cursor_;
  std::deque<DemoEvent> ring_;
  struct Call {
    std::string parameter;
    int returnTo = 0;
  };
  std::vector<Call> calls_;
  DemoMessageBox message_;
  struct MenuAnimation {
    int command = 0;
    bool alongBar = false;  // moving right: along the bar, or out of an item into its sub-menu
    bool down = false;
    bool clickDue = false;
    int barBottom = 0;
  };
  MenuAnimation menu_;
  // Where the cursor was when each pop-up opened, for the next visit.
  std::vector<std::pair<WindowHandle, DemoPoint>> menuPlaces_;
};
