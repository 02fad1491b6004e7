// Dynamic DC mode in the program on the offscreen platform: 17607 computes
// the circuit's operating point and keeps a copy, an Up step reruns it, F3
// leaves the mode and asks whether to restore only a changed circuit, and Yes
// gives back the circuit as read.

#include <QApplication>
#include <fstream>

#include "analysis/run_state.h"
#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/result_values.h"
#include "schematic/sliders.h"
#include "shell/command_ids.h"
#include "shell/file_types.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

constexpr const char* kRestoreQuestion = "Do you want to restore the circuit";

class DynamicDcModeTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    InstallExpressionEngine();
    InstallDeviceFamilies();
    RegisterAnalysisEntry();
    Start();
    path = Example("divider.cir");
    view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, path));
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
  }
  void TearDown() override {
    AnalysisRun.DynamicDcMode = 0;
    MainWindowFixture::TearDown();
  }
  CircuitObject* Part(const std::string& name) {
    for (CircuitObject& object : view->Circuit().objects) {
      if (object.IsPart() && GetPartAttribute(&object, kAttrPart) == name) return &object;
    }
    return nullptr;
  }
  // The text of the part's current label with the Currents display on.
  std::string Current(const std::string& name) {
    for (const ValueRecord& record : view->valueRecords) {
      if (record.part == Part(name) && (record.flags & kValueCurrent) != 0)
        return ValueLabelText(record, {true, false, false}, Prefs().nodeVoltageFormat);
    }
    return "<none>";
  }
  int Questions() const {
    int n = 0;
    for (const auto& message : dialog.Messages()) n += message.text.find(kRestoreQuestion) != std::string::npos;
    return n;
  }

  std::string path;
  CircuitWindowView* view = nullptr;
};

TEST_F(DynamicDcModeTest, AnEditRerunsAndLeavingOffersTheCopyBack) {
  ASSERT_EQ(view->SaveToPath(path), 0);
  const std::string before = ReadFileText(path);
  ASSERT_TRUE(Commands().Dispatch(cmd::kDynamicDc));
  EXPECT_EQ(AnalysisRun.DynamicDcMode, 1);
  EXPECT_TRUE(Commands().IsChecked(cmd::kDynamicDc));
  EXPECT_EQ(Current("V1"), "1M");
  EXPECT_TRUE(view->DisplaySwitchEnabled(kCmdShowCurrents));

  Prefs().showSlider = 1;
  CircuitObject* r1 = Part("R1");
  ASSERT_NE(r1, nullptr);
  r1->style.state |= kStateSelected;
  ASSERT_TRUE(Commands().Dispatch(kCmdSliderDown));
  EXPECT_EQ(GetPartAttribute(r1, kAttrValue), "1990");
  EXPECT_EQ(Current("V1"), "1.003M");

  dialog.SetAnswer(kButtonYes);
  ASSERT_TRUE(Commands().Dispatch(cmd::kRepeat));
  EXPECT_EQ(AnalysisRun.DynamicDcMode, 0);
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(GetPartAttribute(Part("R1"), kAttrValue), "2k");
  ASSERT_EQ(view->SaveToPath(path), 0);
  EXPECT_EQ(ReadFileText(path), before);
}

TEST_F(DynamicDcModeTest, AnUnchangedCircuitLeavesWithoutAQuestion) {
  ASSERT_TRUE(Commands().Dispatch(cmd::kDynamicDc));
  ASSERT_TRUE(Commands().Dispatch(cmd::kDynamicDc));
  EXPECT_EQ(AnalysisRun.DynamicDcMode, 0);
  EXPECT_FALSE(Commands().IsChecked(cmd::kDynamicDc));
  EXPECT_EQ(Questions(), 0);
}

// Only the window in front computes its values; another one does when it
// comes to the front.
TEST_F(DynamicDcModeTest, AWindowBroughtToTheFrontComputesItsValues) {
  auto* second = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, Example("rc_lowpass.cir")));
  ASSERT_NE(second, nullptr);
  QApplication::processEvents();
  ASSERT_TRUE(Commands().Dispatch(cmd::kDynamicDc));
  EXPECT_FALSE(second->valueRecords.empty());
  EXPECT_TRUE(view->valueRecords.empty());
  Frame().ActivateFrame(view->Frame());
  QApplication::processEvents();
  EXPECT_EQ(Current("V1"), "1M");
  ASSERT_TRUE(Commands().Dispatch(cmd::kDynamicDc));
}

// A circuit whose operating point fails shows its message once and leaves
// the mode with its value displays off.
TEST_F(DynamicDcModeTest, AFailingCircuitLeavesTheModeWithOneMessage) {
  std::string text = ReadFileText(path);
  text.replace(text.find("[Comp]\nName=Ground"), std::string("[Comp]\nName=Ground\nGrid=14,12\n").size(), "");
  const std::string broken = folder.Path("broken.cir");
  std::ofstream(broken) << text;
  auto* circuit = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, broken));
  ASSERT_NE(circuit, nullptr);
  QApplication::processEvents();
  circuit->showCurrents = true;
  const std::size_t before = dialog.Messages().size();
  ASSERT_TRUE(Commands().Dispatch(cmd::kDynamicDc));
  EXPECT_EQ(AnalysisRun.DynamicDcMode, 0);
  ASSERT_EQ(dialog.Messages().size(), before + 1);
  EXPECT_EQ(Questions(), 0) << dialog.Last().text;
  EXPECT_FALSE(circuit->showCurrents);
}

}  // namespace
