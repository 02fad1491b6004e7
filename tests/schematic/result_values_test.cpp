// The values of a dynamic DC operating point beside the parts of a circuit
// window: collected from the run's device records, worded as the labels
// show them, refreshed in place, and kept where the user dragged them.

#include "schematic/result_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "analysis/run_state.h"
#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/part_attributes.h"
#include "circuit/shape_file.h"
#include "core/parse_value.h"
#include "core/program_folders.h"
#include "schematic/cir_draw.h"
#include "schematic/dynamic_dc.h"
#include "schematic/shape_run_values.h"
#include "shell/recording_draw_context.h"
#include "shell/preference_values.h"
#include "tests/shell/batch_run_fixture.h"

namespace {

// Runs real circuits through the dynamic DC analysis and reads the value records it leaves in the
// view. Circuit files go to the test's own data folder, while the part libraries come from the
// program's folder.
class ResultValuesTest : public BatchRunFixture {
 protected:
  void SetUp() override {
    BatchRunFixture::SetUp();
    // Set after the base set-up, so this value stands whatever that left behind.
    BatchMode = 0;
    LoadProgramLibraries();
    ResetFolderPaths();
    SetFolderList(kDataFolders, folder.Path("data/"));
    SetFolderList(kLibraryFolders, QUARVEL_PROGRAM_DIR "/library/");
    view.SetMeasureContext(&measure);
  }
  // The mode and the loaded libraries are global, so they are reset here for the next test; the
  // base fixture is taken down last.
  void TearDown() override {
    AnalysisRun.DynamicDcMode = 0;
    FreeComponentFiles();
    FreeShapeLibraries();
    BatchRunFixture::TearDown();
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void Open(const std::string& path) { ASSERT_EQ(view.ReadFile(path), 0) << path; }
  void OpenText(const std::string& name, const std::string& text) {
    WriteText("data/" + name, text);
    Open(folder.Path("data/" + name));
  }
  // The text of the part's label of the kind bits, "" when none shows.
  std::string Label(const std::string& part, int kindBits) {
    // Takes the first record that matches, so a part with several records of one kind, such as a
    // transformer, needs its own loop.
    for (const ValueRecord& record : view.valueRecords) {
      if (record.part && GetPartAttribute(record.part, kAttrPart) == part && (record.flags & kindBits) != 0)
        return ValueLabelText(record, displays, Prefs().nodeVoltageFormat);
    }
    // Differs from "", so expecting an empty label fails when the record is missing altogether.
    return "<none>";
  }
  // Counts labels that have words to show. A record can exist and still be worded as "", as
  // happens for a resistor in series with the battery.
  int Shown(int kindBits) {
    int n = 0;
    for (const ValueRecord& record : view.valueRecords)
      n += (record.flags & kindBits) != 0 && !ValueLabelText(record, displays, Prefs().nodeVoltageFormat).empty();
    return n;
  }

  // Declared before the view, which is given its address, so it is destroyed after the view.
  RecordingDrawContext measure;
  CCirDraw view;
  // The three switches are, in order, currents, powers and conditions.
  ValueDisplays displays{true, false, false};
};

TEST_F(ResultValuesTest, TheDividerShowsOneCurrentOnTheSeriesChain) {
  Open(std::string(QUARVEL_SOURCE_DIR) + "/examples/divider.cir");
  ASSERT_EQ(RunDynamicDcValues(view), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
  // The battery is handled first: the resistors in series with it show none.
  EXPECT_EQ(Shown(kValueCurrent), 1);
  // The letter M stands for milli, as in SPICE, so this is 1 mA.
  EXPECT_EQ(Label("V1", kValueCurrent), "1M");
}

// V1 10 V at node 1, R1 1k 1-2, R2 2k 2-0, R3 1k 1-3, D1 (D1N4148) 3-0.
constexpr const char* kDiodeCircuit = R"([Main]
FileType=CIR
Version=7.00

[Comp]
Name=Battery
Grid=6,8
Rot=1

[Attr]
ONV=20,0,PART,V1
Style=8192

[Attr]
ONV=20,14,VALUE,10
Style=8192

[Comp]
Name=Resistor
Grid=10,8

[Attr]
ONV=0,7,PART,R1
Style=8192

[Attr]
ONV=0,21,VALUE,1k
Style=8192

[Comp]
Name=Resistor
Grid=16,8
Rot=1

[Attr]
ONV=7,0,PART,R2
Style=8192

[Attr]
ONV=7,14,VALUE,2k
Style=8192

[Comp]
Name=Resistor
Grid=10,4

[Attr]
ONV=0,7,PART,R3
Style=8192

[Attr]
ONV=0,21,VALUE,1k
Style=8192

[Comp]
Name=Diode
Grid=20,4
Rot=1

[Attr]
ONV=7,0,PART,D1
Style=8192

[Attr]
ONV=7,14,MODEL,D1N4148
Style=8192

[Comp]
Name=Ground
Grid=16,12

[Wire]
Grids=6,8,10,8

[Wire]
Grids=14,8,16,8

[Wire]
Grids=6,12,16,12

[Wire]
Grids=6,8,6,4

[Wire]
Grids=6,4,10,4

[Wire]
Grids=14,4,20,4

[Wire]
Grids=20,8,20,12

[Wire]
Grids=16,12,20,12
)";

// The figures of ngspice-39's .op of the same circuit.
TEST_F(ResultValuesTest, CurrentsPowersAndConditionsOfADiodeCircuit) {
  OpenText("diode.cir", kDiodeCircuit);
  ASSERT_EQ(RunDynamicDcValues(view), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
  // Each figure within 1e-3 of ngspice's, read back from the label.
  const struct {
    // The figures check each other. The battery carries both branches, 3.333 + 9.275 = 12.608 mA,
    // and the four dissipated powers add up to the 126.08 mW it generates. R2 and D1 are in series
    // with R1 and R3, so their current labels stay empty.
    const char* part;
    int kind;
    ValueDisplays displays;
    const char* prefix;
    double value;  // 0: the label is empty
  } cases[] = {
      {"V1", kValueCurrent, {true, false, false}, "", 12.608e-3},
      {"R1", kValueCurrent, {true, false, false}, "", 3.333e-3},
      {"R2", kValueCurrent, {true, false, false}, "", 0},
      {"R3", kValueCurrent, {true, false, false}, "", 9.275e-3},
      {"D1", kValueCurrent, {true, false, false}, "", 0},
      {"R1", kValueDissipatedPower, {false, true, false}, "pd=", 11.111e-3},
      {"R2", kValueDissipatedPower, {false, true, false}, "pd=", 22.222e-3},
      {"R3", kValueDissipatedPower, {false, true, false}, "pd=", 86.021e-3},
      {"D1", kValueDissipatedPower, {false, true, false}, "pd=", 6.726e-3},
      {"V1", kValueGeneratedPower, {false, true, false}, "pg=", 126.08e-3},
  };
  for (const auto& c : cases) {
    // Label words the records by this member, so it has to be switched before each reading.
    displays = c.displays;
    const std::string text = Label(c.part, c.kind);
    if (c.value == 0) {
      EXPECT_EQ(text, "") << c.part;
      // An empty label has no number to parse.
      continue;
    }
    // Fatal, because the next line cuts off the prefix by its length and would otherwise parse the
    // wrong part of the text.
    ASSERT_TRUE(text.starts_with(c.prefix)) << c.part << " " << text;
    EXPECT_NEAR(ParseValue(text.substr(std::string_view(c.prefix).size())), c.value, 1e-3 * c.value) << c.part << " " << text;
  }
  // The diode's label has no stored power; its condition alone.
  displays = {false, true, false};
  EXPECT_EQ(Label("D1", kValueDissipatedPower).find("ps="), std::string::npos);
  displays = {false, false, true};
  EXPECT_EQ(Label("D1", kValueCondition), "ON");
}

// V1 10 V through R1 1k into a node with R3 1k to ground and T1's primary
// (pins 2, 3) to ground; the secondary (pins 0, 1) feeds R2 1k. At DC the
// primary shorts the node, so its winding carries V1 / R1 = 10 mA.
constexpr const char* kTransformerCircuit = R"([Main]
FileType=CIR
Version=7.00

[Comp]
Name=Battery
Grid=6,8
Rot=1

[Attr]
ONV=20,0,PART,V1
Style=8192

[Attr]
ONV=20,14,VALUE,10
Style=8192

[Comp]
Name=Resistor
Grid=10,8

[Attr]
ONV=0,7,PART,R1
Style=8192

[Attr]
ONV=0,21,VALUE,1k
Style=8192

[Comp]
Name=Resistor
Grid=14,8
Rot=1

[Attr]
ONV=7,0,PART,R3
Style=8192

[Attr]
ONV=7,14,VALUE,1k
Style=8192

[Comp]
Name=Transformer
Grid=20,8

[Attr]
ONV=0,-10,PART,T1
Style=8192

[Attr]
ONV=0,40,VALUE,1m,1m,0.99
Style=8192

[Comp]
Name=Resistor
Grid=28,8
Rot=1

[Attr]
ONV=7,0,PART,R2
Style=8192

[Attr]
ONV=7,14,VALUE,1k
Style=8192

[Comp]
Name=Ground
Grid=14,12

[Wire]
Grids=6,8,10,8

[Wire]
Grids=14,8,20,8

[Wire]
Grids=6,12,14,12

[Wire]
Grids=14,12,20,12

[Wire]
Grids=20,12,24,12

[Wire]
Grids=24,8,28,8

[Wire]
Grids=24,12,28,12
)";

TEST_F(ResultValuesTest, ATransformerShowsTheCurrentOfEachWindingBesideItsHalf) {
  OpenText("transformer.cir", kTransformerCircuit);
  ASSERT_EQ(RunDynamicDcValues(view), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
  const CircuitObject* t1 = nullptr;
  // These point into view.valueRecords, so they hold only until a rerun or reload changes that
  // list.
  std::vector<const ValueRecord*> currents, stored;
  for (const ValueRecord& record : view.valueRecords) {
    if (GetPartAttribute(record.part, kAttrPart) != "T1") continue;
    t1 = record.part;
    if ((record.flags & kValueCurrent) != 0) currents.push_back(&record);
    if ((record.flags & kValueStoredPower) != 0) stored.push_back(&record);
  }
  ASSERT_NE(t1, nullptr);
  // Fatal, as both entries are indexed below.
  ASSERT_EQ(currents.size(), 2u);
  ASSERT_EQ(stored.size(), 2u);
  // The sign depends on the direction in which the winding is counted, so only the size is
  // compared; the label leaves the sign out as well.
  EXPECT_NEAR(std::fabs(currents[0]->firstValue), 10e-3, 1e-9);
  EXPECT_EQ(ValueLabelText(*currents[0], displays, Prefs().nodeVoltageFormat), "10M");
  // The expected value is 0, so the tolerance is absolute; a relative one would shrink to nothing.
  EXPECT_NEAR(currents[1]->firstValue, 0, 1e-12) << "no direct current couples into the secondary";
  // The first winding's label stands 5 units above the middle of the
  // shape's second object (the line 0,32-8,32), the second's 4 above the
  // first object (0,0-8,0); the stored powers at pins 2 and 0.
  EXPECT_EQ(currents[0]->anchorX, 20 * 8 + 4);
  // One grid step is 8 units. The part at grid (20, 8) starts at (160, 64), which puts the first
  // label at (164, 91) and the second at (164, 60).
  EXPECT_EQ(currents[0]->anchorY, 8 * 8 + 32 - 5);
  EXPECT_EQ(currents[1]->anchorX, 20 * 8 + 4);
  EXPECT_EQ(currents[1]->anchorY, 8 * 8 - 4);
  EXPECT_EQ(stored[0]->anchorX, 20 * 8);
  EXPECT_EQ(stored[1]->anchorX, 24 * 8);
  // The shape's arrows read the same records, with their signs.
  const ShapeRunValues shapes(view);
  int arrows = 0;
  for (const RunValueRecord& record : shapes.PartValueRecords(*t1)) arrows += (record.flags & kValueIsCurrent) != 0;
  EXPECT_EQ(arrows, 2);
}

// A label keeps where the user dragged it after saving, reopening and a
// rerun; lines that name no part or lack fields are dropped on reading.
TEST_F(ResultValuesTest, ADraggedLabelKeepsItsPlaceInTheFile) {
  Open(std::string(QUARVEL_SOURCE_DIR) + "/examples/divider.cir");
  ASSERT_EQ(RunDynamicDcValues(view), 0);
  // Not const, because the test moves the label through this pointer.
  ValueRecord* v1 = nullptr;
  for (ValueRecord& record : view.valueRecords) {
    if (GetPartAttribute(record.part, kAttrPart) == "V1" && (record.flags & kValueCurrent) != 0) v1 = &record;
  }
  ASSERT_NE(v1, nullptr);
  v1->offsetX = 40;
  v1->offsetY = -16;
  // Copies the offsets from the value records to the circuit, which is what gets saved. Without
  // this call before SaveToPath the file would know nothing of the drag.
  KeepConditionOffsets(view.Circuit(), view.valueRecords);
  const std::string path = folder.Path("data/moved.cir");
  ASSERT_EQ(view.SaveToPath(path), 0);
  const std::string text = FileText("data/moved.cir");
  // The line holds the part, a number for the kind, the anchor and then the offset from it.
  const std::string line = "Offset=V1,8," + std::to_string(v1->anchorX) + "," + std::to_string(v1->anchorY) + ",40,-16";
  EXPECT_NE(text.find("[Condition Offsets]\n" + line + "\n"), std::string::npos) << text;

  std::string edited = text;
  // Goes in ahead of the good line: one line with too few fields, one for a part R9, one with a
  // letter where a number belongs, and one that is no entry at all. The good line must still be
  // read after them.
  edited.insert(edited.find(line), "Offset=R9,1,2\nOffset=R9,8,1,2,3,4\nOffset=R1,8,x,2,3,4\nRubbish\n");
  WriteText("data/edited.cir", edited);
  // A second view shares no records with the first, so the offset found below can only have come
  // from the file.
  CCirDraw reopened;
  reopened.SetMeasureContext(&measure);
  ASSERT_EQ(reopened.ReadFile(folder.Path("data/edited.cir")), 0);
  ASSERT_EQ(reopened.Circuit().conditionOffsets.size(), 1u);
  // The value records come from a run, so the offsets that were read need this rerun to be
  // attached to their labels.
  ASSERT_EQ(RunDynamicDcValues(reopened), 0);
  int moved = 0;
  for (const ValueRecord& record : reopened.valueRecords) {
    if (record.offsetX == 0 && record.offsetY == 0) continue;
    ++moved;
    EXPECT_EQ(GetPartAttribute(record.part, kAttrPart), "V1");
    EXPECT_EQ(record.offsetX, 40);
    EXPECT_EQ(record.offsetY, -16);
  }
  EXPECT_EQ(moved, 1);
  ASSERT_EQ(reopened.SaveToPath(folder.Path("data/again.cir")), 0);
  // Equal to the first save, so the dropped lines leave no trace and reading followed by writing
  // changes nothing.
  EXPECT_EQ(FileText("data/again.cir"), text);
}

TEST(ValueLabelText, CurrentsShowTheirMagnitudePowersTheirSign) {
  const NumberFormat format = Prefs().nodeVoltageFormat;
  ValueRecord current;
  current.flags = kValueCurrent;
  current.firstValue = -2e-3;
  EXPECT_EQ(ValueLabelText(current, {true, false, false}, format), "2M");
  // A record whose kind is switched off gives an empty text, whatever its value.
  EXPECT_EQ(ValueLabelText(current, {false, true, true}, format), "");
  // The hidden flag outweighs all three switches.
  current.flags |= kValueHidden;
  EXPECT_EQ(ValueLabelText(current, {true, true, true}, format), "");

  ValueRecord diode;
  diode.flags = kValueDissipatedPower | kValueStoredPower | kValueCondition;
  // A dissipated power of 0 is left out, so the label begins with the stored power and has no
  // "pd=" part.
  diode.firstValue = 0;
  diode.secondValue = 1e-6;
  diode.condition = 2;
  EXPECT_EQ(ValueLabelText(diode, {false, true, false}, format), "ps=1U");
  EXPECT_EQ(ValueLabelText(diode, {false, false, true}, format), "ON");
  EXPECT_EQ(ValueLabelText(diode, {false, true, true}, format), "ps=1U\r\nON");
  // Silences the condition alone; the power stays.
  diode.flags |= kValueConditionOff;
  EXPECT_EQ(ValueLabelText(diode, {false, true, true}, format), "ps=1U");
}

// An erased strip is one unit larger on every side than the area it clears. In the first case the
// old label reached 60 and the new one ends at 50, so 50 to 60 is cleared as 49 to 61. On another
// row the new label's own area is cleared, and a label that is not shorter needs nothing.
TEST(RefreshValueBackground, ErasesOnlyWhatTheNewLabelLeavesUncovered) {
  const Rect clip{0, -100, 1000, 100};
  struct Case {
    const char* what;
    Rect fresh;
    Rect stored;
    std::vector<Rect> erased;
  };
  const Case cases[] = {
      {"same left, shorter", {10, 0, 50, 10}, {10, 0, 60, 10}, {{49, -1, 61, 11}}},
      {"moved right", {20, 0, 50, 10}, {10, 0, 60, 10}, {{9, -1, 29, 11}, {41, -1, 61, 11}}},
      {"another row", {10, 5, 50, 15}, {10, 0, 60, 10}, {{9, 4, 51, 16}}},
      {"not shorter", {10, 0, 60, 10}, {10, 0, 50, 10}, {}},
  };
  for (const Case& c : cases) {
    // A copy, because the call updates the stored rectangle it is given.
    Rect stored = c.stored;
    const std::vector<Rect> erased = RefreshValueBackground(c.fresh, stored, clip, false);
    ASSERT_EQ(erased.size(), c.erased.size()) << c.what;
    for (std::size_t i = 0; i < erased.size(); ++i) {
      EXPECT_EQ(erased[i].left, c.erased[i].left) << c.what;
      EXPECT_EQ(erased[i].top, c.erased[i].top) << c.what;
      EXPECT_EQ(erased[i].right, c.erased[i].right) << c.what;
      EXPECT_EQ(erased[i].bottom, c.erased[i].bottom) << c.what;
    }
  }
  Rect stored{10, 0, 60, 10};
  RefreshValueBackground({20, 0, 50, 10}, stored, clip, false);
  // The stored rectangle keeps its left edge of 10 and takes the new right edge, so it covers the
  // old start as well as the new label.
  EXPECT_EQ(stored.left, 10);
  EXPECT_EQ(stored.right, 50);
  Rect outside{10, 0, 60, 10};
  // The new label lies beyond the clip's right edge at 1000. Nothing is erased, and the stored
  // rectangle is left with no width.
  EXPECT_TRUE(RefreshValueBackground({2000, 0, 2050, 10}, outside, clip, false).empty());
  EXPECT_EQ(outside.right - outside.left, 0);
}

}  // namespace
