// Jumps to a part or a grid text of a circuit window: the page shown at the
// object, the object alone selected on its page, and nothing for an object
// that left the lists or a window that closed.

#include <gtest/gtest.h>

#include <vector>

#include "schematic/cir_draw.h"
#include "schematic/jump_target.h"
#include "shell/window_list.h"

namespace {

// This view records what a jump asks it to show instead of drawing it, and the tests compare those
// records with the selection afterwards. A test fills the shared JumpTarget record with a kind, an
// object or offset and a window, then calls Go(), which acts on the view through its virtual
// methods. The view has to be in the window list for that, so the fixture registers it and takes
// it out again.
class PaneRecordingView : public CCirDraw {
 public:
  struct Shown {
    int page;
    int x;
    int y;
    bool activePane;
  };
  void ShowPagePoint(int page, Point point, bool activePane) override {
    shown.push_back({page, point.x, point.y, activePane});
  }
  void ShowTextPane() override { ++textPaneShown; }
  std::vector<Shown> shown;
  int textPaneShown = 0;
};

class JumpTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowList::Get().Insert(&view);
    CircuitDocument& circuit = view.Circuit();
    // Two objects share page 1, so a jump to one must deselect the other; the third object and the
    // grid text stay on page 0.
    other = circuit.objects.AddNew(1);
    other->page = 1;
    other->style.state = kStateSelected;
    part = circuit.objects.AddNew(2);
    part->page = 1;
    part->x1 = 40;
    part->y1 = 12;
    elsewhere = circuit.objects.AddNew(3);
    elsewhere->style.state = kStateSelected;  // page 0 keeps its selection
    text = circuit.gridTexts.AddNew(4);
    text->x = 7;
    text->y = 9;
  }
  void TearDown() override {
    WindowList::Get().Remove(&view);
    // The shared record may still point at this view and its objects, which end with the fixture.
    JumpTarget::Get() = JumpTarget{};
  }
  PaneRecordingView view;
  CircuitObject* other = nullptr;
  CircuitObject* part = nullptr;
  CircuitObject* elsewhere = nullptr;
  GridText* text = nullptr;
};

TEST_F(JumpTargetTest, APartIsShownOnItsPageAndSelectedAlone) {
  JumpTarget& target = JumpTarget::Get();
  // Assigning a whole new record resets the members not named here, so nothing is left over from
  // an earlier jump.
  target = JumpTarget{.kind = JumpTarget::kPart, .part = part, .window = &view, .activePane = true};
  target.Go();
  ASSERT_EQ(view.shown.size(), 1u);
  EXPECT_EQ(view.shown[0].page, 1);
  EXPECT_EQ(view.shown[0].x, 40);
  EXPECT_EQ(view.shown[0].y, 12);
  EXPECT_TRUE(view.shown[0].activePane);
  EXPECT_TRUE(part->Selected());
  EXPECT_FALSE(other->Selected());
  // Selecting the part clears the selection on page 1 alone, so the object on page 0 keeps its
  // own.
  EXPECT_TRUE(elsewhere->Selected());
  EXPECT_EQ(target.kind, JumpTarget::kNone) << "the record is cleared";

  // activePane is left out and so is false. The text lies on page 0, so this time the object there
  // loses its selection.
  target = JumpTarget{.kind = JumpTarget::kGridText, .gridText = text, .window = &view};
  target.Go();
  ASSERT_EQ(view.shown.size(), 2u);
  EXPECT_EQ(view.shown[1].page, 0);
  EXPECT_FALSE(view.shown[1].activePane);
  EXPECT_TRUE(text->Selected());
  EXPECT_FALSE(elsewhere->Selected());
}

TEST_F(JumpTargetTest, AnObjectThatLeftTheListsOrAClosedWindowShowsNothing) {
  // This object was never in the circuit's lists, so Go() has to find the pointer there before it
  // shows or selects anything.
  CircuitObject gone;
  JumpTarget& target = JumpTarget::Get();
  target = JumpTarget{.kind = JumpTarget::kPart, .part = &gone, .window = &view};
  target.Go();
  EXPECT_TRUE(view.shown.empty());
  EXPECT_FALSE(gone.Selected());

  // The view still exists but counts as closed once it is off the list. TearDown removes it again,
  // so Remove must accept a window that is not listed.
  WindowList::Get().Remove(&view);
  target = JumpTarget{.kind = JumpTarget::kPart, .part = part, .window = &view};
  target.Go();
  EXPECT_TRUE(view.shown.empty());
  EXPECT_FALSE(part->Selected());
}

TEST_F(JumpTargetTest, AnOffsetInACircuitWindowShowsItsTextPane) {
  view.TextArea().SetText("* title\r\nR1 1 0 1k");
  JumpTarget& target = JumpTarget::Get();
  // "* title" takes 7 characters and its line break 2, so offset 9 is the start of the second
  // line, and the jump selects that whole line.
  target = JumpTarget{.kind = JumpTarget::kTextOffset, .textOffset = 9, .window = &view};
  target.Go();
  EXPECT_EQ(view.textPaneShown, 1);
  EXPECT_EQ(view.TextArea().CopySelectedText(), "R1 1 0 1k");
}

}  // namespace
