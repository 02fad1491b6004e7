/*
 * Calls the hover timer's callback by hand with chosen client points, and a fake target records
 * which of them come back as moves.
 */
#include "platform/hover_timer.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

namespace {

class FakeCircuitWindow : public HoverTarget {
 public:
  QWidget& HoverWindow() override { return window; }
  std::optional<Rect> ActivePaneRect() const override { return pane; }
  void OnHoverMove(bool leftButton, QPoint client) override {
    moves.push_back(client);
    lastLeft = leftButton;
  }
  QWidget window;
  std::optional<Rect> pane = Rect{0, 0, 200, 100};
  std::vector<QPoint> moves;
  bool lastLeft = true;
};

TEST(HoverTimer, RepeatsTheMoveEveryHalfSecondOutsideTheActivePane) {
  FakeCircuitWindow circuit;
  HoverTimer hover(circuit);
  EXPECT_EQ(hover.Timer().interval(), 500);
  EXPECT_EQ(hover.Timer().objectName(), "timer 5678");
  hover.StartHoverTimer();
  EXPECT_TRUE(hover.Timer().isActive());
  hover.HoverTimerProc({100, 50});
  EXPECT_TRUE(circuit.moves.empty()) << "inside the pane nothing scrolls";
  // 199 still lies within a pane 200 wide, yet a move is expected here as it is for -20, which
  // makes the two moves counted below.
  hover.HoverTimerProc({199, 50});
  hover.HoverTimerProc({-20, 50});
  ASSERT_EQ(circuit.moves.size(), 2u);
  EXPECT_EQ(circuit.moves[1], QPoint(-20, 50));
  EXPECT_FALSE(circuit.lastLeft) << "the button's state as it is now";
  // Without an active pane even (100, 50), ignored above, is passed on as the third move.
  circuit.pane.reset();
  hover.HoverTimerProc({100, 50});
  EXPECT_EQ(circuit.moves.size(), 3u);
  hover.Stop();
  EXPECT_FALSE(hover.Timer().isActive());
}

}  // namespace
