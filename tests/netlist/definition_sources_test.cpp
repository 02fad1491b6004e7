// The definitions read before a build: the global include file, the text
// area and the statement lines of a drawn circuit, the .IC statements, the
// model gathering of a text circuit, and the name checks.

#include "netlist/definition_sources.h"

#include <gtest/gtest.h>

#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "core/error_location.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "expr/define_table.h"
#include "netlist/library_list.h"
#include "netlist/part_name_check.h"
#include "netlist/scoped_spice_circuit.h"
#include "locating_message_context.h"
#include "spice_test_circuit.h"
#include "tests/core/temp_folder.h"

namespace {

using TestSchematic = TestTextCircuit<ScopedSpiceCircuit>;

// The setting is a drawn circuit with a private program folder whose library folder holds one
// standard library. Program folders, folder lists and the active circuit are settings outside the
// fixture, so the destructor body resets them while the temporary folder still exists.
class DefinitionSourcesTest : public ::testing::Test, public SpiceReaderFixtureOf<TestSchematic> {
 protected:
  DefinitionSourcesTest() {
    std::string commandLine;
    // The program folders are set up before the library list is pointed at the temporary folder,
    // so the tests read the NOM.LIB written here and not one that happens to be installed.
    InitProgramFolders(commandLine, program.File("quarvel"));
    library = program.Write("library/NOM.LIB", "* standard models\n.MODEL DSTD D (IS=1E-14)\n");
    SetFolderList(kLibraryFolders, program.Path().string() + "/library/");
    circuit.text = nullptr;  // a drawn circuit
    circuit.title = "amp.cir";
    previous = SetActiveDefineCircuit(&circuit);
  }
  ~DefinitionSourcesTest() override {
    SetActiveDefineCircuit(previous);
    ResetFolderPaths();
    std::string commandLine;
    InitProgramFolders(commandLine);
  }

  // The document owns the new text; the reference lets a test compare its identity with a reported
  // location later.
  GridText& Place(std::string text, std::uint8_t flags = 0) {
    GridText& placed = *circuit.document.NewTextObject();
    placed.text = std::move(text);
    placed.textFlags = flags;
    return placed;
  }

  // The statement's scope and source kind as "scope/kind"; "none" when absent.
  std::string Model(std::string_view name) const {
    // The first statement of that name decides, so a second one with the same name would go
    // unnoticed here.
    for (const ModelStatement& statement : circuit.modelStatements)
      if (statement.name == name) return std::to_string(statement.scope) + "/" + std::to_string(statement.source.kind);
    return "none";
  }

  // Accepts a symbol at level 0 or level 1, for tests to which the level does not matter. A test
  // that does care calls Find with the level itself.
  bool Defined(std::string_view name) {
    return circuit.defines.Find(name, 0) != nullptr || circuit.defines.Find(name, 1) != nullptr;
  }

  // Counts the grid texts with a negative page, which is how the lines read from the text area are
  // told from texts placed on a page.
  int ReadLineCount() const {
    int count = 0;
    for (const GridText& text : circuit.document.gridTexts) count += text.page < 0;
    return count;
  }

  TempFolder program;
  std::string library;
  DefineCircuit* previous = nullptr;
};

TEST_F(DefinitionSourcesTest, GlobalIncludeFileGivesScopeZeroOutsideSubcircuitBodies) {
  // The body between .SUBCKT and .ENDS holds one statement of each sort, and the lines after .ENDS
  // show that reading at the outer level resumes. INNER is kept although it stands in the body,
  // whereas INSIDE and DINNER belong to the subcircuit and are passed over.
  program.Write("QVRL.INC",
                ".DEFINE GAIN 5\n"
                ".SUBCKT BUF IN OUT\n"
                ".DEFINE INNER 3\n"
                ".PARAM INSIDE=1\n"
                ".MODEL DINNER D\n"
                ".ENDS\n"
                ".PARAM SUPPLY=12\n"
                ".MODEL DGLOBAL D (IS=2F)\n");
  ASSERT_EQ(ReadDefinitionSources(circuit, false, definition_read::kForBuild), status::kOk) << FirstMessageLine();
  EXPECT_NE(circuit.defines.Find("GAIN", 0), nullptr);
  EXPECT_NE(circuit.defines.Find("INNER", 0), nullptr) << ".DEFINE lines count inside a body too";
  EXPECT_FALSE(Defined("INSIDE"));
  EXPECT_TRUE(Defined("SUPPLY"));
  // Scope 0 marks a definition from the global file, and 4 is the source kind recorded for it; the
  // circuit's own models get scope 1 in the next tests.
  EXPECT_EQ(Model("DGLOBAL"), "0/4");
  EXPECT_EQ(Model("DINNER"), "none");
}

TEST_F(DefinitionSourcesTest, MissingGlobalIncludeFileIsNoError) {
  EXPECT_EQ(ReadDefinitionSources(circuit, false, definition_read::kForBuild), status::kOk);
  EXPECT_EQ(FirstMessageLine(), "(no message)");
}

TEST_F(DefinitionSourcesTest, TextAreaAndPlacedStatementsGiveDefinesAndModels) {
  // The area mixes a comment line, a trailing comment after a semicolon and a .model continued
  // with a plus sign. The two lines of D1 have to be joined before the statement is taken, and the
  // carriage returns must not end up in names or values.
  circuit.document.textArea =
      "* bias network\r\n"
      ".define RLOAD 1k\r\n"
      ".param CBIG=1u ; coupling\r\n"
      ".model D1 D (IS=1e-14\r\n"
      "+ N=1.8)\r\n";
  Place(".MODEL Q1 NPN (BF=100)");
  Place(".MODEL QFLAG NPN (BF=50)", kGridTextFlag);
  Place("OUT");
  ASSERT_EQ(ReadDefinitionSources(circuit, false, definition_read::kForBuild), status::kOk) << FirstMessageLine();
  EXPECT_TRUE(Defined("RLOAD"));
  EXPECT_TRUE(Defined("CBIG"));
  // The scope is 1 for both models, but the source kind tells where the statement stood: 2 for the
  // text area, 1 for a text placed on the schematic.
  EXPECT_EQ(Model("D1"), "1/2");
  EXPECT_EQ(Model("Q1"), "1/1");
  EXPECT_EQ(Model("QFLAG"), "none") << "a Flag is never a statement";
  // The circuit has no window and names no library, so the list holds just the standard file from
  // the library folder.
  ASSERT_EQ(circuit.libraries[0].size(), 1u);
  EXPECT_EQ(circuit.libraries[0][0].fileName, library);
}

// A circuit in a window searches its own file as a library, but not before
// that file exists: the first part placed in an untitled circuit looked for
// models in a file that was never written and reported it missing.
TEST_F(DefinitionSourcesTest, AWindowsCircuitIsItsOwnLibraryOnceItsFileExists) {
  circuit.document.hasWindow = true;
  // The title names a path at which nothing has been written yet, so the first reading must leave
  // the circuit's file out of the list and still succeed.
  circuit.title = program.Path().string() + "/data/circuit1.cir";
  ASSERT_EQ(ReadDefinitionSources(circuit, false, definition_read::kForBuild), status::kOk) << FirstMessageLine();
  ASSERT_EQ(circuit.libraries[0].size(), 1u);
  EXPECT_EQ(circuit.libraries[0][0].fileName, library);
  // Write creates the file at that same path and returns its name. The next reading then finds two
  // libraries, with the circuit's own file searched ahead of the standard one.
  circuit.title = program.Write("data/circuit1.cir", "[Main]\r\nFileType=CIR\r\n");
  ASSERT_EQ(ReadDefinitionSources(circuit, false, definition_read::kForBuild), status::kOk) << FirstMessageLine();
  ASSERT_EQ(circuit.libraries[0].size(), 2u);
  EXPECT_EQ(circuit.libraries[0][0].fileName, circuit.title);
}

TEST_F(DefinitionSourcesTest, ReadingAgainStartsFromThePlacedTexts) {
  // Two statement lines in the text area give two read lines. The second reading has to drop those
  // of the first before it adds its own; otherwise the count would be 4 and A would be defined
  // twice.
  circuit.document.textArea = ".param A=1\n.options reltol=1e-4\n";
  ASSERT_EQ(ReadDefinitionSources(circuit, false, definition_read::kForBuild), status::kOk);
  const int lines = ReadLineCount();
  EXPECT_EQ(lines, 2);
  ASSERT_EQ(ReadDefinitionSources(circuit, false, definition_read::kForBuild), status::kOk) << FirstMessageLine();
  EXPECT_EQ(ReadLineCount(), lines);
  EXPECT_TRUE(Defined("A"));
}

TEST_F(DefinitionSourcesTest, LibraryStatementKeepsTheCaseOfItsFile) {
  // The file name has mixed case on purpose: where the file system tells case apart, a name folded
  // to capitals would not be found. The library named by the circuit comes before the standard
  // one, so its models are found first.
  const std::string mine = program.Write("library/MyParts.lib", ".MODEL DMINE D\n");
  Place(".LIB \"MyParts.lib\"");
  ASSERT_EQ(ReadDefinitionSources(circuit, false, definition_read::kForBuild), status::kOk) << FirstMessageLine();
  ASSERT_EQ(circuit.libraries[0].size(), 2u);
  EXPECT_EQ(circuit.libraries[0][0].fileName, mine);
  EXPECT_EQ(circuit.libraries[0][1].fileName, library);
}

TEST_F(DefinitionSourcesTest, SwitchesAndTheirErrors) {
  Place(".SKIP_L_LOOP");
  Place(".LOADOP");
  ASSERT_EQ(ReadDefinitionSources(circuit, false, definition_read::kForBuild), status::kOk);
  EXPECT_TRUE(SpiceReader().skipInductorLoops);
  EXPECT_TRUE(SpiceReader().loadOperatingPoint);
  // Removing the placed texts takes both switch statements away, so the flags can be off
  // afterwards only if the next reading resets them. That reading fails on the label IN@1, which
  // shows that the reset does not depend on success.
  circuit.document.gridTexts.Clear();
  Place("IN@1");
  EXPECT_EQ(ReadDefinitionSources(circuit, false, definition_read::kForBuild), status::kAlreadyReported);
  EXPECT_EQ(FirstMessageLine(), "Illegal character in label 'IN@1'.");
  EXPECT_FALSE(SpiceReader().skipInductorLoops) << "every reading starts with the switches off";
}

// A text placed on the schematic that is no statement must be a node name:
// one that is not is refused by a build, with the text as the place of the
// fault; a name, a statement, a Flag and a text of several lines pass.
TEST_F(DefinitionSourcesTest, APlacedTextThatIsNoNameIsReportedWithTheText) {
  LocatingMessageContext context;
  // The context is a local object, so the previous one must be put back before the test returns.
  MessageContext* previousContext = SetMessageContext(&context);
  circuit.document.analysisKind = 0;
  Place("OUT");
  Place(".MODEL DX D (IS=1E-14)");
  Place("a flag, any text", kGridTextFlag);
  Place("Output Expression =V(OUT)\r\nInput Source Name =V1");
  EXPECT_EQ(ReadDefinitionSources(circuit, false, definition_read::kForBuild), status::kOk) << FirstMessageLine();
  // The four texts before this one passed, so the failure that follows is due to this text. Its
  // reference is kept because the location is compared by identity; the message itself shows the
  // label in capitals.
  const GridText& free = Place("hello text");
  EXPECT_EQ(ReadDefinitionSources(circuit, false, definition_read::kForBuild), status::kAlreadyReported);
  EXPECT_EQ(FirstMessageLine(), "Illegal character in label 'HELLO TEXT'.");
  EXPECT_EQ(PendingErrorLocation().kind, ErrorLocationKind::kGridText);
  EXPECT_EQ(PendingErrorLocation().identity, free.identity) << "the message selects the text";
  SetMessageContext(previousContext);
}

TEST_F(DefinitionSourcesTest, DefinitionsOnlyLeaveTheModelsAlone) {
  Place(".define VREF 2.5");
  Place(".MODEL Q1 NPN (BF=100)");
  // The evaluation path reads the same placed texts as a build but collects the defines without
  // the models, so VREF is known and Q1 is not. The gathering flag must be off again on return.
  ASSERT_EQ(RefreshDefinitionsForEval(circuit, false), status::kOk);
  EXPECT_TRUE(Defined("VREF"));
  EXPECT_EQ(Model("Q1"), "none");
  EXPECT_FALSE(SpiceReader().gatheringDefinitions);
}

TEST_F(DefinitionSourcesTest, InitialConditionsAreKeptExpanded) {
  Place(".define V0 2");
  Place(".IC V(1)=V0");
  Place(".NODESET V(2)=1");
  // The defines have to be read first, because ReadInitialConditions puts the value of V0 into the
  // statement: V(1)=V0 is kept as V(1)=2. Both .IC and .NODESET go into one list, in the order
  // they were placed.
  ASSERT_EQ(ReadDefinitionSources(circuit, false, definition_read::kForBuild), status::kOk);
  ASSERT_EQ(ReadInitialConditions(circuit), status::kOk);
  const auto& kept = SpiceReader().initialConditionStatements;
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].first, ".IC V(1)=2");
  EXPECT_EQ(kept[1].first, ".NODESET V(2)=1");
  EXPECT_EQ(kept[1].second, 1);
}

using GatherFixture = SpiceReaderFixtureOf<TestSpiceCircuit>;
// This fixture keeps the circuit as a text deck, unlike the drawn one above, and needs just the
// library folder list, which the destructor resets.
class GatherCircuitModelsTest : public ::testing::Test, public GatherFixture {
 protected:
  GatherCircuitModelsTest() {
    library = folder.Write("NOM.LIB", "* standard models\n.MODEL DSTD D (IS=1E-14)\n");
    SetFolderList(kLibraryFolders, folder.Path().string() + "/");
  }
  ~GatherCircuitModelsTest() override { ResetFolderPaths(); }
  TempFolder folder;
  std::string library;
};

TEST_F(GatherCircuitModelsTest, EveryPartsModelIsFoundHereOrInTheLibraries) {
  // DLOCAL is given in the deck itself and DSTD only in NOM.LIB, so gathering must look in both
  // places. The first line is the title and is not read as a device.
  circuit.deck.SetText(
      "rectifier\n"
      "V1 in 0 SIN(0 10 50)\n"
      "D1 in out DLOCAL\n"
      "D2 out 0 DSTD\n"
      "R1 out 0 1k\n"
      ".model DLOCAL D (IS=2n)\n"
      ".end\n");
  circuit.title = "rectifier.cir";
  ASSERT_EQ(GatherCircuitModels(circuit, nullptr, model_gathering::kFindModels), status::kOk) << FirstMessageLine();
  std::vector<std::string> names;
  for (const ModelStatement& statement : circuit.modelStatements) names.push_back(statement.name);
  // Comparing the whole list also proves that no model is gathered twice and that the deck's own
  // model precedes the one fetched from the library.
  EXPECT_EQ(names, (std::vector<std::string>{"DLOCAL", "DSTD"}));
}

TEST_F(GatherCircuitModelsTest, AModelFoundNowhereIsReported) {
  circuit.deck.SetText("t\nD1 1 0 DNONE\nR1 1 0 1\n.end\n");
  EXPECT_EQ(GatherCircuitModels(circuit, nullptr, model_gathering::kFindModels), status::kAlreadyReported);
  EXPECT_EQ(FirstMessageLine(), "Missing model statement 'DNONE'.");
}

class PartNameTest : public ::testing::Test, public SpiceReaderFixture {};

TEST_F(PartNameTest, CharactersReservedNamesAndDuplicates) {
  using namespace part_name_check;
  struct Case {
    const char* name;
    int flags;
    bool refused;
  } cases[] = {
      {"R1", kCheckCharacters, false},      {"R.1", kCheckCharacters, true},
      {"R.1", kCheckCharacters | kAllowDot, false}, {"1R", kCheckCharacters, false},
      {"1R", kIdentifier, true},            {"_X1", kIdentifier, false},
      {"TIME", kCheckCharacters, true},     {"TIME", kCheckCharacters | kSkipReserved, false},
      {"A B", kCheckCharacters, true},      {"R7", kRefuseDuplicate, true},
      {"R8", kRefuseDuplicate, false},
  };
  // R7 must exist before the loop, since the duplicate rows depend on it: R7 is refused and R8 is
  // free.
  ASSERT_EQ(ReadText("t\nR7 1 0 1k\n.end\n"), status::kOk);
  DefineCircuit* previous = SetActiveDefineCircuit(&circuit);
  for (const Case& c : cases) {
    // The return value is true for a refused name, the reverse of IsPlainName below.
    EXPECT_EQ(ValidatePartName(circuit, c.name, 1, c.flags, nullptr), c.refused) << c.name << " " << c.flags;
  }
  // The last argument is the part being named. Leaving it out of the search lets a part keep its
  // present name.
  EXPECT_FALSE(ValidatePartName(circuit, "R7", 1, kRefuseDuplicate, Part("R7"))) << "a part is no duplicate of itself";
  EXPECT_EQ(FindPartByName(circuit, "r7", 1), Part("R7"));
  // With -1 in place of the level the part is found as well; the line before shows that case is
  // ignored.
  EXPECT_EQ(FindPartByName(circuit, "R7", -1), Part("R7"));
  SetActiveDefineCircuit(previous);
  // The lookup must also work when no circuit is active, and must leave that state as it found it,
  // so it cannot rely on the caller having activated one.
  SetActiveDefineCircuit(nullptr);
  EXPECT_EQ(FindPartByName(circuit, "R7", 1), Part("R7")) << "found with no circuit active";
  EXPECT_EQ(ActiveDefineCircuit(), nullptr) << "and none active after it";
  SetActiveDefineCircuit(previous);
  EXPECT_TRUE(IsPlainName("R1.A", kAllowDot));
  EXPECT_FALSE(IsPlainName("R1.A", 0));
  EXPECT_FALSE(IsPlainName("", 0));
  EXPECT_TRUE(IsValidNameStart("_X1"));
  EXPECT_FALSE(IsValidNameStart("1X"));
}

TEST_F(PartNameTest, LongNamesAreMatchedWhole) {
  // The shared start is 121 characters long, so the names differ in character 122. A comparison
  // that stopped earlier would return the first part for the second name, or refuse the unused
  // name ending in 3 as a duplicate.
  const std::string shared = "R" + std::string(120, 'A');
  ASSERT_EQ(ReadText("t\n" + shared + "1 1 0 1k\n" + shared + "2 1 0 2k\n.end\n"), status::kOk);
  DefineCircuit* previous = SetActiveDefineCircuit(&circuit);
  ASSERT_NE(Part(shared + "1"), nullptr);
  EXPECT_EQ(FindPartByName(circuit, shared + "1", -1), Part(shared + "1"));
  EXPECT_EQ(FindPartByName(circuit, shared + "2", -1), Part(shared + "2"));
  EXPECT_EQ(FindPartByName(circuit, shared, -1), nullptr) << "a shared start is no match";
  EXPECT_FALSE(ValidatePartName(circuit, shared + "3", 1, part_name_check::kRefuseDuplicate, nullptr));
  SetActiveDefineCircuit(previous);
}

TEST_F(PartNameTest, OnlyAReportedRefusalShowsAMessage) {
  using namespace part_name_check;
  // The name is refused in both calls; kReport changes the message, not the result. Callers can
  // therefore test a name silently.
  EXPECT_TRUE(ValidatePartName(circuit, "A B", 1, kCheckCharacters, nullptr));
  EXPECT_EQ(FirstMessageLine(), "(no message)");
  EXPECT_TRUE(ValidatePartName(circuit, "A B", 1, kCheckCharacters | kReport, nullptr));
  EXPECT_EQ(FirstMessageLine(), "Illegal character in label 'A B'.");
}

}  // namespace
