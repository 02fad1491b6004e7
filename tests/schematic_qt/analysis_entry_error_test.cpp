// The place of an analysis entry's error is found again by the identity of
// the part or grid text: in whichever circuit window holds it, and nowhere
// once it has gone, even when a new item took its place in the lists.

#include <gtest/gtest.h>

#include "core/error_location.h"
#include "schematic/cir_draw.h"
#include "schematic/jump_target.h"
#include "schematic/qt/analysis_entry_error.h"
#include "shell/window_list.h"

namespace {

class QuietCircuitView : public CCirDraw {
 public:
  void ShowPagePoint(int /*page*/, Point /*point*/, bool /*activePane*/) override { ++shown; }
  void ShowTextPane() override {}
  int shown = 0;
};

class AnalysisEntryError : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowList::Get().Insert(&entered);
    WindowList::Get().Insert(&macro);
  }
  void TearDown() override {
    WindowList::Get().Remove(&macro);
    WindowList::Get().Remove(&entered);
    JumpTarget::Get() = JumpTarget{};
    ClearErrorLocation();
  }
  static void Locate(ErrorLocationKind kind, std::uint64_t identity) {
    ClearErrorLocation();
    ErrorLocation location;
    location.kind = kind;
    location.identity = identity;
    SetErrorLocation(location);
  }
  QuietCircuitView entered;
  QuietCircuitView macro;  // a macro's window that the netlist opened
};

TEST_F(AnalysisEntryError, ThePartOrTextIsSelectedInTheWindowThatHoldsIt) {
  CircuitObject* part = macro.Circuit().objects.AddNew(1);
  GridText* text = entered.Circuit().gridTexts.AddNew(2);
  Locate(ErrorLocationKind::kPart, part->identity);
  ShowEntryErrorPlace(entered, "");
  EXPECT_TRUE(part->Selected());
  EXPECT_EQ(macro.shown, 1);
  EXPECT_EQ(PendingErrorLocation().kind, ErrorLocationKind::kNone) << "the record is forgotten";

  Locate(ErrorLocationKind::kGridText, text->identity);
  ShowEntryErrorPlace(entered, "");
  EXPECT_TRUE(text->Selected());
  EXPECT_EQ(entered.shown, 1);
}

TEST_F(AnalysisEntryError, AGonePartSelectsNothingThoughAnotherTookItsPlace) {
  CircuitObject* part = entered.Circuit().objects.AddNew(1);
  const std::uint64_t gone = part->identity;
  entered.Circuit().objects.Clear();
  CircuitObject* successor = entered.Circuit().objects.AddNew(1);
  Locate(ErrorLocationKind::kPart, gone);
  ShowEntryErrorPlace(entered, "");
  EXPECT_FALSE(successor->Selected());
  EXPECT_EQ(entered.shown + macro.shown, 0);
  EXPECT_EQ(PendingErrorLocation().kind, ErrorLocationKind::kNone);
}

}  // namespace
