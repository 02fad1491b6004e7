// Convert to Library: the models of a library text outside its subcircuits
// become models of a binary library, which reads back with their values.

#include <string>

#include "circuit/model_type.h"
#include "netlist/lbr_document.h"
#include "schematic/lbr_conversion.h"
#include "tests/circuit/temp_folder.h"
#include "tests/schematic/text_window_fixture.h"

namespace {

class LbrConversion : public TextWindowTest {
 protected:
  TempFolder folder;
};

double Value(const LbrModel& model, const char* name) {
  return model.values[static_cast<std::size_t>(ModelParamIndex(model.modelType, name))].number;
}

TEST_F(LbrConversion, ModelsOutsideSubcircuitsReadBackWithTheirValues) {
  Edit().SetText(
      "* parts\r\n"
      ".MODEL D1N4148 D(IS=2.52N RS=.568)\r\n"
      ".SUBCKT AMP IN OUT\r\n"
      ".MODEL INNER D(IS=1F)\r\n"
      ".ENDS\r\n"
      ".model q2n2222 npn(bf=255.9\r\n"
      "+ is=14.34f)\r\n"
      ".MODEL BROKEN XYZ(IS=1)\r\n");
  const std::string path = folder.Path("parts.lbr");
  LbrDocument library(path);
  ASSERT_EQ(ConvertTextToLibrary(view, library), 0);
  EXPECT_TRUE(library.Modified());
  ASSERT_EQ(library.Save(), 0);

  LbrDocument read(path);
  ASSERT_EQ(read.Open(), 0);
  ASSERT_EQ(read.Models().size(), 2u) << "not the model inside the subcircuit, nor the one that does not parse";
  const LbrModel& diode = read.Models()[0];
  EXPECT_EQ(diode.name, "D1N4148");
  EXPECT_EQ(diode.modelType, model_type::kDiode);
  EXPECT_DOUBLE_EQ(Value(diode, "IS"), 2.52e-9);
  EXPECT_DOUBLE_EQ(Value(diode, "RS"), 0.568);
  const LbrModel& transistor = read.Models()[1];
  EXPECT_EQ(transistor.name, "Q2N2222");
  EXPECT_DOUBLE_EQ(Value(transistor, "BF"), 255.9);
  EXPECT_DOUBLE_EQ(Value(transistor, "IS"), 14.34e-15);
}

}  // namespace
