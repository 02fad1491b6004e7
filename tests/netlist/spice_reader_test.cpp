/*
 * Reads whole SPICE decks through the fixture's ReadText and ReadFile and checks what the reader
 * leaves in the circuit: parts, nodes, model statements, subcircuit definitions, libraries and
 * defines. Calls of subcircuits are resolved in a second step, ExpandSubcircuitCalls, which has to
 * follow the reading. Failures are checked by status, by the first captured message and by the
 * pending error location. Include tests write small files into a temporary folder and pass a title
 * inside that folder, because relative names are resolved from there.
 */
#include "netlist/spice_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "circuit/device_kind.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "netlist/device_line.h"
#include "netlist/include_stack.h"
#include "netlist/subcircuit_calls.h"
#include "spice_test_circuit.h"

namespace {

using namespace device_kind;

class SpiceReaderTest : public ::testing::Test, public SpiceReaderFixture {
 protected:
  // A missing part gives -1, so a wrong name fails the comparison instead of dereferencing null.
  int Kind(std::string_view name) {
    CircuitObject* part = Part(name);
    return part ? part->DeviceKindNumber() : -1;
  }
  int PartCount() const { return circuit.document.objects.Count(); }
};

TEST_F(SpiceReaderTest, CorpusReadsWithoutMessages) {
  struct Case {
    std::string_view file;
    int parts;
    std::size_t models;
  };
  const Case cases[] = {
      {"rc_filter.cir", 3, 0},   {"diode_rectifier.cir", 4, 1}, {"bjt_stage.cir", 9, 2},
      {"mos_inverter.cir", 5, 2}, {"subckt_params.cir", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TestSpiceCircuit fresh;
    // The same circuit takes all the files in turn, and a reading adds to what is there. Without
    // the clearing, the second file would count 3 + 4 = 7 parts instead of 4.
    circuit.document.objects.Clear();
    circuit.modelStatements.clear();
    circuit.subcircuits.clear();
    ClearNodeTable();
    EXPECT_EQ(ReadFile(std::string(c.file)), status::kOk);
    // The dialog is not emptied between files, so a message from an earlier file would show here
    // again; SCOPED_TRACE names the file being read.
    EXPECT_EQ(FirstMessageLine(), "(no message)");
    EXPECT_EQ(PartCount(), c.parts);
    EXPECT_EQ(circuit.modelStatements.size(), c.models);
    EXPECT_EQ(ExpandSubcircuitCalls(circuit), status::kOk);
  }
}

TEST_F(SpiceReaderTest, RcFilterParts) {
  ASSERT_EQ(ReadFile("rc_filter.cir"), status::kOk);
  EXPECT_EQ(Part("R99"), nullptr) << "read past .END";
  EXPECT_EQ(Attribute("V1", kAttrValue), "DC 0 AC 1 PULSE (0 5 1N 1N 1N 5U 10U)");
  EXPECT_EQ(Attribute("R1", kAttrValue), "1K");
  EXPECT_EQ(Attribute("R1", kAttrModel), "");
  EXPECT_EQ(Attribute("C1", kAttrValue), "{ CVAL }");
  EXPECT_EQ(Attribute("C1", kSpiceOriginAttribute), "TRUE");
  EXPECT_EQ(Nodes("R1"), "IN OUT");
  EXPECT_EQ(Nodes("C1"), "OUT 0");
  EXPECT_NE(circuit.defines.Find("CVAL", 0), nullptr);
  EXPECT_TRUE(SpiceReader().transientSeen);
  // Parts keep the first line of their statement and lie on no page.
  EXPECT_EQ(Part("R1")->x1, 3);
  EXPECT_EQ(Part("R1")->page, -1);
}

TEST_F(SpiceReaderTest, IncludeIsFoundWithoutRegardToCaseAndEndsAtItsEnd) {
  ASSERT_EQ(ReadFile("bjt_stage.cir"), status::kOk);
  ASSERT_EQ(circuit.modelStatements.size(), 2u);
  EXPECT_EQ(circuit.modelStatements[0].name, "Q2N2222");
  // The main text goes on after the include's .END.
  EXPECT_NE(Part("VCC"), nullptr);
  EXPECT_EQ(Kind("Q1"), kPnp) << "the PNP model gives the PNP kind";
  EXPECT_EQ(Kind("Q2"), kNpn4) << "a numeric fourth node makes the 4-terminal kind";
  EXPECT_EQ(Nodes("Q2"), "COLL BASE EMIT 0");
  EXPECT_EQ(Attribute("Q2", kAttrModel), "Q2N2222");
  EXPECT_TRUE(SpiceReader().operatingPointSeen);
}

TEST_F(SpiceReaderTest, MosfetPolarityFromModels) {
  ASSERT_EQ(ReadFile("mos_inverter.cir"), status::kOk);
  EXPECT_EQ(Kind("MP"), kPmos);
  EXPECT_EQ(Kind("MN"), kNmos);
  EXPECT_EQ(Attribute("MN", kAttrValue), "L=0.35U W=1U");
  // The nodes stand in the order of the MOSFET line: drain, gate, source, bulk.
  EXPECT_EQ(Nodes("MP"), "OUT IN VDD VDD");
}

TEST_F(SpiceReaderTest, SubcircuitBodiesAreCollectedNotRead) {
  ASSERT_EQ(ReadFile("subckt_params.cir"), status::kOk);
  // A device line inside a .SUBCKT body makes no part during the reading; the definition only
  // keeps where its body starts and ends.
  EXPECT_EQ(Part("R1"), nullptr);
  ASSERT_EQ(circuit.subcircuits.size(), 1u);
  const SubcircuitDefinition& definition = circuit.subcircuits[0];
  EXPECT_EQ(definition.name, "DIVIDER");
  EXPECT_EQ(definition.header, ".SUBCKT DIVIDER TOP BOTTOM MID PARAMS: RTOP=1K RBOT=1K");
  EXPECT_EQ(definition.headerLine, 1);
  EXPECT_LT(definition.bodyStart, definition.bodyEnd);
  EXPECT_EQ(Kind("X1"), kSubckt);
  EXPECT_EQ(Attribute("X1", kAttrName), "DIVIDER");
  EXPECT_EQ(Attribute("X1", kAttrParams), "RTOP = 2K");
  EXPECT_EQ(Nodes("X1"), "IN 0 HALF");
  EXPECT_EQ(Nodes("X2"), "HALF 0 QUARTER");
  EXPECT_NE(Part("X1")->component, Part("X2")->component) << "each call has its own pins";
  EXPECT_EQ(ExpandSubcircuitCalls(circuit), status::kOk);
}

TEST_F(SpiceReaderTest, UnknownSubcircuit) {
  // An X line is accepted without looking up its definition. The missing name is therefore
  // reported by the expansion and not by the reading.
  ASSERT_EQ(ReadText("T\nX1 1 2 NOSUCH\n"), status::kOk);
  EXPECT_EQ(ExpandSubcircuitCalls(circuit), status::kAlreadyReported);
  EXPECT_EQ(FirstMessageLine(), "Can't find subckt NOSUCH.");
}

TEST_F(SpiceReaderTest, TitleLineIsNeverADevice) {
  // The first line is taken as the title even when it has the form of a device, which is why the
  // other decks here begin with a line "T".
  ASSERT_EQ(ReadText("R1 1 0 1K\nR2 1 0 2K\n"), status::kOk);
  EXPECT_EQ(Part("R1"), nullptr);
  EXPECT_NE(Part("R2"), nullptr);
}

TEST_F(SpiceReaderTest, IgnoredAndUnknownStatements) {
  EXPECT_EQ(ReadText("T\n.PROBE\n.FOUR 1K V(1)\n.WIDTH OUT=80\n.DISTO 1\n.END\n"), status::kOk);
  EXPECT_EQ(FirstMessageLine(), "(no message)");
  // .PARAMETERS is refused although .PARAM is a known statement, so beginning with a known keyword
  // is not enough.
  for (std::string_view line : {".DEFINE X 1", ".MACRO M", ".PARAMETERS", ".TIE", ".STEP PARAM R 1 2 1", "P1 1 2", "A1 1 2", "1 2 3"}) {
    SCOPED_TRACE(line);
    ASSERT_EQ(ReadText("T\n" + std::string(line) + "\n"), status::kAlreadyReported);
    EXPECT_EQ(FirstMessageLine(), "Unknown command.");
    EXPECT_EQ(PendingErrorLocation().kind, ErrorLocationKind::kFileLine);
    EXPECT_EQ(PendingErrorLocation().line, 1);
    // The location stays pending after the message; clearing it makes the next pass check the
    // location of its own line.
    ClearErrorLocation();
  }
}

TEST_F(SpiceReaderTest, StrayEndsNamesFileLineAndText) {
  ASSERT_EQ(ReadText("T\nR1 1 0 1K\n\n.ends\n", "amp.cir"), status::kAlreadyReported);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  const std::string& text = dialog.Messages()[0].text;
  EXPECT_EQ(FirstMessageLine(), ".Ends statement Found outside of a .Subckt.");
  EXPECT_NE(text.find("File:\tamp.cir"), std::string::npos) << text;
  EXPECT_NE(text.find("Line:\t4"), std::string::npos) << text;
  EXPECT_NE(text.find("Text:\t.ENDS"), std::string::npos) << text;
}

TEST_F(SpiceReaderTest, NestedSubcircuitsAreSkipped) {
  // ".ENDS B" closes the inner definition and the bare .ENDS the outer one. R1 and X1 lie in
  // bodies, so R2 is the single part; B is listed second with nesting 1.
  ASSERT_EQ(ReadText("T\n.SUBCKT A 1 2\n.SUBCKT B 1 2\nR1 1 2 1\n.ENDS B\nX1 1 2 B\n.ENDS\nR2 1 0 1\n"),
            status::kOk);
  EXPECT_EQ(PartCount(), 1);
  ASSERT_EQ(circuit.subcircuits.size(), 2u);
  EXPECT_EQ(circuit.subcircuits[1].name, "B");
  EXPECT_EQ(circuit.subcircuits[1].nesting, 1);
}

TEST_F(SpiceReaderTest, IncludeFileNameKeepsItsCaseAndMissingQuotes) {
  // The path has mixed case while statements are folded to upper case, so the name must come from
  // the unfolded text to be found where file names are case-sensitive.
  const std::string deck = "T\n.include \"" + std::string(QUARVEL_TEST_DATA) + "/spice/models/Bjt.mod\"\n";
  ASSERT_EQ(ReadText(deck), status::kOk);
  EXPECT_EQ(circuit.modelStatements.size(), 2u);
  // The opening quote has no partner. The lower case in the expected message shows that the name
  // is quoted from the unfolded text.
  ASSERT_EQ(ReadText("T\n.INC \"models.lib\n"), status::kAlreadyReported);
  EXPECT_EQ(FirstMessageLine(), "Missing Quotes in \"models.lib.") << "the name as written";
}

TEST_F(SpiceReaderTest, MissingIncludeFileNamesTheLine) {
  ASSERT_EQ(ReadText("T\n.include nowhere.lib\n", "top.cir"), status::kAlreadyReported);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_NE(dialog.Messages()[0].text.find("Line:\t2"), std::string::npos) << dialog.Messages()[0].text;
  // A depth of -1 is the empty stack: a failed reading must leave no include open, or the next one
  // would start inside it.
  EXPECT_EQ(SpiceIncludeStack().depth, -1);
}

TEST_F(SpiceReaderTest, FifteenthNestedIncludeIsTooMany) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quarvel_spice_includes";
  std::filesystem::create_directories(folder);
  // Builds a chain in which file i holds resistor Ri and then includes file i + 1; the last one
  // includes nothing. The resistor comes before the .include, so R14 is already read when opening
  // inc15.lib exceeds the limit. The main text does not count as one of the fourteen.
  for (int i = 1; i <= 15; ++i) {
    // The stream closes at the end of each pass, so the file is complete on disk before the deck
    // is read.
    std::ofstream file(folder / ("inc" + std::to_string(i) + ".lib"));
    file << "R" << i << " " << i << " 0 1K\n";
    if (i < 15) file << ".include inc" << i + 1 << ".lib\n";
  }
  const std::string deck = "T\n.include inc1.lib\n";
  // The title carries the folder, since the .include names in the deck and the files have no path
  // of their own.
  EXPECT_EQ(ReadText(deck, (folder / "main.cir").string()), status::kAlreadyReported);
  EXPECT_EQ(FirstMessageLine(), "Too many .includes.");
  EXPECT_NE(Part("R14"), nullptr) << "fourteen nested includes are read";
  EXPECT_EQ(Part("R15"), nullptr);
  EXPECT_EQ(SpiceIncludeStack().depth, -1);
  std::filesystem::remove_all(folder);
}

TEST_F(SpiceReaderTest, IncludeIsResolvedFromTheIncludingFilesFolder) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quarvel_spice_relative";
  std::filesystem::create_directories(folder / "Sub");
  std::ofstream(folder / "Sub" / "First.lib") << "RFIRST 1 0 1K\n.include Second.lib\n";
  std::ofstream(folder / "Sub" / "Second.lib") << "RNEAR 1 0 1K\n";
  // A second file of the same name lies beside the main text. If names were resolved from the main
  // folder, the reading would still succeed but make RFAR instead of RNEAR.
  std::ofstream(folder / "Second.lib") << "RFAR 1 0 1K\n";
  ASSERT_EQ(ReadText("T\n.include Sub/First.lib\n", (folder / "main.cir").string()), status::kOk)
      << FirstMessageLine();
  EXPECT_NE(Part("RFIRST"), nullptr) << "the name's case is kept on the way to the disk";
  EXPECT_NE(Part("RNEAR"), nullptr) << "the included file's own folder comes first";
  EXPECT_EQ(Part("RFAR"), nullptr);
  std::filesystem::remove_all(folder);
}

TEST_F(SpiceReaderTest, LibraryStatementsJoinTheList) {
  // A .LIB without a name adds the default NOM.LIB. The last two names differ only in case and
  // count as one library, so three statements leave two entries, and the spelling seen first is
  // kept.
  ASSERT_EQ(ReadText("T\n.LIB\n.lib \"Parts.lib\"\n.LIB parts.LIB\n"), status::kOk);
  ASSERT_EQ(circuit.libraries[0].size(), 2u);
  EXPECT_TRUE(circuit.libraries[0][0].fileName.ends_with("NOM.LIB"));
  EXPECT_TRUE(circuit.libraries[0][1].fileName.ends_with("Parts.lib"));
}

TEST_F(SpiceReaderTest, ParamFuncAndOptionsBecomeStatementLines) {
  // The .PARAM line mixes its forms on purpose: a blank and a comma as separators, and C given
  // without an equals sign. All three names must be defined from it.
  ASSERT_EQ(ReadText("T\n.PARAM A=2 B={A^2}, C -1\n.FUNC SQ(X) {X^2}\n.OPTIONS RELTOL=1E-4\n"), status::kOk);
  ASSERT_EQ(circuit.document.gridTexts.Count(), 3);
  const GridText& first = *circuit.document.gridTexts.Head();
  EXPECT_EQ(first.page, -1);
  // The y of a statement line is its line in the text counted from 0; here 1, right after the
  // title.
  EXPECT_EQ(first.y, 1);
  EXPECT_EQ(first.text, ".PARAM A=2 B={A^2}, C -1");
  ASSERT_NE(circuit.defines.Find("B", 0), nullptr);
  // The define holds the converted expression, with parentheses for the braces and ** for ^, while
  // the grid text above keeps the statement as it was written.
  EXPECT_EQ(circuit.defines.Find("B", 0)->value.value_or(""), "(A**2)");
  ASSERT_NE(circuit.defines.Find("C", 0), nullptr);
  EXPECT_EQ(circuit.defines.Find("C", 0)->value.value_or(""), "-1");
  ASSERT_NE(circuit.defines.Find("SQ", 0), nullptr);
  EXPECT_EQ(circuit.defines.Find("SQ", 0)->value.value_or("").find('^'), std::string::npos);
}

TEST_F(SpiceReaderTest, InitialConditionsKeptWithScope) {
  ASSERT_EQ(ReadText("T\n.IC V(1)=2\n.NODESET V(1)=1\n"), status::kOk);
  // .IC and .NODESET share one list of pairs, the statement's text first and its scope second; the
  // top level is scope 1.
  ASSERT_EQ(SpiceReader().initialConditionStatements.size(), 2u);
  EXPECT_EQ(SpiceReader().initialConditionStatements[0].first, ".IC V(1)=2");
  EXPECT_EQ(SpiceReader().initialConditionStatements[0].second, 1);
}

class RecordedStatusTexts : public StatusSink {
 public:
  // The view need not outlive the call, so the text is copied.
  void ShowStatusText(std::string_view text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

// A title and resistor lines, `lines` lines in all.
std::string ResistorDeck(int lines) {
  std::string text = "T\n";
  // Counting from 1 leaves room for the title: 5000 lines are the title and 4999 resistors.
  for (int i = 1; i < lines; ++i) text += "R" + std::to_string(i) + " 1 0 1K\n";
  return text;
}

TEST_F(SpiceReaderTest, LongTextsShowTheirProgress) {
  RecordedStatusTexts status;
  SetStatusSink(&status);
  // Sets the text that the reading has to bring back at its end; the list is then emptied so that
  // only texts shown by the reading are counted.
  ShowStatusText("Ready");
  status.texts.clear();
  ASSERT_EQ(ReadText(ResistorDeck(1000)), status::kOk);
  EXPECT_TRUE(status.texts.empty()) << "a text of 1000 lines shows no progress";

  ASSERT_EQ(ReadText(ResistorDeck(5000)), status::kOk);
  ASSERT_EQ(status.texts.size(), 100u) << "every 50 lines read, then the kept text";
  EXPECT_EQ(status.texts[0], "Processing SPICE Line 50 of 5000 (1%)");
  EXPECT_EQ(status.texts[1], "Processing SPICE Line 100 of 5000 (2%)");
  EXPECT_EQ(status.texts[98], "Processing SPICE Line 4950 of 5000 (99%)");
  EXPECT_EQ(status.texts[99], "Ready") << "the status bar's text comes back";
  // The sink is a local object and must be unhooked before it goes out of scope; the empty text
  // then replaces the kept "Ready" for later tests.
  SetStatusSink(nullptr);
  ShowStatusText("");
}

}  // namespace
