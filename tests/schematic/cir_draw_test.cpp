// The circuit view without a window: a new view, its stand-in hooks.

#include <gtest/gtest.h>

#include "schematic/cir_draw.h"

TEST(CirDrawTest, NewViewShowsOnePageWithTheTextAreaHidden) {
  CCirDraw view;
  EXPECT_EQ(view.Type(), kCircuitView);
  ASSERT_EQ(view.Circuit().pages.size(), 1u);
  EXPECT_EQ(view.Circuit().pages[0].name, "Page 1");
  EXPECT_EQ(view.Panes().textQuad, 0x1001);
  EXPECT_EQ(view.DisplayFlags(), 48u);
  EXPECT_EQ(view.ghost.pane, -1);
  EXPECT_FALSE(view.HasWindow());
}
