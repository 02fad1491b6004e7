// Convert to Library: the models of a library text outside its subcircuits
// become models of a binary library, which reads back with their values.

#include <sstream>
#include <string>

#include "circuit/model_type.h"
#include "netlist/lbr_document.h"
#include "netlist/lbr_spice_library.h"
#include "schematic/lbr_conversion.h"
#include "tests/circuit/temp_folder.h"
#include "tests/devices/ngspice_oracle.h"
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

// A test circuit per model of the text: each device biased on nodes of its
// own, so that every node voltage depends on its model alone.
struct ModelBench {
  std::string circuit;
  std::string vectors;
};

ModelBench BenchOf(const std::string& library) {
  ModelBench bench;
  std::istringstream lines(library);
  int n = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string keyword, name, type;
    words >> keyword >> name >> type;
    if (keyword != ".MODEL") continue;
    const std::string k = std::to_string(++n);
    if (type == "D") {
      bench.circuit += "I" + k + " 0 a" + k + " 1M\nD" + k + " a" + k + " 0 " + name + "\n";
      bench.vectors += " v(a" + k + ")";
    } else if (type == "NPN" || type == "PNP") {
      const std::string supply = type == "NPN" ? "5" : "-5";
      bench.circuit += "V" + k + " s" + k + " 0 " + supply + "\nRC" + k + " s" + k + " c" + k + " 1K\nRB" + k + " s" +
                       k + " b" + k + " 200K\nQ" + k + " c" + k + " b" + k + " 0 " + name + "\n";
      bench.vectors += " v(c" + k + ") v(b" + k + ")";
    } else {
      const std::string supply = type == "NMOS" ? "10" : "-10";
      const std::string gate = type == "NMOS" ? "4" : "-4";
      bench.circuit += "V" + k + " s" + k + " 0 " + supply + "\nVG" + k + " g" + k + " 0 " + gate + "\nRD" + k + " s" +
                       k + " d" + k + " 100\nM" + k + " d" + k + " g" + k + " 0 0 " + name + "\n";
      bench.vectors += " v(d" + k + ")";
    }
  }
  return bench;
}

// The shipped diode, bipolar and MOSFET libraries made into a binary library
// and written back as a SPICE library: ngspice reads it without a warning,
// and every model biases its test circuit as the original text does.
TEST_F(LbrConversion, ShippedLibrariesComeBackAsTextThatNgspiceRunsAlike) {
  std::string original;
  for (const char* name : {"DIODE.LIB", "BJT.LIB", "MOSFET.LIB"})
    original += ReadFileText(std::string(QUARVEL_PROGRAM_DIR) + "/library/" + name);
  Edit().SetText(original);
  LbrDocument library(folder.Path("shipped.lbr"));
  ASSERT_EQ(ConvertTextToLibrary(view, library), 0);
  ASSERT_EQ(library.Models().size(), 7u);
  const std::string converted = folder.Path("shipped.lib");
  ASSERT_EQ(WriteLbrAsSpiceLibrary(library.Models(), converted, "", "", ""), 0);
  const std::string originalPath = folder.Write("original.lib", original);

  const ModelBench bench = BenchOf(original);
  std::string log;
  const NgspiceRows reference = RunNgspiceDeck(".include '" + originalPath + "'\n" + bench.circuit + ".op\n",
                                               bench.vectors, &log);
  const NgspiceRows rows = RunNgspiceDeck(".include '" + converted + "'\n" + bench.circuit + ".op\n", bench.vectors, &log);
  ASSERT_EQ(reference.size(), 1u);
  ASSERT_EQ(rows.size(), 1u) << log << ReadFileText(converted);
  EXPECT_EQ(log.find("arning"), std::string::npos) << log;
  ASSERT_EQ(rows[0].size(), reference[0].size());
  for (std::size_t i = 1; i < rows[0].size(); ++i)
    EXPECT_NEAR(rows[0][i], reference[0][i], 1e-5) << "vector " << i << ":" << bench.vectors;
}

}  // namespace
