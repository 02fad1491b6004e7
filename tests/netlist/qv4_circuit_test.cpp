// A QV4 circuit file read and converted: values split into today's
// attributes, tolerances made models, parts renamed, defines expanded and
// their lines moved to the text area, curve expressions rewritten.

#include "netlist/qv4_conversion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_view_state.h"
#include "circuit/component_file.h"
#include "circuit/part_attributes.h"
#include "circuit/qv4_circuit_file.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "netlist/circuit_file_services.h"
#include "circuit/model_type.h"
#include "tests/circuit/test_library_entry.h"
#include "tests/core/temp_folder.h"

namespace {

class Qv4CircuitTest : public testing::Test {
 protected:
  // The shape file must be added before the entries, since each entry is made with its index. The
  // program folders point into the temporary folder, so the test does not depend on an installed
  // program. The file services come last and put in place the conversion hooks that TearDown
  // removes.
  void SetUp() override {
    InitNullComponent();
    std::string commandLine;
    InitProgramFolders(commandLine, folder_.File("quarvel"));
    previousDialog_ = SetMessageDialog(&dialog);
    shapes_ = AddShapeFile(folder_.File("test.shp"));
    const int file = AddComponentFile(folder_.File("test.cmp"));
    ASSERT_GE(file, 0);
    AddEntry(file, "Battery", 1, 2);
    AddEntry(file, "Resistor", 2, 2);
    AddEntry(file, "Ground", 18, 1);
    AddEntry(file, "K", 123, 0);
    InstallCircuitFileServices();
  }
  void TearDown() override {
    // The conversion and the device lookup are global hooks. They are cleared, and the libraries
    // and folders reset, so that later tests start without them.
    SetQv4Conversion(nullptr);
    SetStepDeviceLookup(nullptr);
    SetMessageDialog(previousDialog_);
    FreeComponentFiles();
    FreeShapeLibraries();
    std::string commandLine;
    InitProgramFolders(commandLine);
  }

  void AddEntry(int file, std::string_view name, int kind, int pins) {
    std::vector<TestPin> made;
    // The pins lie in a row two grid units apart: a part with two pins has them at x = 0 and x =
    // 2. They share one name, so only their positions tell them apart.
    for (int pin = 0; pin < pins; ++pin) made.push_back({"a", 2 * pin, 0});
    AddTestEntry(shapes_, file, name, kind, made);
  }

  static std::string FileText(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  std::string Fixture(std::string_view name) const { return std::string(QUARVEL_TEST_DATA) + "/qv4/" + std::string(name); }

  // The PART names and VALUE texts of the parts, in list order.
  std::vector<std::string> Parts() const {
    std::vector<std::string> parts;
    for (const CircuitObject& part : document.objects) {
      if (!part.IsPart()) continue;
      // A part with neither attribute still gives an entry, a bare "=", so the list also shows its
      // place in the document.
      parts.push_back(std::string(GetPartAttribute(&part, kAttrPart)) + "=" + std::string(GetPartAttribute(&part, kAttrValue)));
    }
    return parts;
  }
  const CircuitObject* Part(std::string_view name) const {
    for (const CircuitObject& part : document.objects)
      if (part.IsPart() && GetPartAttribute(&part, kAttrPart) == name) return &part;
    return nullptr;
  }

  CircuitDocument document;
  CapturingMessageDialog dialog;

  TempFolder folder_;

 private:
  MessageDialog* previousDialog_ = nullptr;
  int shapes_ = -1;
};

TEST_F(Qv4CircuitTest, DividerIsConvertedToTodaysAttributesAndText) {
  ASSERT_EQ(ReadCircuitFile(document, Fixture("divider.cir"), kLoadNoRenumber), status::kOk);
  ASSERT_FALSE(dialog.Messages().empty());
  // Only the start of the message is compared, here its first 44 characters.
  EXPECT_EQ(dialog.Messages().front().text.substr(0, 44), "Quarvel may assign nodes differently than QV");
  // The lone "=" is the ground. K1 stands last and has an empty value.
  EXPECT_EQ(Parts(), (std::vector<std::string>{"V1=5", "R1=1k", "RV=3K", "=", "K1="}));
  const CircuitObject* r1 = Part("R1");
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(GetPartAttribute(r1, kAttrModel), "RES1");
  // The tolerance leaves the resistor's value, which stays 1k, and becomes a LOT on the multiplier
  // of a new model. A multiplier of 1.0 keeps the nominal resistance unchanged.
  EXPECT_NE(document.textArea.find(".MODEL RES1 RES (R=1.0 LOT=5%)"), std::string::npos) << document.textArea;
  EXPECT_NE(document.textArea.find("*define RV 3k"), std::string::npos) << "a define no statement uses moves out:\n" << document.textArea;
  // The old statement is kept as a comment line, so the coupling is not counted twice beside the
  // K1 part.
  EXPECT_NE(document.textArea.find("*.MUTUAL L1 L2 0.9"), std::string::npos) << "the coupling became K1";
  const CircuitObject* k1 = Part("K1");
  ASSERT_NE(k1, nullptr);
  EXPECT_EQ(k1->x1, 5);
  EXPECT_EQ(k1->y1, 5);
  std::vector<std::string> texts;
  for (const GridText& text : document.gridTexts) texts.push_back(text.text);
  // The label OUT stays in the drawing, and a notice is placed there to tell the user where the
  // other text went.
  EXPECT_EQ(texts, (std::vector<std::string>{"OUT", "** Some text moved to Text area Type Ctrl+G **"}));

  const AnalysisKindState& transient = document.analysis.kinds[0];
  ASSERT_EQ(transient.curveRows.size(), 1u);
  EXPECT_EQ(transient.curveRows[0].yExpression, "v(1)+v(2)");
  EXPECT_EQ(transient.curveRows[0].options, 0x20 | 0x40 | 0x80);
  EXPECT_EQ(transient.limits.texts[0], "1m");
  EXPECT_EQ(transient.stepSlots[0].name, "R1");
  // Only the five lowest flag bits are compared; higher bits may be set without failing the test.
  EXPECT_EQ(transient.stepSlots[0].flags & 0x1f, 0x01 | 0x08 | 0x10);
  EXPECT_EQ(transient.monteCarlo, 0x1000 | 1);
  EXPECT_EQ(document.analysis.kinds[2].limits.sweep2Type, kSweepAuto);
}

TEST_F(Qv4CircuitTest, Qv4MacroIsRefused) {
  // The same file that converts as a circuit is refused when loaded as a macro. The reader shows
  // the message itself, so the caller must not report the failure again.
  EXPECT_EQ(ReadCircuitFile(document, Fixture("divider.cir"), kLoadAsMacro), status::kAlreadyReported);
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_EQ(dialog.Messages().front().text.substr(0, 40), "Attempted to load an QV4 macro circuit w");
}

TEST_F(Qv4CircuitTest, SteppedModelsNameTheirDeviceInOlderFiles) {
  StepSlot& slot = document.analysis.kinds[0].stepSlots[0];
  slot.flags = kStepEnabled | kStepLinear | kStepModel;
  // The name of a stepped model holds its type and then the model's name. The older format also
  // stores the type as a number, which the test takes from ModelTypeByName instead of fixing it
  // here.
  slot.name = "NPN QFAST";
  slot.param = "BF";
  const std::string path = folder_.File("stepped.cir");
  CircuitViewState view;
  ASSERT_EQ(WriteCircuitFile(document, view, path, kVersion520), status::kOk);
  const std::string text = FileText(path);
  EXPECT_NE(text.find("Device=" + std::to_string(ModelTypeByName("NPN"))), std::string::npos) << text;
  // The slot is still flagged as a model step, so the missing Device line follows from the name
  // alone. The second write replaces the first file, so no line of it can be found here.
  slot.name = "R1";
  ASSERT_EQ(WriteCircuitFile(document, view, path, kVersion520), status::kOk);
  EXPECT_EQ(FileText(path).find("Device="), std::string::npos) << "a component name names no model type";
}

}  // namespace
