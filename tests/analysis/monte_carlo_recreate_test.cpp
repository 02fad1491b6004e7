/*
 * Checks how failed Monte Carlo runs, listed in a numeric output file, are turned back into
 * circuits. RecreateFailedCircuits reads the blocks of the file and asks a FailedCircuitHost to
 * find, save and copy the circuit; it then edits the text and part attributes of each copy.
 * TestHost records these calls and builds its copies in memory, while the last test uses the
 * file-based host on a saved circuit. The fixture writes the output file and the circuit into a
 * temporary folder and captures messages.
 */
#include "analysis/monte_carlo_recreate.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_view_state.h"
#include "core/file_paths.h"
#include "core/message_sinks.h"
#include "tests/circuit/fake_component.h"
#include "tests/core/temp_folder.h"

namespace {

using circuit_test::AddPart;
using circuit_test::AddText;
using circuit_test::Resistor;

// A numeric output with two failed runs of a divider whose R2 and R3 use
// RMOD; the second failure names only R2.
constexpr char kOutput[] =
    "Monte Carlo Options\n"
    "Number of Runs       3\n"
    "\n"
    "                             Temperature=27 Case= 1\n"
    "\n"
    "PEAK(V(2))>5.1 occurred for the following parameters:\n"
    "model for:R2 R3 \n"
    ".MODEL RMOD RES (R=1.1)\n"
    "\n"
    "                             Temperature=50 Case= 3\n"
    "PEAK(V(2))>5.1 occurred for the following parameters:\n"
    "model for:R2 \n"
    ".MODEL RMOD RES (R=1.05\n"
    "+ TC1=1M)\n";

// The circuit as the window layer holds it: copies are made in memory from
// parts placed by the test, and the circuit may be open.
class TestHost : public FailedCircuitHost {
 public:
  std::string circuit;
  bool circuitOpen = false;
  // Stays empty as long as the circuit is not open.
  std::vector<std::string> saved;  // files the open circuit was saved into
  // Pairs the name of a copy with its document. The documents sit behind unique_ptr so that the
  // pointer returned by OpenCopy stays valid when the vector grows.
  std::vector<std::pair<std::string, std::unique_ptr<CircuitDocument>>> copies;

  // Reports through the open argument whether the circuit must be saved first. An empty string
  // means that no such file exists.
  std::string FindCircuit(std::string_view path, bool& open) override {
    open = circuitOpen;
    return FindFileNoCase(path).value_or(std::string());
  }
  int SaveOpenCircuit(std::string_view, std::string_view file) override {
    saved.emplace_back(file);
    // Succeeds only if the file is already there: the caller has to create it before saving, which
    // reserves the unique name.
    return std::filesystem::exists(std::string(file)) ? 0 : 15055;
  }
  // Copies made so far count as open documents although they have no file. This is what makes the
  // second failure move on from divider1 to divider2.
  bool IsOpenDocument(std::string_view path) const override {
    for (const auto& copy : copies)
      if (copy.first == path) return true;
    return false;
  }
  CircuitDocument* OpenCopy(std::string_view file, std::string_view name) override {
    opened.emplace_back(file);
    auto document = std::make_unique<CircuitDocument>();
    // R2 and R3 use the toleranced RMOD and R1 has no model, so a change that hits the wrong part
    // shows up.
    document->textArea = ".MODEL RMOD RES (R=1 LOT=10%)\n.TRAN 1u 10u";
    for (const char* part : {"R1", "R2", "R3"}) {
      CircuitObject& r = AddPart(*document, Resistor(), 0, 0, part);
      SetPartAttribute(document.get(), r, kAttrModel, std::string(part) == "R1" ? "" : "RMOD");
    }
    // This name is taken in a schematic text and not in the text area, so the search for a free
    // model name has to look at both and settle on RMOD_2.
    AddText(*document, ".MODEL RMOD_1 RES (R=2)", 0, 0);
    // Monte Carlo is on with distribution 1; after recreation only the 1 may be left.
    for (AnalysisKindState& kind : document->analysis.kinds) kind.monteCarlo = kMonteCarloOn | 1;
    copies.emplace_back(std::string(name), std::move(document));
    return copies.back().second.get();
  }
  // The files from which copies were made, in order.
  std::vector<std::string> opened;
};

class MonteCarloRecreateTest : public ::testing::Test {
 protected:
  MonteCarloRecreateTest() {
    previous = SetMessageDialog(&dialog);
    host.circuit = folder.Write("divider.cir", "");
    output = folder.Write("divider.TNO", kOutput);
  }
  // The dialog is a member and goes away with the fixture, so the previous one must be put back
  // first.
  ~MonteCarloRecreateTest() override { SetMessageDialog(previous); }
  // Finds the part by its name and returns one of its attributes. The text for a missing part
  // differs from an empty attribute, which is a valid result: R1 has no model.
  std::string Attribute(const CircuitDocument& document, std::string_view part, int kind) {
    for (const CircuitObject* object = document.objects.Head(); object != nullptr; object = object->next)
      if (GetPartAttribute(object, kAttrPart) == part) return std::string(GetPartAttribute(object, kind));
    return "(no part)";
  }
  TempFolder folder;
  CapturingMessageDialog dialog;
  MessageDialog* previous = nullptr;
  TestHost host;
  std::string output;
};

TEST(FailedCircuitName, TitleAndNumberFitInEightCharacters) {
  // The number takes the place of letters at the end: divider1 just fits, amplifier shrinks to
  // seven letters for one digit and to six for two.
  EXPECT_EQ(FailedCircuitName("/w/divider.cir", 1), "/w/divider1.CIR");
  EXPECT_EQ(FailedCircuitName("/w/amplifier.cir", 1), "/w/amplifi1.CIR");
  EXPECT_EQ(FailedCircuitName("/w/amplifier.cir", 12), "/w/amplif12.CIR");
  EXPECT_EQ(FailedCircuitName("rc.cir", 3), "rc3.CIR");
}

TEST_F(MonteCarloRecreateTest, EveryFailureOpensACopyWithTheRunsModels) {
  ASSERT_EQ(RecreateFailedCircuits(output, host), 0);
  ASSERT_EQ(host.copies.size(), 2u);
  EXPECT_EQ(host.copies[0].first, folder.File("divider1.CIR"));
  EXPECT_EQ(host.copies[1].first, folder.File("divider2.CIR")) << "the first copy's name is taken";
  EXPECT_EQ(host.opened[0], host.circuit) << "a circuit that is not open is copied from its file";

  const CircuitDocument& first = *host.copies[0].second;
  // The old model line is turned into a comment by replacing its dot with a semicolon. The run's
  // header and report line follow as comments too, and only the new model statement is active.
  EXPECT_EQ(first.textArea,
            ";MODEL RMOD RES (R=1 LOT=10%)\n.TRAN 1u 10u\n;****\n;Temperature=27 Case= 1\n"
            ";PEAK(V(2))>5.1 occurred for the following parameters:\n"
            ".MODEL RMOD_2 RES (R=1.1)\n");
  EXPECT_EQ(Attribute(first, "R2", kAttrModel), "RMOD_2") << "RMOD_1 is used by a schematic text";
  EXPECT_EQ(Attribute(first, "R3", kAttrModel), "RMOD_2");
  EXPECT_EQ(Attribute(first, "R1", kAttrModel), "");
  for (const AnalysisKindState& kind : first.analysis.kinds) EXPECT_EQ(kind.monteCarlo, 1) << "Monte Carlo off";
  EXPECT_TRUE(first.modified);

  // The second block differs in form: no blank line after its header, a model statement over two
  // lines, and one part instead of two.
  const CircuitDocument& second = *host.copies[1].second;
  EXPECT_NE(second.textArea.find(";Temperature=50 Case= 3\n"), std::string::npos) << second.textArea;
  EXPECT_NE(second.textArea.find(".MODEL RMOD_2 RES (R=1.05 TC1=1M)\n"), std::string::npos)
      << "the statement's continuation line is part of it: " << second.textArea;
  EXPECT_EQ(Attribute(second, "R2", kAttrModel), "RMOD_2");
  EXPECT_EQ(Attribute(second, "R3", kAttrModel), "RMOD") << "only the parts of the block";
}

TEST_F(MonteCarloRecreateTest, AnOpenCircuitIsCopiedFromAUniqueFileThatIsRemovedAfterwards) {
  host.circuitOpen = true;
  // The plain temporary name is occupied in advance, so the code has to pick another one.
  folder.Write("T$$$$$$T.CIR", "the user's own file");
  ASSERT_EQ(RecreateFailedCircuits(output, host), 0);
  // One saved file serves both failures.
  ASSERT_EQ(host.saved.size(), 1u);
  EXPECT_NE(host.saved[0], folder.File("T$$$$$$T.CIR"));
  EXPECT_EQ(std::filesystem::path(host.saved[0]).parent_path(), folder.Path());
  // The copy must come from the saved state, because the file on disk may lack the changes made in
  // the open circuit.
  EXPECT_EQ(host.opened.at(0), host.saved[0]);
  EXPECT_FALSE(std::filesystem::exists(host.saved[0]));
  EXPECT_TRUE(std::filesystem::exists(folder.File("T$$$$$$T.CIR"))) << "nothing of the user's is touched";
}

TEST_F(MonteCarloRecreateTest, AFileWithoutFailuresSaysSo) {
  output = folder.Write("divider.ANO", "Temperature=27 Case= 1\n");
  ASSERT_EQ(RecreateFailedCircuits(output, host), 0);
  EXPECT_TRUE(host.copies.empty());
  ASSERT_FALSE(dialog.Messages().empty());
  // Finding no failure still returns 0; the user learns of it through the message alone.
  EXPECT_EQ(dialog.Last().code, 13952);
}

TEST_F(MonteCarloRecreateTest, TheFileHostCopiesACircuitFileFromDisk) {
  CircuitDocument circuit;
  circuit.textArea = ".MODEL RMOD RES (R=1 LOT=10%)";
  CircuitViewState view;
  // Replaces the empty file written by the fixture with a real circuit, since this host reads it
  // from disk.
  ASSERT_EQ(SaveCircuitFile(circuit, view, host.circuit), 0);
  FileFailedCircuitHost files;
  ASSERT_EQ(RecreateFailedCircuits(output, files), 0);
  ASSERT_EQ(files.copies.size(), 2u);
  EXPECT_EQ(files.copies[1].name, folder.File("divider2.CIR"));
  // No schematic text uses RMOD_1 here, so the first free number is 1 instead of 2.
  EXPECT_NE(files.copies[0].document->textArea.find(".MODEL RMOD_1 RES (R=1.1)"), std::string::npos)
      << files.copies[0].document->textArea;
}

}  // namespace
