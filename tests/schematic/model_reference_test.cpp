// The statement the attribute dialog writes for an edited library model,
// against ngspice: the diode D1N4148 of the shipped library with IS edited
// to 5N.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "circuit/model_type.h"
#include "core/format_text.h"
#include "netlist/library_list.h"
#include "schematic/attribute_dialog_controller.h"
#include "tests/circuit/temp_folder.h"
#include "tests/devices/ngspice_oracle.h"
#include "tests/netlist/deck_run_fixture.h"
#include "attribute_dialog_fixture.h"
#include "attribute_parts.h"

namespace {

constexpr int kDiodeKind = 5;
constexpr double kNgspiceCurrent = 10.049e-3;  // ngspice-39, 0.7 V across the diode

class ModelReference : public DeckRun {
 protected:
  // The dialog on a diode naming D1N4148, IS typed as 5N, OK: the text area's
  // lines without the comments.
  std::string WrittenStatement() {
    CircuitDocument document;
    SpiceCircuit models(document);
    models.title = "reference.cir";
    // A copy: the search writes its index beside the library, and the build's
    // program folder is read by tests running beside this one.
    const std::string library = folder.Path("DIODE.LIB");
    std::filesystem::copy_file(std::string(QUARVEL_PROGRAM_DIR) + "/library/DIODE.LIB", library);
    FindLibraryInList(models.libraries, library, 0, false);
    RecordingCircuitView view(models);
    RecordingAttributeWindow window;
    AttributeParts parts;
    CircuitObject& d1 =
        parts.Add(document, parts.Component(kDiodeKind, "Diode"), 0, 0, {{"PART", "D1"}, {"MODEL", "D1N4148"}});
    AttributeDialogController dialog(view, d1, 2, false);
    dialog.Open(window);
    EXPECT_TRUE(dialog.Model().FromLibrary());
    dialog.LeaveParam(ModelParamIndex(model_type::kDiode, "IS"), "5N");
    EXPECT_EQ(dialog.SourceLine(), "Source:Local text area of " + view.Title());
    EXPECT_TRUE(dialog.Ok());
    EXPECT_EQ(view.area.Line(0), "*** From file " + library) << "the statement names the library it came from";
    std::string statement;
    for (int line = 0; line < view.area.LineCount(); ++line)
      if (!view.area.Line(line).starts_with("*")) statement += view.area.Line(line) + "\n";
    return statement;
  }

  TempFolder folder;
};

TEST_F(ModelReference, AnEditedLibraryDiodeRunsAsInNgspice) {
  const std::string statement = WrittenStatement();
  ASSERT_NE(statement.find("IS=5N"), std::string::npos) << statement;

  std::string log;
  const NgspiceRows current = RunNgspiceDeck("V1 1 0 0.7\nD1 1 0 D1N4148\n" + statement + ".op\n", "i(v1)", &log);
  ASSERT_EQ(current.size(), 1u) << log;
  EXPECT_NEAR(-current[0][1], kNgspiceCurrent, 0.001e-3) << statement;

  // Driven by that current, the diode stands at 0.7 V in ngspice and here.
  const std::string driven = FormatText("I1 0 1 DC %.15g\nD1 1 0 D1N4148\n", -current[0][1]) + statement;
  const NgspiceRows voltage = RunNgspiceDeck(driven + ".op\n", "v(1)", &log);
  ASSERT_EQ(voltage.size(), 1u) << log;
  ASSERT_EQ(Build(driven), status::kOk) << MessageText();
  EXPECT_NEAR(OperatingPoint(Node("1")), voltage[0][1], 1e-4);
  EXPECT_NEAR(voltage[0][1], 0.7, 1e-4);
}

}  // namespace
