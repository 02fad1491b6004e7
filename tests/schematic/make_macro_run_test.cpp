// A circuit whose resistor becomes a macro simulates as before: a divider of
// 3 V over R1 (2k) and R2 (1k) gives 1 V at OUT in a batch run, before Make
// Macro and after it, with R1 inside the macro file, as ngspice gives it for
// the divider with R1 in a subcircuit.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/shape_file.h"
#include "core/parse_number.h"
#include "core/program_folders.h"
#include "schematic/cir_draw.h"
#include "schematic/make_macro.h"
#include "schematic/text_edit_host.h"
#include "shell/batch_run.h"
#include "shell/engine_batch_host.h"
#include "shell/recording_draw_context.h"
#include "tests/devices/ngspice_oracle.h"
#include "tests/schematic/recording_text_edit_host.h"
#include "tests/shell/batch_run_fixture.h"

namespace {

// R2 from ground to OUT, a wire to R1, R1, a wire to the battery's + pin.
constexpr char kDivider[] =
    "[Main]\nFileType=CIR\nVersion=7.00\nProgram=Quarvel\n\n"
    "[Comp]\nName=Ground\nGrid=2,10\n\n"
    "[Comp]\nName=Resistor\nGrid=2,10\n\n[Attr]\nONV=0,-6,PART,R2\nStyle=8192\n\n[Attr]\nONV=0,6,VALUE,1k\nStyle=8192\n\n"
    "[Wire]\nGrids=6,10,10,10\n\n"
    "[Comp]\nName=Resistor\nGrid=10,10\n\n[Attr]\nONV=0,-6,PART,R1\nStyle=8192\n\n[Attr]\nONV=0,6,VALUE,2k\n"
    "Style=8192\n\n"
    "[Wire]\nGrids=14,10,18,10\n\n"
    "[Comp]\nName=Battery\nGrid=18,10\n\n[Attr]\nONV=0,-6,PART,V1\nStyle=8192\n\n[Attr]\nONV=0,6,VALUE,3\nStyle=8192\n\n"
    "[Comp]\nName=Ground\nGrid=22,10\n\n"
    "[Grid Text]\nText=OUT\nGrid=6,10\n\n"
    "[WaveForm]\nAnalysis=Transient\nOptions=OUTPUT,LINEARX,LINEARY\nPlt=1\nXExp=T\nYExp=v(OUT)\n";

class FileMacroHost : public MakeMacroHost {
 public:
  explicit FileMacroHost(std::string file) : path(std::move(file)) {}
  bool RunMacroFileDialog(CMakeMacroDialog& dialog) override {
    dialog.SetPath(path);
    return true;
  }
  GridText* RunPinNameDialog(CPinNameDialog& dialog) override { return dialog.OnOK(0); }
  int NewMacroCircuit(const std::string&, CCirDraw*& view) override {
    macro.SetMeasureContext(&measure);
    macro.Circuit().hasWindow = true;
    view = &macro;
    return 6;
  }
  void CloseMacroCircuit(CCirDraw&) override {}
  void ShowMacroCircuit(CCirDraw&) override {}
  void ComponentsChanged() override {}

  std::string path;
  RecordingDrawContext measure;
  CCirDraw macro;
};

class MakeMacroRun : public BatchRunFixture {
 protected:
  void SetUp() override {
    BatchRunFixture::SetUp();
    LoadProgramLibraries();
    ResetFolderPaths();
    SetFolderList(kDataFolders, folder.Path("data/"));
  }
  void TearDown() override {
    FreeComponentFiles();
    FreeShapeLibraries();
    BatchRunFixture::TearDown();
  }

  // V(OUT) at every point of the transient of the circuit file in the data
  // folder; empty when the run gave no rows.
  std::vector<double> OutputOf(const std::string& name) {
    WriteText("data/run.bat", name + " /T\n");
    EngineBatchHost host;
    EXPECT_EQ(RunBatchFile(folder.Path("data/run.bat"), host), 0);
    const std::string output = FileText("data/" + std::filesystem::path(name).stem().string() + ".TNO");
    std::vector<double> values;
    const std::size_t heading = output.find("v(OUT)\n");
    if (heading == std::string::npos) return values;
    std::istringstream rows(output.substr(output.find('\n', output.find('\n', heading) + 1) + 1));
    std::string time, value;
    while (rows >> time >> value) values.push_back(ParseNumber(value));
    return values;
  }
};

TEST_F(MakeMacroRun, TheOperatingPointIsTheSameBeforeAndAfter) {
  WriteText("data/before.cir", kDivider);
  const std::vector<double> before = OutputOf("before.cir");
  ASSERT_FALSE(before.empty()) << FileText("data/run.DOC");
  EXPECT_NEAR(before.front(), 1.0, 1e-9);

  CCirDraw view;
  RecordingTextEditHost textHost;
  RecordingDrawContext measure;
  view.TextArea().AttachWindow(&textHost);
  view.SetMeasureContext(&measure);
  view.Circuit().hasWindow = true;
  ASSERT_EQ(view.ReadFile(folder.Path("data/before.cir")), 0);
  for (CircuitObject& object : view.Circuit().objects) {
    const bool r1 = object.IsPart() && object.x1 == 10;
    if (r1 || object.IsWire()) object.style.state = kStateSelected;
  }
  view.region = {8, 6, 16, 14};
  FileMacroHost host(folder.Path("data/divider.mac"));
  ASSERT_EQ(OnMakeMacro(view, host), 0) << FileText("data/run.DOC");
  ASSERT_EQ(view.SaveToPath(folder.Path("data/after.cir")), 0);
  view.TextArea().AttachWindow(nullptr);
  const std::string source = FileText("data/after.cir");
  EXPECT_NE(source.find("PART,X1"), std::string::npos) << source;
  EXPECT_EQ(source.find("PART,R1"), std::string::npos) << source;
  EXPECT_NE(FileText("data/divider.mac").find("PART,R1"), std::string::npos);

  const std::vector<double> after = OutputOf("after.cir");
  ASSERT_FALSE(after.empty()) << FileText("data/run.DOC");
  EXPECT_NEAR(after.front(), before.front(), 1e-9);
  EXPECT_NEAR(after.back(), before.back(), 1e-9);

  // ngspice on the same divider with R1 in a subcircuit of its own.
  const NgspiceRows reference =
      RunNgspiceDeck("V1 2 0 3\nX1 2 1 PART\nR2 1 0 1k\n.SUBCKT PART a b\nR1 a b 2k\n.ENDS\n.op\n", "v(1)");
  ASSERT_EQ(reference.size(), 1u);
  EXPECT_NEAR(after.front(), reference[0].back(), 1e-9);
}

}  // namespace
