// The supply step of the attribute dialog for op-amps of level 3: batteries,
// grounds and node names on the page "Power Supplies", reused by value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/part_attributes.h"
#include "core/program_folders.h"
#include "netlist/device_line.h"
#include "netlist/model_statement.h"
#include "shell/preference_values.h"
#include "tests/circuit/standard_libraries.h"
#include "attribute_dialog_fixture.h"

namespace {

constexpr int kBatteryKind = 1;
constexpr int kGroundKind = 18;

class AttributeSuppliesTest : public AttributeDialogTest {
 protected:
  void SetUp() override {
    AttributeDialogTest::SetUp();
    ASSERT_EQ(LoadStandardLibraries(), 0);
    FindComponentByKind(0);
    // The drawing starts with one page, so a page added for the supplies has index 1. Both
    // preferences are set here because the supply step depends on them; a test that wants no
    // supplies switches the first one off itself.
    document.SetPageCount(1);
    document.hasWindow = true;
    Prefs().addOpampPowerSupplies = 1;
    Prefs().opampPowerWarning = 1;
  }
  void TearDown() override {
    FindComponentByKind(0);
    FreeStandardLibraries();
    ResetFolderPaths();
    AttributeDialogTest::TearDown();
  }
  // A statement that does not parse is recorded as a failure here, ahead of the dialog finding no
  // model.
  void Statement(const std::string& text) {
    const ModelStatementSource source{model_source::kCircuitText, nullptr, 0, "divider.cir"};
    ASSERT_EQ(ParseModelStatement(circuit, text, 1, source), 0);
  }
  // Only x differs between calls; 20, 60 and 100 keep the op-amps well apart, so the pins of one
  // do not meet another's.
  CircuitObject& Opamp(std::string_view name, std::string_view model, int x) {
    CircuitObject& part = parts.Add(document, *FindComponent("Opamp", nullptr, false), x, 20,
                                    {{"PART", name}, {"MODEL", model}});
    return part;
  }
  // The supplies are added by Ok, and they depend on the level and voltages of the model, so the
  // model has to be loaded before that.
  void ApplyOn(CircuitObject& part) {
    Open(part);
    ASSERT_TRUE(dialog->Model().Loaded());
    ASSERT_TRUE(dialog->Ok());
  }
  // Texts come in list order, so the expected vectors also fix the order in which labels are
  // added: the VC pair before the VE pair.
  std::vector<std::string> Labels() const {
    std::vector<std::string> texts;
    for (const GridText& text : document.gridTexts) texts.push_back(text.text);
    return texts;
  }
  std::vector<std::string> BatteryValues() const {
    std::vector<std::string> values;
    for (const CircuitObject& part : document.objects)
      if (part.IsPart() && part.DeviceKindNumber() == kBatteryKind)
        values.emplace_back(GetPartAttribute(&part, kAttrValue));
    return values;
  }
  int Count(int kind) const {
    int count = 0;
    // The comparison adds 1 or 0. IsPart is asked first, so the device kind is read only from
    // parts.
    for (const CircuitObject& part : document.objects) count += part.IsPart() && part.DeviceKindNumber() == kind;
    return count;
  }
};

TEST_F(AttributeSuppliesTest, LevelThreeGetsBatteriesOnThePowerPageAndLaterOnesNumberedOrReused) {
  Statement(".MODEL OA741_3 OPA (LEVEL=3 VCC=15 VEE=-15)");
  Statement(".MODEL OA12 OPA (LEVEL=3 VCC=12 VEE=-12)");
  // The first op-amp adds the page, two batteries with a ground each, and two labels for each
  // supply, VC and VE.
  ApplyOn(Opamp("X1", "OA741_3", 20));
  ASSERT_EQ(document.pages.size(), 2u);
  EXPECT_EQ(document.pages[1].name, "Power Supplies");
  EXPECT_EQ(Labels(), (std::vector<std::string>{"VC", "VC", "VE", "VE"}));
  EXPECT_EQ(BatteryValues(), (std::vector<std::string>{"15", "-15"}));
  EXPECT_EQ(Count(kGroundKind), 2);
  for (const CircuitObject& part : document.objects) {
    if (part.DeviceKindNumber() == kBatteryKind) {
      EXPECT_EQ(part.page, 1);
    }
  }
  ASSERT_EQ(messages.Messages().size(), 1u);
  // rfind at position 0 tests only for the beginning of the message, so the text after it may
  // vary.
  EXPECT_EQ(messages.Last().text.rfind("Opamp power supplies added.", 0), 0u);

  // No battery has 12 or -12 volts yet, so a second pair is added, and its node names get the
  // number 1 because VC and VE are taken.
  CircuitObject& x2 = Opamp("X2", "OA12", 60);
  ApplyOn(x2);

  EXPECT_EQ(Labels(), (std::vector<std::string>{"VC", "VC", "VE", "VE", "VC1", "VC1", "VE1", "VE1"}));
  EXPECT_EQ(BatteryValues(), (std::vector<std::string>{"15", "-15", "12", "-12"}));

  // X3 has the same voltages as X1. It gets no battery and just one label for each supply, so the
  // count goes from 8 to 10, with the old names VC and VE.
  CircuitObject& x3 = Opamp("X3", "OA741_3", 100);
  ApplyOn(x3);
  EXPECT_EQ(BatteryValues().size(), 4u) << "the first pair is reused by value";
  EXPECT_EQ(Labels().size(), 10u);
  EXPECT_EQ(Labels()[8], "VC");
  EXPECT_EQ(Labels()[9], "VE");

  const std::size_t texts = Labels().size();
  ApplyOn(x3);
  EXPECT_EQ(Labels().size(), texts) << "an op-amp whose supply pins are joined already gets nothing";
}

TEST_F(AttributeSuppliesTest, OtherLevelsAndTheOffPreferenceAddNothing) {
  Statement(".MODEL OA2 OPA (LEVEL=2)");
  Statement(".MODEL OA741_3 OPA (LEVEL=3)");
  // Each op-amp is held back by one condition alone: X1 has the preference on but a level 2 model,
  // X2 has a level 3 model but the preference off.
  ApplyOn(Opamp("X1", "OA2", 20));
  Prefs().addOpampPowerSupplies = 0;
  ApplyOn(Opamp("X2", "OA741_3", 60));
  EXPECT_TRUE(Labels().empty());
  EXPECT_EQ(document.pages.size(), 1u);
  EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
