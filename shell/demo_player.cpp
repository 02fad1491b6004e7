/*
 * Turns the script bytes into input events, one step at a time and on demand. NextEvent drives it:
 * while ring_ is empty it calls RunStep, which first continues a menu animation, then the closing
 * sequence of an interrupted demo, and otherwise decodes and executes one script step. A step
 * queues events, moves position_ or changes a setting. Since no step runs before the ring is
 * drained, OnMenuPopup and OnMenuSelect can report what the played events caused before the
 * animation goes on. Start has to find an entry first; from then on end_ decides whether anything
 * still runs.
 */
#include "shell/demo_player.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int kEscapeKey = 0x1b;
constexpr int kMoveDelay = 20;  // ms a step of the cursor's glide
constexpr int kCallOp = 44;
constexpr int kMessageOp = 12;
constexpr int kMaxStepsWithoutEvent = 100000;
// The menu animation's steps: along the bar, below it, and down a pop-up.
constexpr int kBarStep = 16, kBarDelay = 25;
constexpr int kBelowBarStep = 8, kBelowBarDelay = 50;
constexpr int kDownStep = 6, kDownDelay = 25;

struct OpLayout {
  int op;
  std::string_view operands;
};
// Decode moves position_ by these letters alone, so a wrong row misreads the steps after it.
// Execute indexes numbers and texts without a check and relies on the row to supply them, so a
// case and its row have to change together.
constexpr OpLayout kOps[] = {
    {4, "s"},     {5, ""},     {6, ""},       {8, "wba"},   {9, "ssss"},  {10, "w"},   {11, "wb"},
    {12, "bcks"}, {13, "sss"}, {15, "s"},     {17, "f"},    {18, "sss"},  {21, "bbbb"}, {22, "s"},
    {24, "s"},    {25, "sss"}, {27, "w"},     {28, "w"},    {29, "s"},    {30, "s"},   {31, "s"},
    {32, "s"},    {33, ""},    {34, "e"},     {35, "bb"},   {36, "w"},    {37, "sss"}, {38, "bbb"},
    {39, ""},     {40, "b"},   {41, "bs"},    {42, "w"},    {43, "we"},   {44, "sb"},  {45, ""},
    {46, "f"},    {47, "w"},   {48, ""},      {49, ""},     {50, ""},     {51, ""},    {52, "wa"},
    {55, "w"},    {56, "w"},   {57, ""},      {58, ""},     {59, "we"},   {60, "es"},  {61, "es"},
    {62, "ww"},   {63, ""},    {65, "we"},    {66, ""},     {67, "w"},    {68, "wba"}, {69, "wss"},
    {70, "wc"},   {71, ""},    {72, ""},      {100, ""},
};

const OpLayout* LayoutOf(int op) {
  for (const OpLayout& layout : kOps)
    if (layout.op == op) return &layout;
  return nullptr;
}

std::size_t TextLimit(char code) {
  switch (code) {
    case 'a': return 100;
    case 'c': return 200;
    case 'e': return 500;
    case 'f': return 601;
    default: return 1000;
  }
}

// Ops 12 and 41: the low seven bits 1 or 78 hold, bit 0x80 inverts.
bool ConditionHolds(int condition) {
  // 1 and 78 give true, 0x81 gives false because the bit inverts it, 2 gives false and 0x82 true.
  const int low = condition & 0x7f;
  return (low == 1 || low == 78) != ((condition & 0x80) != 0);
}

}  // namespace

std::optional<std::string_view> DemoOperands(int op) {
  const OpLayout* layout = LayoutOf(op);
  return layout ? std::optional<std::string_view>(layout->operands) : std::nullopt;
}

DemoPlayer::DemoPlayer(DemoFile file, DemoInput& input) : file_(std::move(file)), input_(input) {}

bool DemoPlayer::Start(int key) {
  ring_.clear();
  calls_.clear();
  stopping_ = closingQueued_ = paused_ = false;
  menu_ = {};
  menuPlaces_.clear();
  position_ = file_.StartIndexOf(key);
  end_ = position_ < 0 ? End::kNoEntry : End::kRunning;
  return IsRunning();
}

void DemoPlayer::Stop(End why) {
  if (end_ == End::kRunning) end_ = why;
  ring_.clear();
}

void DemoPlayer::Interrupt() {
  if (!IsRunning() || stopping_) return;
  stopping_ = true;
  // RunStep looks at the menu animation before stopping_, so a leftover one would hold back the
  // closing keys.
  menu_ = {};
  ring_.clear();
}

void DemoPlayer::QueueEvent(WindowHandle window, int message, int paramLow, int paramHigh, int delay) {
  if (!IsRunning()) return;
  if (ring_.size() >= kRingSize) {
    Stop(End::kRingFull);
    return;
  }
  ring_.push_back({window, message, paramLow, paramHigh, delay});
}

void DemoPlayer::Wait(int n) {
  // Wait(10) queues two moves of 500 ms, or of 100 ms in fast-wait mode. A negative n is not
  // shortened: Wait(-10) keeps 500 ms.
  const int delay = fastWait_ && n > 2 ? 100 : std::abs(n) * 100 / 2;
  for (int i = 0; i < 2; ++i) QueueEvent(input_.WindowAt(cursor_), kDemoMouseMove, cursor_.x, cursor_.y, delay);
}

void DemoPlayer::MoveCursor(DemoPoint target) {
  const DemoPoint from = cursor_;
  const int dx = target.x - from.x;
  const int dy = target.y - from.y;
  const int length = std::max(std::abs(dx), std::abs(dy));
  // A speed of 0 would leave the loop below without an end, so it advances as if the speed were 1,
  // with no delay on its events.
  const int speed = std::max(speed_, 1);
  for (int done = 0; done < length;) {
    // Twice as fast from 20 % to 40 % and 60 % to 80 % of the way, four times
    // in the middle fifth.
    const int percent = done * 100 / length;
    // With speed 8 and 100 pixels to go, done runs 8, 16, 24, 40, 72, 88, 96, 100: eight moves of
    // 20 ms.
    const int factor = percent >= 40 && percent < 60 ? 4 : (percent >= 20 && percent < 80 ? 2 : 1);
    done = std::min(length, done + speed * factor);
    cursor_ = {from.x + dx * done / length, from.y + dy * done / length};
    QueueEvent(input_.WindowAt(cursor_), kDemoMouseMove, cursor_.x, cursor_.y, speed_ > 0 ? kMoveDelay : 0);
  }
  cursor_ = target;
}

void DemoPlayer::Button(int message, int waitAfter) {
  leftDown_ = message == kDemoLeftDown ? true : (message == kDemoLeftUp ? false : leftDown_);
  rightDown_ = message == kDemoRightDown ? true : (message == kDemoRightUp ? false : rightDown_);
  QueueEvent(input_.WindowAt(cursor_), message, cursor_.x, cursor_.y, 0);
  Wait(waitAfter);
}

void DemoPlayer::Key(WindowHandle window, int key) {
  // Key events carry the bits set by ops 48 to 51 in paramHigh, where mouse events carry the
  // cursor's y.
  QueueEvent(window, kDemoKeyDown, key, keyState_, 0);
  QueueEvent(window, kDemoKeyUp, key, keyState_, 0);
}

std::optional<DemoEvent> DemoPlayer::NextEvent(const DemoKeys& keys) {
  // A script that goes on without queueing anything (a jump to itself) would
  // never give the windows back, so it counts as damaged.
  for (int steps = 0; IsRunning() && ring_.empty(); ++steps) {
    if (steps == kMaxStepsWithoutEvent) {
      Stop(End::kDamaged);
      break;
    }
    if (!RunStep()) break;
  }
  if (!IsRunning() || ring_.empty()) return std::nullopt;
  if (keys.escapeHeld && !stopping_) {
    // A held button is released first, so no drag is left half done.
    DemoEvent release = ring_.front();
    const bool left = leftDown_;
    const bool right = rightDown_;
    leftDown_ = rightDown_ = false;
    // This empties the ring, so the front event, whose window the release goes to, had to be
    // copied first.
    Interrupt();
    // stopping_ is set now, so this call runs the closing sequence and returns its first event;
    // the empty keys keep it from coming back here.
    if (!left && !right) return NextEvent({});
    release.message = left ? kDemoLeftUp : kDemoRightUp;
    release.paramLow = cursor_.x;
    release.paramHigh = cursor_.y;
    release.delay = 0;
    return release;
  }
  if (keys.pausePressed) paused_ = !paused_;
  if (keys.returnHeld) paused_ = false;
  if (paused_) {
    // The front event is handed out as a copy and stays queued, so the demo resumes with it after
    // the pause.
    DemoEvent waiting = ring_.front();
    waiting.delay = 1000;
    return waiting;
  }
  DemoEvent event = ring_.front();
  ring_.pop_front();
  const DemoPoint screen = input_.ScreenSize();
  // The menu animation moves only right and down, so these two edges are enough to end a search
  // that finds nothing.
  if (event.message == kDemoMouseMove && (event.paramLow > screen.x || event.paramHigh > screen.y)) {
    // The cursor left the screen (a menu item never came): nothing plays.
    Interrupt();
    return DemoEvent{};
  }
  return event;
}

void DemoPlayer::ChooseThroughMenus(int command) {
  const std::optional<DemoMenuStart> start = input_.MenuStart(command);
  if (!start) {
    input_.PostCommand(command);
    return;
  }
  DemoPoint target = start->barStart;
  for (const auto& [menu, place] : menuPlaces_)
    if (menu == start->topPopup) target = place;
  MoveCursor(target);
  menu_ = {command, true, false, false, start->barBottom};
  Button(kDemoLeftDown, 0);
}

void DemoPlayer::OnMenuPopup(WindowHandle menu, DemoPoint entry, bool leadsToCommand) {
  if (menu_.command == 0) return;
  const auto known = std::find_if(menuPlaces_.begin(), menuPlaces_.end(), [menu](const auto& row) { return row.first == menu; });
  // Recorded before MoveCursor changes cursor_, as the point wanted is the one that opened the
  // pop-up. A later opening does not replace it.
  if (known == menuPlaces_.end()) menuPlaces_.emplace_back(menu, cursor_);
  if (!leadsToCommand) return;
  menu_.alongBar = false;
  menu_.down = true;
  MoveCursor(entry);
}

void DemoPlayer::OnMenuSelect(bool isCommand, bool leadsToCommand) {
  if (menu_.command == 0) return;
  if (isCommand) {
    // Clearing the command makes later menu callbacks return at once, which leaves just the click
    // for RunMenuStep.
    menu_ = {0, false, false, true, 0};
  } else if (leadsToCommand && menu_.down) {
    menu_.down = false;
    menu_.alongBar = true;
  }
}

// One step of the menu animation; false when none is going on.
bool DemoPlayer::RunMenuStep() {
  if (menu_.alongBar) {
    // On the bar the cursor makes 16 pixels every 25 ms; below it, 8 every 50 ms, a quarter of the
    // speed.
    const bool below = cursor_.y > menu_.barBottom;
    cursor_.x += below ? kBelowBarStep : kBarStep;
    QueueEvent(input_.WindowAt(cursor_), kDemoMouseMove, cursor_.x, cursor_.y, below ? kBelowBarDelay : kBarDelay);
    return true;
  }
  if (menu_.down) {
    cursor_.y += kDownStep;
    QueueEvent(input_.WindowAt(cursor_), kDemoMouseMove, cursor_.x, cursor_.y, kDownDelay);
    return true;
  }
  if (menu_.clickDue) {
    menu_.clickDue = false;
    Wait(10);
    Button(kDemoLeftUp, 10);
    return true;
  }
  return false;
}

bool DemoPlayer::RunStep() {
  if (RunMenuStep()) return true;
  if (stopping_) {
    // A second pass comes only after the ring has drained, so both Esc presses were handed out
    // before the demo ends.
    if (closingQueued_) {
      Stop(End::kInterrupted);
      return false;
    }
    closingQueued_ = true;
    const WindowHandle active = input_.FocusWindow();
    for (int i = 0; i < 2; ++i) {
      Key(active, kEscapeKey);
      Wait(1);
    }
    return true;
  }
  DemoStep step;
  if (!Decode(step)) {
    Stop(End::kDamaged);
    return false;
  }
  if (Execute(step)) return true;
  // Interrupt leaves end_ at kRunning, so the loop in NextEvent goes on and the next RunStep
  // queues the closing keys. A script cut short stops above without them.
  Interrupt();
  return IsRunning();
}

bool DemoPlayer::ReadByte(int& value) {
  if (position_ < 0 || position_ >= static_cast<int>(file_.script.size())) return false;
  value = file_.script[static_cast<std::size_t>(position_++)];
  return true;
}

bool DemoPlayer::ReadShort(int& value, bool isSigned) {
  int low = 0, high = 0;
  if (!ReadByte(low) || !ReadByte(high)) return false;
  // Low byte first: 0x38 0xff reads as 65336, or as -200 when signed.
  value = low | high << 8;
  if (isSigned && value >= 0x8000) value -= 0x10000;
  return true;
}

bool DemoPlayer::ReadText(std::string& text, std::size_t limit) {
  text.clear();
  for (int c = 0; ReadByte(c);) {
    if (c == 0) {
      // Only a text that is exactly "$1" is replaced, by the innermost call's parameter. Op 44
      // reads its own parameter before the new call is pushed, so "$1" there passes the caller's
      // parameter on.
      if (!calls_.empty() && text == "$1") text = calls_.back().parameter;
      return true;
    }
    // Characters past the limit are dropped but still read, so position_ ends behind the zero
    // byte, where the next operand starts.
    if (text.size() < limit) text += static_cast<char>(c);
  }
  return false;  // the text runs past the script's end
}

bool DemoPlayer::Decode(DemoStep& step) {
  // RunEmbeddedOp counts from here: with op 8 at 10, its 16-bit id lies at 11 and 12 and the
  // embedded op at 13.
  step.offset = position_;
  if (!ReadByte(step.op)) return false;
  const OpLayout* layout = LayoutOf(step.op);
  if (!layout) return true;  // Execute interrupts
  for (const char code : layout->operands) {
    int number = 0;
    std::string text;
    const bool read = code == 'b' ? ReadByte(number)
                      : code == 's' || code == 'w' ? ReadShort(number, code == 's')
                                                   : ReadText(text, TextLimit(code));
    if (!read) return false;
    if (code == 'b' || code == 's' || code == 'w')
      step.numbers.push_back(number);
    else
      step.texts.push_back(std::move(text));
  }
  if (step.op == kMessageOp) {
    int last = 0;
    if (!ReadShort(last, true)) return false;
    step.numbers.push_back(last);
  }
  if (step.op == kCallOp && step.numbers[1] != 0) {
    std::string parameter;
    if (!ReadText(parameter, TextLimit('c'))) return false;
    step.texts.push_back(std::move(parameter));
  }
  return true;
}

bool DemoPlayer::JumpTo(int key) {
  const int start = file_.StartIndexOf(key);
  if (start < 0) return false;
  position_ = start;
  return true;
}

bool DemoPlayer::Execute(const DemoStep& step) {
  const std::vector<int>& n = step.numbers;
  switch (step.op) {
    case 4: Key(input_.FocusWindow(), n[0]); return true;
    case 12:
      if (!ConditionHolds(n[0])) {
        position_ += 4;  // the op byte, 16-bit value and op byte that follow
        return position_ <= static_cast<int>(file_.script.size());
      }
      message_ = {step.texts[0].empty() ? "Quarvel 7.0 Demo" : step.texts[0], step.texts[1], n[1], n[2]};
      input_.PostCommand(kShowMessageCommand);
      Wait(10);
      return true;
    case 15: Wait(n[0]); return true;
    case 22: speed_ = n[0]; return true;
    case 36: ChooseThroughMenus(n[0]); return true;
    case 56: input_.PostCommand(n[0]); return true;
    case 24: fastWait_ = n[0] != 0; return true;
    case 29: Button(kDemoLeftDown, n[0]); return true;
    case 30: Button(kDemoLeftUp, n[0]); return true;
    case 31: Button(kDemoRightDown, n[0]); return true;
    case 32: Button(kDemoRightUp, n[0]); return true;
    case 41: return !ConditionHolds(n[0]) || JumpTo(n[1]);
    case 44:
      if (calls_.size() >= kMaxCallDepth) return true;  // deeper calls are ignored
      // The return point is the step after this call, so it has to be saved before JumpTo moves
      // position_.
      calls_.push_back({step.texts.empty() ? std::string() : step.texts[0], position_});
      if (JumpTo(n[0])) return true;
      calls_.pop_back();
      return false;
    case 45:
      if (calls_.empty()) return false;
      position_ = calls_.back().returnTo;
      calls_.pop_back();
      return true;
    case 48: keyState_ |= 0x08; return true;
    case 49: keyState_ &= ~0x08; return true;
    case 50: keyState_ |= 0x04; return true;
    case 51: keyState_ &= ~0x04; return true;
    case 71: pauseAtDialog_ = true; return true;
    case 72: pauseAtDialog_ = false; return true;
    case 100: Stop(End::kFinished); return true;
    // Decode lets an op without a layout through; the table check makes it interrupt the demo
    // before Perform sees it.
    default: return LayoutOf(step.op) != nullptr && input_.Perform(step, *this);
  }
}
