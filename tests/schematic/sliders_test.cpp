// The sliders of dynamic DC mode: their step, their range as the part's
// attributes give it, where the knob lies, and the Up and Down keys.

#include "schematic/sliders.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/run_state.h"
#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/part_attributes.h"
#include "circuit/shape_file.h"
#include "circuit/slider_range.h"
#include "core/program_folders.h"
#include "schematic/cir_draw.h"
#include "shell/preference_values.h"
#include "shell/recording_draw_context.h"
#include "tests/shell/batch_run_fixture.h"

namespace {

TEST(SliderStep, APowerOfTenNearAFiftiethOfTheRange) {
  // A fiftieth is rounded to a power of ten: 1000 / 50 = 20 gives 10, and 3 / 50 = 0.06 gives
  // 0.01, not 0.1. A negative range keeps its sign in the step, and an empty range gives 0.
  const struct {
    double range, step;
  } cases[] = {{1000, 10}, {10, 0.1}, {-10, -0.1}, {0, 0}, {1, 0.01}, {3, 0.01}, {5e-6, 1e-7}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(SliderStep(c.range), c.step) << c.range;
}

// Counts the operating points the view asks for.
class CountingHooks : public CirEditorHooks {
 public:
  void RunDynamicDc(CCirDraw&, int) override { ++runs; }
  int runs = 0;
};

// A view whose window is there: its edits record undo steps.
class ShownCircuit : public CCirDraw {
 public:
  bool FrameExists() const override { return true; }
};

// Sliders depend on globals as well as on the view: the dynamic DC mode and the preference that
// shows them. Both are switched on for each test and off afterwards, and the component and shape
// libraries are loaded and freed around it.
class SlidersTest : public BatchRunFixture {
 protected:
  void SetUp() override {
    BatchRunFixture::SetUp();
    // Set after the base SetUp, so that this is the value the tests run with.
    BatchMode = 0;
    LoadProgramLibraries();
    view.SetMeasureContext(&measure);
    view.SetEditorHooks(&hooks);
    AnalysisRun.DynamicDcMode = 1;
    Prefs().showSlider = 1;
  }
  void TearDown() override {
    AnalysisRun.DynamicDcMode = 0;
    Prefs().showSlider = 0;
    FreeComponentFiles();
    FreeShapeLibraries();
    BatchRunFixture::TearDown();
  }
  // A resistor at grid (6, 10) with the slider bounds and VALUE given.
  CircuitObject& Resistor(const std::string& lo, const std::string& hi, const std::string& value) {
    // Something valid to refer to if the file yields no part; the failure is recorded by
    // ADD_FAILURE. ASSERT macros cannot be used here, because they return without a value.
    static CircuitObject none;
    // The part comes from a circuit file, so its attributes take the same way in as a user's. Each
    // call reads the file anew and replaces the circuit: a reference from an earlier call must not
    // be used afterwards.
    WriteText("r.cir", "[Main]\nFileType=CIR\nVersion=7.00\n\n[Comp]\nName=Resistor\nGrid=6,10\n\n"
                       "[Attr]\nONV=0,7,PART,R1\nStyle=8192\n\n[Attr]\nONV=0,21,VALUE," + value +
                       "\nStyle=8192\n\n[Attr]\nONV=0,28,SLIDER_MIN," + lo +
                       "\nStyle=0\n\n[Attr]\nONV=0,35,SLIDER_MAX," + hi + "\nStyle=0\n");
    EXPECT_EQ(view.ReadFile(folder.Path("r.cir")), 0);
    for (CircuitObject& object : view.Circuit().objects) {
      if (object.IsPart()) return object;
    }
    ADD_FAILURE() << "no part";
    return none;
  }

  // Declared ahead of view, which is handed the addresses of both. Members are destroyed in
  // reverse order, so the view goes first and never outlives them.
  RecordingDrawContext measure;
  CountingHooks hooks;
  ShownCircuit view;
};

TEST_F(SlidersTest, BoundsTheWrongWayRoundAreExchangedAndWrittenBack) {
  CircuitObject& r1 = Resistor("10", "0", "5");
  // Reading the range can change the part: bounds given as 10 and 0 are returned as 0 and 10, and
  // the exchanged values are stored in its attributes.
  const SliderRange range = ReadSliderRange(view.Circuit(), r1);
  EXPECT_EQ(range.lo, 0);
  EXPECT_EQ(range.hi, 10);
  EXPECT_EQ(GetPartAttribute(&r1, kAttrSliderMin), "0");
  EXPECT_EQ(GetPartAttribute(&r1, kAttrSliderMax), "10");
}

TEST_F(SlidersTest, AValueOutsideTheRangeWidensIt) {
  CircuitObject& r1 = Resistor("0", "10", "25");
  // The value 25 lies above the upper bound 10, so the bound moves to the value, not the value to
  // the bound. The new bound is stored in the part too.
  EXPECT_EQ(ReadSliderRange(view.Circuit(), r1).hi, 25);
  EXPECT_EQ(GetPartAttribute(&r1, kAttrSliderMax), "25");
}

TEST_F(SlidersTest, TheKnobSitsAlongThePartAtItsValue) {
  CircuitObject& r1 = Resistor("0", "10", "5");
  const SliderShape shape = SliderGeometry(r1, ReadSliderRange(view.Circuit(), r1));
  // The value 5 is halfway through 0 to 10. The knob is 8 wide and 16 high, centred on x = 72. The
  // point 12 to the right of the hit area's left edge reads 2.5, a quarter of the range, so the
  // whole track is 48 long.
  EXPECT_EQ(shape.knob.left, 68);
  EXPECT_EQ(shape.knob.top, 88);
  EXPECT_EQ(shape.knob.right, 76);
  EXPECT_EQ(shape.knob.bottom, 104);
  // A quarter along the track.
  EXPECT_EQ(SliderValueAt(r1, {0, 10, 5}, {shape.hit.left + 12, shape.hit.top + 4}), "2.5");
}

TEST_F(SlidersTest, UpStepsTheSelectedPartOnceWithOneRerun) {
  CircuitObject& r1 = Resistor("0", "10", "2.5");
  // The step command applies to the selected part; without this state bit there would be nothing
  // to move.
  r1.style.state |= kStateSelected;
  EXPECT_TRUE(OnSliderStep(view, kCmdSliderUp));
  // The range of 10 gives a step of 0.1, so 2.5 becomes 2.6. The two Down steps further on lead
  // through 2.5 to 2.4.
  EXPECT_EQ(GetPartAttribute(&r1, kAttrValue), "2.6");
  EXPECT_EQ(hooks.runs, 1);
  ASSERT_NE(view.CurrentUndoStep(), nullptr);
  EXPECT_EQ(view.CurrentUndoStep()->description, "Slider change");
  EXPECT_TRUE(OnSliderStep(view, kCmdSliderDown));
  EXPECT_TRUE(OnSliderStep(view, kCmdSliderDown));
  EXPECT_EQ(GetPartAttribute(&r1, kAttrValue), "2.4");
  // At the top of the range nothing changes and nothing runs.
  SetPartAttribute(&view.Circuit(), r1, kAttrValue, "10");
  hooks.runs = 0;
  // True means that the command was taken, not that the value moved: at the upper bound it is
  // still handled, but no new operating point is asked for. With the mode off, below, it returns
  // false.
  EXPECT_TRUE(OnSliderStep(view, kCmdSliderUp));
  EXPECT_EQ(hooks.runs, 0);
  AnalysisRun.DynamicDcMode = 0;
  EXPECT_FALSE(OnSliderStep(view, kCmdSliderUp));
}

// A new part's range, and one after its attribute dialog closed, reaches its
// value on the value's side.
TEST_F(SlidersTest, TheDefaultRangeReachesTheValue) {
  // The range starts as 0 to 1 and one end is moved if the value lies beyond it: "2k" raises the
  // upper end to 2000, "-5" lowers the lower end to -5. "{" is no number and leaves 0 to 1.
  const struct {
    const char* value;
    const char* lo;
    const char* hi;
  } cases[] = {{"2k", "0", "2000"}, {"-5", "-5", "1"}, {"0.5", "0", "1"}, {"{", "0", "1"}};
  for (const auto& c : cases) {
    CircuitObject& r1 = Resistor("0", "1", c.value);
    SetDefaultSliderRange(view.Circuit(), r1);
    EXPECT_EQ(GetPartAttribute(&r1, kAttrSliderMin), c.lo) << c.value;
    EXPECT_EQ(GetPartAttribute(&r1, kAttrSliderMax), c.hi) << c.value;
  }
  EXPECT_TRUE(HasSliderValue(30));
  EXPECT_FALSE(HasSliderValue(4));
}

}  // namespace
