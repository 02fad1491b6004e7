/*
 * Runs RefreshModels on a circuit held in memory and compares the text it leaves with the expected
 * text, character by character. FakeRefreshCircuit gives the refresh its text, parts and
 * attributes; its gathering parses the text as it stands and then looks up the models of the
 * parts. The fixture writes a small library to a temporary folder and captures messages, so
 * silence can be checked as well. The last test covers the line arithmetic of the text area alone.
 */
#include "netlist/refresh_models.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "expr/define_table.h"
#include "netlist/circuit_text_area.h"
#include "netlist/library_list.h"
#include "netlist/library_text.h"
#include "netlist/model_statement.h"
#include "circuit/model_type.h"
#include "tests/core/temp_folder.h"

namespace {

// The title doubles as the file name of the circuit's own text: statements parsed there carry it
// as their source, and a part giving it as subcircuit file uses a definition in that text.
constexpr std::string_view kTitle = "/work/test.cir";

// A circuit whose text is a string; the gathering files the statements of
// its text and looks every part's model up, as a run's gathering would.
class FakeRefreshCircuit : public RefreshCircuit, public ModelCircuit {
 public:
  struct FakePart {
    FakePart(int type, std::string name, std::string sub, std::string file, std::string io = {})
        : modelType(type), model(std::move(name)), subcircuit(std::move(sub)), subcircuitFile(std::move(file)),
          ioModel(std::move(io)) {}
    int modelType = -1;
    std::string model;
    std::string subcircuit;  // the NAME of a subcircuit part
    std::string subcircuitFile;
    std::string ioModel;  // a digital primitive's I/O MODEL; its MODEL is its TIMING MODEL
  };

  FakeRefreshCircuit(std::string text, std::string library) : area(std::move(text)) {
    defines.Init(this);
    FindLibraryInList(libraries, library, 0, false);
  }

  ModelCircuit& Models() override { return *this; }
  DefineTable* Defines() override { return &defines; }
  std::string DocumentTitle() const override { return std::string(kTitle); }
  bool AnalysisActive() const override { return analysisActive; }
  CircuitTextArea& TextArea() override { return area; }
  int PartModelType(const CircuitObject* part) const override { return Fake(part).modelType; }
  std::optional<std::string> PartAttribute(const CircuitObject* part, int kind) const override {
    const FakePart& fake = Fake(part);
    // A part without an I/O model answers with an empty string here, not nullopt. Its model name
    // answers to one kind only: the timing model for a digital part, the plain model otherwise.
    if (kind == kAttrIoModel) return fake.ioModel;
    if (kind == (fake.ioModel.empty() ? kAttrModel : kAttrTimingModel)) return fake.model;
    return std::nullopt;
  }
  std::vector<RefreshPart> PartsToRefresh() override {
    std::vector<RefreshPart> list;
    for (const FakePart& part : parts) {
      const bool digital = !part.ioModel.empty();
      list.push_back({Object(part), digital, digital, !part.subcircuit.empty()});
    }
    return list;
  }
  std::optional<SubcircuitUse> PartSubcircuit(const CircuitObject* part) override {
    const FakePart& fake = Fake(part);
    if (fake.subcircuit.empty()) return std::nullopt;
    return SubcircuitUse{fake.subcircuit, fake.subcircuitFile};
  }
  int GatherCircuitModels() override {
    ++gathered;
    LibraryText text;
    text.SetText(area.Text());
    LibraryLine line;
    while (text.Next(line, true)) {
      const ModelStatementSource source{model_source::kCircuitText, nullptr, line.line, std::string(kTitle)};
      if (const int code = ParseModelStatement(*this, line.text, 1, source); code != 0) return code;
    }
    for (const FakePart& part : parts) {
      // Lookups wait until the whole text is filed, so a part finds its statement wherever it
      // stands. The result is dropped because a model found nowhere must not fail the gathering;
      // the refresh writes a default for it.
      if (part.modelType >= 0) FindModelStatementAnywhere(*this, part.modelType, 1, part.model);
      if (!part.ioModel.empty()) FindModelStatementAnywhere(*this, model_type::kUio, 1, part.ioModel);
    }
    return 0;
  }
  void FinishRefresh() override { ++finished; }

  int LineOf(std::string_view start) const {
    for (int line = 0; line < area.LineCount(); ++line) {
      if (area.Line(line).starts_with(start)) return line;
    }
    return -1;
  }

  StringTextArea area;
  DefineTable defines;
  std::vector<FakePart> parts;
  bool analysisActive = false;
  int gathered = 0;
  int finished = 0;

 private:
  // Parts pass through the refresh as opaque pointers that only Fake turns back, so nothing may
  // read one as a real CircuitObject. They point into the vector, which must not be resized while
  // they are held.
  const CircuitObject* Object(const FakePart& part) const { return reinterpret_cast<const CircuitObject*>(&part); }
  const FakePart& Fake(const CircuitObject* part) const { return *reinterpret_cast<const FakePart*>(part); }
};

class RefreshModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageDialog(&dialog);
    library = folder.Write("parts.lib",
                           "* parts\n.MODEL DLIB D (IS=2N\n+ N=1.5)\n.MODEL QLIB NPN (BF=200)\n"
                           ".SUBCKT AMP 1 2\nR1 1 2 1K\n.ENDS AMP\n");
    SetFolderList(kLibraryFolders, folder.Path().string() + "/");
  }
  void TearDown() override {
    // The dialog is a member of the fixture, so the global pointer to it has to go first.
    SetMessageDialog(nullptr);
    ResetFolderPaths();
  }

  // DLIB and AMP stand only in the library and are each used twice, in two spellings. QLIB stands
  // in both places, with BF=50 here and 200 in the library. QOWN stands only here.
  FakeRefreshCircuit Circuit() {
    FakeRefreshCircuit circuit("* my circuit\n.MODEL QLIB NPN (BF=50)\n.MODEL QOWN NPN (BF=10)\n", library);
    circuit.parts = {{model_type::kDiode, "DLIB", "", ""},
                     {model_type::kNpn, "QLIB", "", ""},
                     {model_type::kDiode, "dlib", "", ""},
                     {-1, "", "AMP", library},
                     {-1, "", "amp", library},
                     {model_type::kNpn, "QOWN", "", ""}};
    return circuit;
  }

  TempFolder folder;
  CapturingMessageDialog dialog;
  std::string library;
};

TEST_F(RefreshModelsTest, AddCopiesEachLibraryModelAndSubcircuitOnce) {
  FakeRefreshCircuit circuit = Circuit();
  RefreshModels(circuit, {true, true, false});
  // Each copy follows a comment line naming its file, and the second spelling adds no second copy.
  // QLIB keeps BF=50 because the third flag, false here, leaves alone what the circuit already
  // has.
  EXPECT_EQ(circuit.area.Text(),
            "* my circuit\n.MODEL QLIB NPN (BF=50)\n.MODEL QOWN NPN (BF=10)\n"
            "*** From file " + library + "\n.MODEL DLIB D (IS=2N\n+ N=1.5)\n"
            "***  From file " + library + "\n.SUBCKT AMP 1 2\nR1 1 2 1K\n.ENDS AMP\n");
  EXPECT_TRUE(dialog.Messages().empty()) << dialog.Last().text;
  EXPECT_EQ(circuit.finished, 1);
  EXPECT_FALSE(ModelTextMode());
  const int dlib = FindModelStatement(circuit, model_type::kDiode, 1, "DLIB");
  ASSERT_GE(dlib, 0);
  EXPECT_EQ(circuit.modelStatements[dlib].source.kind, model_source::kCircuitText);
  // Counted from 0: the comment, QLIB, QOWN and the "From file" line take 0 to 3, so the copied
  // DLIB starts on 4.
  EXPECT_EQ(circuit.modelStatements[dlib].source.line, 4);
}

TEST_F(RefreshModelsTest, UpdateReplacesTheLocalModelAndKeepsLaterLines) {
  FakeRefreshCircuit circuit("* my circuit\n.MODEL QLIB NPN (BF=50\n+ IS=1F)\n* keep me\n.MODEL QOWN NPN (BF=10)\n",
                             library);
  circuit.parts = {{model_type::kNpn, "QLIB", "", ""}, {model_type::kNpn, "QOWN", "", ""}};
  RefreshModels(circuit, {true, false, true});
  EXPECT_EQ(circuit.area.Text(),
            "* my circuit\n.MODEL QLIB NPN (BF=200)\n* keep me\n.MODEL QOWN NPN (BF=10)\n");
  const int own = FindModelStatement(circuit, model_type::kNpn, 1, "QOWN");
  ASSERT_GE(own, 0);
  EXPECT_EQ(circuit.modelStatements[own].source.line, circuit.LineOf(".MODEL QOWN"));
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(RefreshModelsTest, UpdateReplacesALocalSubcircuitFromTheLibraries) {
  FakeRefreshCircuit circuit("* mine\n.SUBCKT AMP 1 2\nR1 1 2 10K\nC1 1 2 1P\n.ENDS\n.MODEL QOWN NPN (BF=10)\n",
                             library);
  circuit.parts = {{-1, "", "AMP", std::string(kTitle)}, {model_type::kNpn, "QOWN", "", ""}};
  RefreshModels(circuit, {true, true, true});
  EXPECT_EQ(circuit.area.Text(), "* mine\n.SUBCKT AMP 1 2\nR1 1 2 1K\n.ENDS AMP\n.MODEL QOWN NPN (BF=10)\n");
  const int own = FindModelStatement(circuit, model_type::kNpn, 1, "QOWN");
  EXPECT_EQ(circuit.modelStatements[own].source.line, 4);

  FakeRefreshCircuit added("* mine\n.SUBCKT AMP 1 2\nR1 1 2 10K\n.ENDS\n", library);
  added.parts = {{-1, "", "AMP", std::string(kTitle)}};
  RefreshModels(added, {true, true, false});
  EXPECT_EQ(added.area.Text(), "* mine\n.SUBCKT AMP 1 2\nR1 1 2 10K\n.ENDS\n") << "Add keeps the local text";
}

TEST_F(RefreshModelsTest, AModelFoundNowhereGetsAStatementOfTheTypesDefaults) {
  FakeRefreshCircuit circuit("* nothing\n", library);
  circuit.parts = {{model_type::kDiode, "DX", "", ""}, {model_type::kDiode, "DX", "", ""}};
  RefreshModels(circuit, {true, true, true});
  // The default statement comes from no file, so no comment line goes before it.
  EXPECT_EQ(circuit.area.Text(), "* nothing\n.MODEL DX D ( )\n") << "once for both parts";
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(RefreshModelsTest, DigitalPrimitivesGetTheirTimingAndIoModels) {
  const std::string digital = folder.Write("digital.lib", ".MODEL D0_GATE UGATE (TPLHTY=5N)\n"
                                                          ".MODEL IO_STD UIO (DRVH=50)\n");
  FakeRefreshCircuit circuit("* gates\n", digital);
  circuit.parts = {{22, "D0_GATE", "", "", "IO_STD"}, {22, "D0_GATE", "", "", "IO_STD"}};
  RefreshModels(circuit, {true, true, true});
  EXPECT_EQ(circuit.area.Text(), "* gates\n*** From file " + digital + "\n.MODEL D0_GATE UGATE (TPLHTY=5N)\n"
                                 "*** From file " + digital + "\n.MODEL IO_STD UIO (DRVH=50)\n");
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(RefreshModelsTest, NothingHappensWhileAnAnalysisIsActive) {
  FakeRefreshCircuit circuit = Circuit();
  circuit.analysisActive = true;
  const std::string before = circuit.area.Text();
  RefreshModels(circuit, {true, true, true});
  EXPECT_EQ(circuit.area.Text(), before);
  // The refresh turns back before it gathers, and then FinishRefresh is not called either.
  EXPECT_EQ(circuit.gathered, 0);
  EXPECT_EQ(circuit.finished, 0);
}

TEST(CircuitTextAreaTest, EndLineOfTextCircuitsAndStatementSpans) {
  StringTextArea text("* c\n.TRAN 1N 1U\n.END\n.ends\n", true);
  // Lines count from 0, so new text goes between .TRAN and .END.
  EXPECT_EQ(text.InsertLine(), 2) << "before the last .END, not .ENDS";
  StringTextArea schematic("* c\n.END\n");
  // Without the flag the .END line is passed over: 2 is the end of this two-line text.
  EXPECT_EQ(schematic.InsertLine(), 2);
  StringTextArea statement(".MODEL A D (IS=1\n* note\n+ N=2)\n\n* after\nR1 1 2 1\n");
  EXPECT_EQ(StatementLineCount(statement, 0), 3);
}

}  // namespace
