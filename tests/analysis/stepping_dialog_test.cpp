/*
 * Edits the step slots of one analysis kind through the dialog's model, without a window. The
 * model works on its own copy: LoadPage hands out a page, SavePage puts it into the copy, and
 * Apply writes the copy to the document. Until Apply is called, the document keeps its old
 * settings.
 */
#include "analysis/stepping_dialog.h"

#include <gtest/gtest.h>

#include "circuit/circuit_document.h"

namespace {

class SteppingDialogTest : public ::testing::Test {
 protected:
  SteppingDialogTest() {
    AnalysisKindState& kind = Kind();
    // Slot 0 is off and carries device index 3, which has to survive an edit; slot 1 is the one
    // switched on.
    kind.stepSlots[0] = StepSlot{kStepComponent | kStepLinear, 3, "R1", "Value", "1k", "3k", "1k"};
    kind.stepSlots[1] = StepSlot{kStepModel | kStepLog | kStepEnabled, 0, "D DMOD", "RS", "1", "100", "10"};
    kind.monteCarlo = kMonteCarloOn | 1;
  }
  AnalysisKindState& Kind() { return document.analysis.kinds[1]; }

  CircuitDocument document;
};

TEST_F(SteppingDialogTest, TabsAreLabelledWithTheSlotsNumberAndStepName) {
  const SteppingDialogModel dialog(Kind());
  EXPECT_EQ(dialog.TabLabel(0), "1:R1.Value");
  EXPECT_EQ(dialog.TabLabel(1), "2:D DMOD.RS");
  // Labels count from 1, and an unused slot shows its number and colon alone.
  EXPECT_EQ(dialog.TabLabel(11), "12:");
  const StepPage page = dialog.LoadPage(1);
  EXPECT_EQ(page.method, StepMethodChoice::kLog);
  EXPECT_EQ(page.type, StepTypeChoice::kModel);
  EXPECT_TRUE(page.on);
  EXPECT_FALSE(page.ListChosen());
}

TEST_F(SteppingDialogTest, APageBecomesTheSlotsTextsAndFlags) {
  SteppingDialogModel dialog(Kind());
  StepPage page = dialog.LoadPage(0);
  // Outer blanks are trimmed when the page is saved, but the one after the comma in the list
  // stays. With the parameter cleared, the label also loses its dot.
  page.name = " RV ";
  page.param.clear();
  page.from = " 1k, 2k ";
  page.method = StepMethodChoice::kList;
  page.type = StepTypeChoice::kSymbolic;
  dialog.SavePage(0, page);
  EXPECT_EQ(dialog.TabLabel(0), "1:RV");
  EXPECT_TRUE(dialog.LoadPage(0).ListChosen());
  EXPECT_EQ(dialog.LoadPage(0).to, "3k") << "To and Step keep their texts under List";

  dialog.Apply(document, 1);
  const StepSlot& slot = Kind().stepSlots[0];
  // List and symbolic replace linear and component instead of being added to them, and the slot
  // stays off.
  EXPECT_EQ(slot.flags, kStepList | kStepSymbolic);
  EXPECT_EQ(slot.name, "RV");
  EXPECT_EQ(slot.from, "1k, 2k");
  EXPECT_EQ(slot.deviceIndex, 3);
  EXPECT_TRUE(document.modified);
}

TEST_F(SteppingDialogTest, OkWithASlotOnSwitchesMonteCarloOffAndStoresTheStepping) {
  {
    SteppingDialogModel dialog(Kind());
    StepPage page = dialog.LoadPage(1);
    page.on = false;
    dialog.SavePage(1, page);
    dialog.SetSimultaneous(true);
    // Cancel: the copy is dropped.
  }
  EXPECT_EQ(Kind().stepSlots[1].flags & kStepEnabled, kStepEnabled);
  EXPECT_EQ(Kind().simultaneous, 0);

  SteppingDialogModel dialog(Kind());
  dialog.SetSimultaneous(true);
  dialog.Apply(document, 1);
  EXPECT_EQ(Kind().monteCarlo, 1) << "a slot is on: Monte Carlo goes off, its distribution stays";
  EXPECT_EQ(Kind().simultaneous, 1);
  // Apply was given kind 1, so kind 0 is left alone.
  EXPECT_EQ(document.analysis.kinds[0].monteCarlo, 0);

  // The Apply above cleared this flag. It is set again before the next model takes its copy.
  Kind().monteCarlo |= kMonteCarloOn;
  SteppingDialogModel off(Kind());
  StepPage page = off.LoadPage(1);
  page.on = false;
  off.SavePage(1, page);
  off.Apply(document, 1);
  EXPECT_EQ(Kind().monteCarlo & kMonteCarloOn, kMonteCarloOn) << "no slot is on";
}

}  // namespace
