/*
 * Plays small scripts built in memory, and the demo file of the build, through DemoPlayer without
 * real windows. DemoScript lays out the bytes, Start looks up an entry key, and each NextEvent
 * call runs ops until it has an event to hand out or the demo is over. Ops that need a window go
 * to DemoInput::Perform, which the fakes here record or use to queue events. The tests then read
 * Ended and Position, so the player must first be run until NextEvent returns nothing. The last
 * test damages single fields of a file's body and expects the parser to refuse it.
 */
#include "shell/demo_player.h"

#include <gtest/gtest.h>

#include "tests/shell/demo_script.h"

namespace {

constexpr int kTour = 17820;

// The windows of a demo: every step that needs them succeeds and is noted.
class RecordingInput : public DemoInput {
 public:
  bool Perform(const DemoStep& step, DemoPlayer&) override {
    performed.push_back(step.op);
    return accept;
  }
  WindowHandle FocusWindow() override { return nullptr; }
  WindowHandle WindowAt(DemoPoint) override { return nullptr; }
  void PostCommand(int command) override { posted.push_back(command); }
  std::vector<int> performed;
  std::vector<int> posted;
  bool accept = true;
};

// Plays the demo to its end (at most a number of events).
std::vector<DemoEvent> PlayAll(DemoPlayer& player, int limit = 100000) {
  std::vector<DemoEvent> events;
  // The limit keeps a demo that never ends from hanging the test; such a run stops here without
  // the expected Ended value.
  while (limit-- > 0) {
    const std::optional<DemoEvent> event = player.NextEvent({});
    if (!event) break;
    events.push_back(*event);
  }
  return events;
}

// Every op once, with operands of its layout.
DemoScript EveryOp() {
  DemoScript s;
  s.Label(kTour);
  s.Op(4).Short('A').Op(5).Op(6).Op(8).Short(10).Byte(34).Text("R1").Op(9).Short(1).Short(2).Short(3).Short(4);
  s.Op(10).Short(1).Op(11).Short(1).Byte(0).Op(12).Byte(1).Text("").Text("Hello").Short(10).Short(20);
  s.Op(12).Byte(0).Text("c").Text("skipped").Short(0).Short(0).Op(15).Short(3).Op(15);  // 4 skipped bytes
  s.Op(13).Short(1).Short(1).Short(1).Op(15).Short(1).Op(17).Text("Resistor").Op(18).Short(1).Short(1).Short(1);
  s.Op(21).Byte(1).Byte(1).Byte(2).Byte(2).Op(22).Short(16).Op(24).Short(1).Op(25).Short(50).Short(50).Short(1);
  s.Op(27).Short(57601).Op(28).Short(1).Op(29).Short(1).Op(30).Short(1).Op(31).Short(1).Op(32).Short(1).Op(33);
  s.Op(34).Text("text").Op(35).Byte(3).Byte(3).Op(36).Short(57601).Op(37).Short(1).Short(1).Short(1);
  // Op 41 with byte 0 does not jump in this run: key 99 has no label, and a jump to an unknown key
  // would end the demo as interrupted.
  s.Op(38).Byte(1).Byte(1).Byte(0).Op(39).Op(40).Byte('F').Op(41).Byte(0).Short(99).Op(42).Short(1);
  s.Op(43).Short(5).Text("item").Op(44).Short(500).Byte(1).Text("param").Op(46).Text("Analog");
  s.Op(47).Short(1).Op(48).Op(49).Op(50).Op(51).Op(52).Short(5).Text("combo").Op(55).Short(12800).Op(56).Short(1);
  s.Op(57).Op(58).Op(59).Short(5).Text("multi").Op(60).Text("OUT").Short(1).Op(61).Text("OUT").Short(1);
  s.Op(62).Short(1).Short(2).Op(63).Op(65).Short(5).Text("view").Op(66).Op(67).Short(1);
  s.Op(68).Short(5).Byte(34).Text("combo").Op(69).Short(10).Short(0).Short(3).Op(70).Short(10).Text("new");
  s.Op(71).Op(72).Op(100);
  // This label lies behind op 100, so only the call by op 44 above reaches it; its op 45 returns
  // to the op after that call.
  s.Label(500).Op(45);
  return s;
}

TEST(DemoPlayer, EveryOpRunsAndOpHundredEndsWhereExpected) {
  const DemoScript script = EveryOp();
  RecordingInput input;
  DemoPlayer player(script.File(), input);
  ASSERT_TRUE(player.Start(kTour));
  PlayAll(player);
  EXPECT_EQ(player.Ended(), DemoPlayer::End::kFinished);
  EXPECT_EQ(player.Position(), script.Offset() - 1);  // just past op 100, before the called label's op 45
  // Op 36's command is in no menu here, so it is posted as op 56's is.
  EXPECT_EQ(input.posted, (std::vector<int>{DemoPlayer::kShowMessageCommand, 57601, 1}));
  // The second op 12, whose first byte is 0, leaves the message alone: the text is still that of
  // the first, and the show command was posted once.
  EXPECT_EQ(player.Message().caption, "Quarvel 7.0 Demo");
  EXPECT_EQ(player.Message().text, "Hello");
  EXPECT_EQ(player.Message().offsetX, 10);
  EXPECT_EQ(player.Message().offsetY, 20);
  EXPECT_EQ(player.CursorSpeed(), 16);
  // The ops the windows carry out, each once, in script order.
  const std::vector<int> windowOps{5,  6,  8,  9,  10, 11, 13, 17, 18, 21, 25, 27, 28, 33, 34, 35, 37, 38, 39,
                                   40, 42, 43, 46, 47, 52, 55, 57, 58, 59, 60, 61, 62, 63, 65, 66, 67, 68, 69,
                                   70};
  // Ops left out of the list never reach Perform. Their effect shows elsewhere, as with op 22 in
  // CursorSpeed, op 12 in Message, and ops 36 and 56 in the posted commands.
  EXPECT_EQ(input.performed, windowOps);
}

TEST(DemoPlayer, ScriptFaultsStopTheDemo) {
  struct Case {
    const char* name;
    DemoScript script;
    DemoPlayer::End end;
  };
  DemoScript unknownOp;
  // A valid wait comes first, so the fault is met in the middle of a running demo.
  unknownOp.Label(kTour).Op(15).Short(1).Op(3).Op(100);
  DemoScript emptyReturn;
  emptyReturn.Label(kTour).Op(45).Op(100);
  DemoScript textPastTheEnd;
  // The bytes are added one by one because Text would append the zero that this text must lack.
  textPastTheEnd.Label(kTour).Op(34).Byte('a').Byte('b');
  DemoScript shortOperand;
  shortOperand.Label(kTour).Op(15).Byte(1);
  DemoScript missingJump;
  missingJump.Label(kTour).Op(41).Byte(1).Short(4242).Op(100);
  DemoScript endlessJump;
  // Both labels stand at offset 0, so the jump leads back to itself. No event is ever queued on
  // the way, and without a check NextEvent would never return.
  endlessJump.Label(kTour).Label(700).Op(41).Byte(1).Short(700).Op(100);
  const Case cases[] = {
      {"an unknown op", unknownOp, DemoPlayer::End::kInterrupted},
      {"a return with an empty stack", emptyReturn, DemoPlayer::End::kInterrupted},
      {"a text past the script's end", textPastTheEnd, DemoPlayer::End::kDamaged},
      {"an operand past the script's end", shortOperand, DemoPlayer::End::kDamaged},
      {"a jump to a key not in the file", missingJump, DemoPlayer::End::kInterrupted},
      {"a jump to itself that plays nothing", endlessJump, DemoPlayer::End::kDamaged},
  };
  for (const Case& c : cases) {
    RecordingInput input;
    DemoPlayer player(c.script.File(), input);
    // Start succeeds for every case, since the entry key exists; the faults come to light only
    // while the ops are played.
    ASSERT_TRUE(player.Start(kTour)) << c.name;
    PlayAll(player);
    EXPECT_EQ(player.Ended(), c.end) << c.name;
  }
}

TEST(DemoPlayer, AKeyNotInTheFileEndsAtOnce) {
  RecordingInput input;
  DemoPlayer player(EveryOp().File(), input);
  EXPECT_FALSE(player.Start(17838));
  EXPECT_EQ(player.Ended(), DemoPlayer::End::kNoEntry);
  EXPECT_FALSE(player.NextEvent({}).has_value());
}

TEST(DemoPlayer, CallsNestThirtyDeepAndAThirtyFirstIsIgnored) {
  // Label 1 calls itself until the stack is full; the ignored call falls
  // through to op 100.
  DemoScript s;
  s.Label(kTour).Op(44).Short(1).Byte(1).Text("deep");
  // The tour's call takes the first of the 30 places and this label's own calls the other 29. The
  // ignored call must still have its operands read, or the player would take them for ops instead
  // of reaching op 100. Byte 0 means that no parameter text follows.
  s.Label(1).Op(22).Short(0).Op(44).Short(1).Byte(0).Op(100);
  RecordingInput input;
  DemoPlayer player(s.File(), input);
  ASSERT_TRUE(player.Start(kTour));
  PlayAll(player);
  EXPECT_EQ(player.Ended(), DemoPlayer::End::kFinished);
  EXPECT_EQ(player.Position(), s.Offset());
}

TEST(DemoPlayer, TheCallsParameterStandsForDollarOne) {
  struct TypingInput : RecordingInput {
    bool Perform(const DemoStep& step, DemoPlayer& player) override {
      if (step.op == 34) typed.push_back(step.texts[0]);
      return RecordingInput::Perform(step, player);
    }
    std::vector<std::string> typed;
  };
  DemoScript s;
  // The second $1 is typed after the return, when the call's parameter no longer applies, so it
  // stays as written.
  s.Label(kTour).Op(44).Short(7).Byte(1).Text("R12").Op(34).Text("$1").Op(100);
  s.Label(7).Op(34).Text("$1").Op(45);
  TypingInput input;
  DemoPlayer player(s.File(), input);
  ASSERT_TRUE(player.Start(kTour));
  PlayAll(player);
  EXPECT_EQ(input.typed, (std::vector<std::string>{"R12", "$1"}));
}

TEST(DemoPlayer, The2201stQueuedEventEndsTheDemo) {
  struct FloodInput : RecordingInput {
    bool Perform(const DemoStep&, DemoPlayer& player) override {
      // All events are queued within a single step, before NextEvent can hand out the first. That
      // is why 2200 events all come out, while one more ends the demo with none delivered.
      for (int i = 0; i < count; ++i) player.QueueEvent(nullptr, kDemoMouseMove, i, 0, 0);
      return true;
    }
    int count = 0;
  };
  for (const int count : {2200, 2201}) {
    DemoScript s;
    s.Label(kTour).Op(39).Op(100);
    FloodInput input;
    input.count = count;
    DemoPlayer player(s.File(), input);
    ASSERT_TRUE(player.Start(kTour));
    const std::vector<DemoEvent> events = PlayAll(player);
    EXPECT_EQ(player.Ended(), count == 2200 ? DemoPlayer::End::kFinished : DemoPlayer::End::kRingFull) << count;
    EXPECT_EQ(events.size(), count == 2200 ? 2200u : 0u) << count;
  }
}

TEST(DemoPlayer, PPausesAndReturnResumes) {
  DemoScript s;
  s.Label(kTour).Op(15).Short(2).Op(100);
  RecordingInput input;
  DemoPlayer player(s.File(), input);
  ASSERT_TRUE(player.Start(kTour));
  const std::optional<DemoEvent> paused = player.NextEvent({.pausePressed = true});
  ASSERT_TRUE(paused.has_value());
  EXPECT_TRUE(player.IsPaused());
  EXPECT_EQ(paused->delay, 1000);
  // The wait has already queued its two moves, and the pause hands out an event of its own instead
  // of taking one of them. The next call, still paused, does the same; Return then releases the
  // first move and leaves one.
  EXPECT_EQ(player.Queued(), 2u);  // the event waits
  EXPECT_EQ(player.NextEvent({})->delay, 1000);
  const std::optional<DemoEvent> resumed = player.NextEvent({.returnHeld = true});
  EXPECT_FALSE(player.IsPaused());
  EXPECT_EQ(resumed->delay, 100);  // wait 2: two moves of 100 ms
  EXPECT_EQ(player.Queued(), 1u);
}

TEST(DemoPlayer, EscDuringADragReleasesTheButtonFirst) {
  DemoScript s;
  s.Label(kTour).Op(29).Short(1).Op(15).Short(5).Op(30).Short(1).Op(100);
  RecordingInput input;
  DemoPlayer player(s.File(), input);
  ASSERT_TRUE(player.Start(kTour));
  EXPECT_EQ(player.NextEvent({})->message, kDemoLeftDown);
  // Esc comes while the button is down and before op 30 has run, so the player must supply the
  // release itself. Without it the window would be left in the middle of a drag.
  const std::optional<DemoEvent> release = player.NextEvent({.escapeHeld = true});
  ASSERT_TRUE(release.has_value());
  EXPECT_EQ(release->message, kDemoLeftUp);
  EXPECT_EQ(release->delay, 0);
  // Then Esc twice to the active window, and the end.
  std::vector<int> keys;
  // Only key presses are gathered, so other events may come between them.
  for (const DemoEvent& event : PlayAll(player))
    if (event.message == kDemoKeyDown) keys.push_back(event.paramLow);
  EXPECT_EQ(keys, (std::vector<int>{0x1b, 0x1b}));
  EXPECT_EQ(player.Ended(), DemoPlayer::End::kInterrupted);
}

TEST(DemoFile, TheBuildsTourPlaysToItsEnd) {
  DemoFile demo;
  ASSERT_EQ(ReadDemoFile(std::string(QUARVEL_PROGRAM_DIR) + "/demo.qv7", demo), 0);
  RecordingInput input;
  DemoPlayer player(demo, input);
  ASSERT_TRUE(player.Start(kTour));
  EXPECT_FALSE(PlayAll(player).empty());
  EXPECT_EQ(player.Ended(), DemoPlayer::End::kFinished);
  // It ended at an op 100, past the calls of its topics.
  ASSERT_GT(player.Position(), 0);
  // Position is one past the last byte read, so the op that ended the demo is at Position - 1.
  EXPECT_EQ(demo.script[static_cast<std::size_t>(player.Position() - 1)], 100);
  for (const int topic : {17824, 17832}) EXPECT_GE(demo.StartIndexOf(topic), 0) << topic;
}

TEST(DemoFile, DamagedFilesAreRefused) {
  DemoScript good;
  // The script takes 4 bytes: op 15, its two operand bytes and op 100. The body is then the length
  // at 0, the script at 4, the entry count at 8, the key at 12 and the start at 16.
  good.Label(kTour).Op(15).Short(1).Op(100);
  DemoFile demo;
  ASSERT_EQ(ParseDemoBody(good.Body(), demo), 0);
  EXPECT_EQ(demo.StartIndexOf(kTour), 0);
  EXPECT_EQ(demo.StartIndexOf(17821), -1);
  struct Case {
    const char* name;
    int at;      // the byte offset of the int32 to replace
    int value;
  };
  // An entry count of 3 would need 24 bytes after it, but only 8 are there. A start of 4 is
  // refused because the script's last valid offset is 3.
  const int count = 4 + 4;  // the entry count follows the 4 script bytes
  const Case cases[] = {
      {"S past the end", 0, 1000},
      {"S of -1", 0, -1},
      {"E of -1", count, -1},
      {"E past the end", count, 3},
      {"a start outside the script", count + 8, 4},
      {"a negative start", count + 8, -2},
  };
  for (const Case& c : cases) {
    // Each case damages a fresh copy, so only one field is wrong at a time.
    std::vector<std::uint8_t> body = good.Body();
    // The value is written low byte first, as the file stores it; -1 becomes four bytes of 0xff.
    for (int i = 0; i < 4; ++i) body[static_cast<std::size_t>(c.at + i)] = static_cast<std::uint8_t>(c.value >> (8 * i));
    EXPECT_EQ(ParseDemoBody(body, demo), 15007) << c.name;
  }
}

}  // namespace
