#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/component_file.h"
#include "circuit/loaded_points.h"
#include "circuit/part_attributes.h"
#include "circuit/shape.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "temp_folder.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(QUARVEL_TEST_DATA) + "/circuit/" + name; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}


// A library of the components the fixtures use.
class CircuitFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitNullComponent();
    previousDialog_ = SetMessageDialog(&dialog_);
    const int index = AddComponentFile(folder_.Path("test.cmp"));
    ASSERT_GE(index, 0);
    AddEntry(index, "Battery", 1, {{0, 0}, {0, 4}});
    AddEntry(index, "Resistor", 2, {{0, 0}, {2, 0}});
    AddEntry(index, "Capacitor", 4, {{0, 0}, {2, 0}});
    AddEntry(index, "Ground", 18, {{0, 0}});
  }
  void TearDown() override {
    SetMessageDialog(previousDialog_);
    FreeComponentFiles();
  }

  void AddEntry(int file, std::string_view name, int kind, std::vector<std::pair<int, int>> pins) {
    ComponentEntry* entry = ComponentFiles[static_cast<std::size_t>(file)].entries.AddNew(kComponentEntryListId);
    InitComponentEntry(*entry);
    SetComponentName(*entry, name);
    entry->kind = kind;
    entry->shape = &BuiltinShape;
    for (const auto& [x, y] : pins) {
      ComponentPin pin;
      pin.x = static_cast<int16_t>(x);
      pin.y = static_cast<int16_t>(y);
      entry->pins.push_back(pin);
    }
  }

  std::string Path(const std::string& name) const { return folder_.Path(name); }

  TempFolder folder_;
  CapturingMessageDialog dialog_;
  MessageDialog* previousDialog_ = nullptr;
};

TEST_F(CircuitFileTest, RichFileRoundTripsByteForByte) {
  CircuitDocument document;
  document.hasWindow = true;
  ASSERT_EQ(ReadCircuitFile(document, Fixture("rich.cir"), kLoadSilent), 0);
  ASSERT_EQ(SaveCircuitFile(document, Path("saved.cir")), 0);
  EXPECT_EQ(ReadText(Path("saved.cir")), ReadText(Fixture("rich.cir")));
}

}  // namespace
