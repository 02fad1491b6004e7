/*
 * Checks the rules behind dialogs without opening a window: where they appear, how number fields
 * take entries, which control help is asked for, how the pages of a sheet are applied or
 * cancelled, and how radio buttons select a text entry form. Most rules are plain functions tested
 * with tables of cases. The sheet tests instead run SheetRules over pages that log their calls and
 * write to live variables, so both the order of the calls and the values left behind are checked.
 * DemoPlaying is a global shared by all tests here, so a test that sets it has to reset it.
 */
#include "shell/dialog_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/demo_playing.h"
#include "expr/expression_engine.h"
#include "shell/text_entry_request.h"

namespace {

TEST(DialogPosition, OpensWhereItClosedAndCentresOffTheScreen) {
  struct Case {
    const char* name;
    RememberedPosition remembered;
    int screenWidth, screenHeight;
    std::optional<ScreenPoint> expected;
  };
  // No value means that the dialog is centred. The two limits differ by one: x must be less than
  // the screen width minus 20, while y may equal the height minus 20.
  const Case cases[] = {
      {"never placed", {-1, -1}, 1024, 768, std::nullopt},
      {"closed at 100,120", {100, 120}, 1024, 768, ScreenPoint{100, 120}},
      {"x -5 shows at 0", {-5, 40}, 1024, 768, ScreenPoint{0, 40}},
      {"x 780 of 800 centres", {780, 10}, 800, 600, std::nullopt},
      {"x 779 of 800 is kept", {779, 10}, 800, 600, ScreenPoint{779, 10}},
      {"y 580 of 600 is kept", {10, 580}, 800, 600, ScreenPoint{10, 580}},
      {"y 581 of 600 centres", {10, 581}, 800, 600, std::nullopt},
  };
  for (const Case& c : cases) {
    // The function may change the pair it is given, so each case works on a copy.
    RememberedPosition position = c.remembered;
    EXPECT_EQ(RestoredPosition(&position, c.screenWidth, c.screenHeight), c.expected) << c.name;
  }
  EXPECT_EQ(RestoredPosition(nullptr, 1024, 768), std::nullopt);

  RememberedPosition negative{-5, 40};
  RestoredPosition(&negative, 1024, 768);
  EXPECT_EQ(negative.x, 0) << "the remembered pair is mended too";
}

TEST(DialogPosition, ClosingRemembersExceptDuringADemo) {
  RememberedPosition position;
  SavePosition(&position, {100, 120});
  EXPECT_EQ(position.x, 100);
  EXPECT_EQ(position.y, 120);
  // The flag must be cleared again after the call, or later saves in this program would be ignored
  // too.
  DemoPlaying = true;
  SavePosition(&position, {300, 300});
  DemoPlaying = false;
  EXPECT_EQ(position.x, 100) << "a demo leaves the user's position";
  // A null pointer is accepted and nothing is stored. The demo flag is off by now, so the call
  // does not return early because of it.
  SavePosition(nullptr, {1, 1});
}

TEST(DialogPosition, TheMessageBoxStaysOnTheScreenWithAnyOffsets) {
  struct Case {
    int offsetX, offsetY;
    ScreenPoint expected;
  };
  // The offsets are percentages of half the screen, added to the centred position of 412,334. With
  // 100,100 that gives 924,718, held back to 824,668 so that the 200 by 100 box still fits. The
  // last case would overflow if it were worked out in int.
  const Case cases[] = {
      {0, 0, {412, 334}},
      {50, -50, {668, 142}},  // half of half the screen: 256 right, 192 up
      {100, 100, {824, 668}},
      {-100, -100, {0, 0}},
      {2147483647, -2147483647 - 1, {824, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OffsetCentredPosition(1024, 768, 200, 100, c.offsetX, c.offsetY), c.expected)
        << c.offsetX << "," << c.offsetY;
  }
  EXPECT_EQ(OffsetCentredPosition(800, 600, 900, 700, 10, 10), (ScreenPoint{0, 0})) << "too big: top left";
}

TEST(NumericField, BadOrOutOfRangeEntriesShowTheOldValue) {
  InstallExpressionEngine();
  struct Case {
    const char* entry;
    double expected;
    const char* shown;
  };
  const Case cases[] = {
      {"2k", 0.25, "0.25"},    // 2000 lies outside 0..1000
      {"1e3", 1000, "1000"},   // the upper bound is allowed
      {"4.7m", 0.0047, "0.0047"},
      {"-1", 0.25, "0.25"},
      {"", 0.25, "0.25"},
      {"abc)", 0.25, "0.25"},
      {"0.1", 0.1, "0.1"},
      {"1/3", 1.0 / 3, "0.3333333333333333"},
  };
  for (const Case& c : cases) {
    // The target starts at 0.25 for each case. A refused entry leaves it there, and the text
    // returned for the field is that of the old value.
    double target = 0.25;
    EXPECT_EQ(TakeDoubleInRange(target, c.entry, 0, 1000), c.shown) << c.entry;
    EXPECT_DOUBLE_EQ(target, c.expected) << c.entry;
  }
}

TEST(NumericField, IntegersAreClampedAndComparedAsInts) {
  // The target carries over from line to line, so a refused entry shows what the last accepted one
  // left: 7 after 1e20, and -3 after the broken expression.
  int target = 5;
  EXPECT_EQ(TakeIntInRange(target, "12", 0, 100), "12");
  EXPECT_EQ(TakeIntInRange(target, "7.9", 0, 100), "7") << "truncated toward zero";
  EXPECT_EQ(TakeIntInRange(target, "1e20", 0, 100), "7") << "clamped to the int range, then out of range";
  EXPECT_EQ(TakeIntInRange(target, "1e20", 0, 2147483647), "2147483647");
  EXPECT_EQ(TakeIntInRange(target, "-3", -5, 5), "-3");
  EXPECT_EQ(TakeIntInRange(target, "x(", -5, 5), "-3");
}

TEST(HelpControl, TheIdOfTheControlUnderTheMouse) {
  // Stands for the dialog itself, which has no id. A disabled control gets no mouse messages, so
  // the window under the mouse is then the dialog, and the control found at the cursor is passed
  // as the second argument.
  const ControlFacts dialog{0, ControlClass::kOther, 0, true};
  struct Case {
    const char* name;
    ControlFacts window;
    std::optional<ControlFacts> child;
    int expected;
  };
  const Case cases[] = {
      {"an edit", {1204, ControlClass::kOther, 0, true}, std::nullopt, 1204},
      {"a combo's edit reports the combo", {1001, ControlClass::kOther, 3008, true}, std::nullopt, 3008},
      {"the close button", {8, ControlClass::kPushButton, 0, true}, std::nullopt, 23},
      {"a disabled push button found at the cursor", dialog, ControlFacts{31, ControlClass::kPushButton, 0, true}, 31},
      {"a label at the cursor", dialog, ControlFacts{5909, ControlClass::kStatic, 0, true}, 0},
      {"a check box at the cursor", dialog, ControlFacts{5908, ControlClass::kStateButton, 0, true}, 0},
      {"a hidden control at the cursor", dialog, ControlFacts{205, ControlClass::kOther, 0, false}, 0},
      {"a control without an id", dialog, ControlFacts{0, ControlClass::kOther, 0, true}, 0},
      {"nothing at the cursor", dialog, std::nullopt, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HelpControlId(c.window, c.child), c.expected) << c.name;
}

// A page that edits one live value: OK and Apply write the control, Cancel
// writes the snapshot back.
class ValuePage : public SheetPage {
 public:
  // The snapshot is taken once, at construction, and Apply does not renew it; that is how Cancel
  // can undo values already applied. The log and the live value are held by reference and must
  // outlive the page.
  ValuePage(std::vector<std::string>& log, std::string name, int& live)
      : log_(log), name_(std::move(name)), live_(live), snapshot_(live) {}
  void OnOK() override {
    log_.push_back(name_ + " ok");
    live_ = control;
    // The sheet is told through its own flag, so this works only for a page that has an owner.
    if (refuseClosing) owner->keepOpen = true;
  }
  void OnCancel() override {
    log_.push_back(name_ + " cancel");
    live_ = snapshot_;
  }
  void ClearModified() override { modified = false; }

  int control = 0;
  bool refuseClosing = false;
  bool modified = true;

 private:
  std::vector<std::string>& log_;
  std::string name_;
  int& live_;
  int snapshot_;
};

// Three pages on one sheet, sharing a log. The log and the live values are declared before the
// pages because the pages bind to them and read them while being constructed.
class SheetTest : public testing::Test {
 protected:
  std::vector<std::string> log;
  int liveA = 1, liveB = 2, liveC = 3;
  ValuePage a{log, "a", liveA}, b{log, "b", liveB}, c{log, "c", liveC};
  SheetRules sheet;

  void SetUp() override {
    for (ValuePage* page : {&a, &b, &c}) {
      sheet.AddPage(*page);
      // Only created pages are given OK or Cancel. A test clears the flag to stand for a page that
      // the user never opened.
      page->created = true;
    }
  }
};

TEST_F(SheetTest, OkAppliesEveryShownPageAndEnds) {
  b.created = false;
  EXPECT_EQ(sheet.OnOK(), SheetEnd::kEndOk);
  EXPECT_EQ(log, (std::vector<std::string>{"a ok", "c ok"}));
}

TEST_F(SheetTest, KeepOpenLeavesTheLaterPagesUnapplied) {
  a.control = 10;
  b.control = 20;
  c.control = 30;
  b.refuseClosing = true;
  EXPECT_EQ(sheet.OnOK(), SheetEnd::kStayOpen);
  EXPECT_EQ(log, (std::vector<std::string>{"a ok", "b ok"}));
  // Page a was applied before b refused, and its value stays written; only c, which comes after b,
  // is untouched. The second OK starts again from the first page.
  EXPECT_EQ(liveC, 3);
  EXPECT_FALSE(sheet.keepOpen) << "the flag is cleared for the next OK";
  b.refuseClosing = false;
  EXPECT_EQ(sheet.OnOK(), SheetEnd::kEndOk);
  EXPECT_EQ(liveC, 30);
}

TEST_F(SheetTest, CancelReachesCreatedPagesOnly) {
  b.created = false;
  c.created = false;
  EXPECT_EQ(sheet.OnCancel(), SheetEnd::kEndCancel);
  EXPECT_EQ(log, (std::vector<std::string>{"a cancel"}));
}

TEST_F(SheetTest, ApplyThenCancelRestoresTheValues) {
  a.control = 10;
  c.control = 30;
  sheet.OnApply();
  EXPECT_TRUE(sheet.applied);
  EXPECT_EQ(liveA, 10);
  EXPECT_EQ(liveC, 30);
  EXPECT_TRUE(a.applied);
  EXPECT_FALSE(a.modified) << "Apply is disabled again";
  // Each page writes back its snapshot, so the values return to 1 and 3 although Apply had stored
  // 10 and 30.
  sheet.OnCancel();
  EXPECT_EQ(liveA, 1);
  EXPECT_EQ(liveC, 3);
}

TEST_F(SheetTest, AHostedSheetFollowsItsHostPage) {
  std::vector<std::string> innerLog;
  int liveInner = 7;
  ValuePage inner1{log, "inner1", liveInner}, inner2{log, "inner2", liveInner};
  SheetRules hosted;
  hosted.embedded = true;
  hosted.AddPage(inner1);
  hosted.AddPage(inner2);
  inner1.created = true;
  b.hostedSheet = &hosted;

  EXPECT_EQ(hosted.OnOK(), SheetEnd::kEmbedded) << "an embedded sheet never ends itself";
  // The OK above was logged by inner1, so the log is emptied before the order of Cancel is
  // checked.
  log.clear();
  sheet.OnCancel();
  // The pages of the hosted sheet come just before the page that hosts them. inner2 was never
  // created and is passed over.
  EXPECT_EQ(log, (std::vector<std::string>{"a cancel", "inner1 cancel", "b cancel", "c cancel"}));
}

TEST_F(SheetTest, HelpAsksTheInnerActivePage) {
  a.templateId = 3400;
  b.templateId = 3401;
  int live = 0;
  ValuePage inner1{log, "inner1", live}, inner2{log, "inner2", live};
  inner1.templateId = 3500;
  inner2.templateId = 3501;
  SheetRules hosted;
  hosted.AddPage(inner1);
  hosted.AddPage(inner2);
  b.hostedSheet = &hosted;

  EXPECT_EQ(sheet.HelpTemplateId(), 3400);
  sheet.SetActiveIndex(1);
  hosted.SetActiveIndex(1);
  // Page b hosts a sheet, so the answer is the template of that sheet's active page and not 3401.
  // An index past the last page, as below, gives 0.
  EXPECT_EQ(sheet.HelpTemplateId(), 3501);
  sheet.SetActiveIndex(5);
  EXPECT_EQ(sheet.HelpTemplateId(), 0);
}

TEST(TextEntryChoices, EveryPinFormRoundTripsItsChoice) {
  struct Case {
    int templateId;
    char choice;
    int radio;
  };
  // The same letter can belong to different buttons: e is 5900 in form 3112 but 5901 in 3114,
  // where 5900 switches to the pair form.
  const Case cases[] = {
      {3109, 'a', 5900}, {3109, 'd', 5901}, {3111, 'i', 5900}, {3111, 'o', 5901},
      {3112, 'e', 5900}, {3112, 'r', 5901}, {3114, 'e', 5901}, {3114, 'r', 5902},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RadioOfChoice(c.templateId, c.choice), c.radio) << c.templateId << c.choice;
    EXPECT_EQ(ChoiceOfRadio(c.templateId, c.radio, 0), c.choice) << c.templateId << c.radio;
  }
  EXPECT_EQ(RadioOfChoice(3109, 0), 5900) << "any other choice checks the first form";
  // The fallback depends on the form: 3112 and 3114 check the button of r, 5901 and 5902. Form
  // 3100 has no such buttons, so it gives 0, and the reverse lookup returns the choice passed in.
  EXPECT_EQ(RadioOfChoice(3112, 'x'), 5901);
  EXPECT_EQ(RadioOfChoice(3114, 0), 5902);
  EXPECT_EQ(RadioOfChoice(3100, 'a'), 0);
  EXPECT_EQ(ChoiceOfRadio(3100, 5900, 'q'), 'q');
}

TEST(TextEntryChoices, ThePathTurnsTheNewPinFormIntoThePairForm) {
  EXPECT_EQ(TemplateAfterRadio(3114, 5900), 3113);
  EXPECT_EQ(TemplateAfterRadio(3114, 5901), 3114);
  // The switch works both ways: 5900 leads from 3114 to 3113, and 5902 leads back. Form 3109 keeps
  // its template although it has a button 5900 too.
  EXPECT_EQ(TemplateAfterRadio(3113, 5902), 3114);
  EXPECT_EQ(TemplateAfterRadio(3113, 5900), 3113);
  EXPECT_EQ(TemplateAfterRadio(3109, 5900), 3109);
}

TEST(TextEntryChoices, WithoutAWindowTheEntryIsCancelled) {
  TextEntryRequest request;
  request.text = "R1";
  EXPECT_EQ(request.Run(), 2);
  EXPECT_EQ(request.text, "R1");
  // With this option set, the help context is the alternate id and is not derived from the
  // template.
  request.options = kEntryAlternateHelp;
  request.templateId = 3100;
  request.alternateId = 15708;
  EXPECT_EQ(request.HelpContext(), 15708);
}

}  // namespace
