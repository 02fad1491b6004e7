/*
 * Places macro parts in small circuits, expands them and reads back what each scope received: part
 * copies, text lines, defines and messages. Expansion tests add an AMP symbol and run the whole
 * driver, while the others make a scope level by hand and call one host method on it. The active
 * define circuit and the message dialog are shared globals, so the fixture installs its own and
 * puts the previous ones back. The top-level scope must be set up before anything is expanded; the
 * first macro instance then lands in level 2.
 */
#include "netlist/document_macro_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/part_attributes.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "expr/define_entry.h"
#include "expr/expand_hierarchy.h"
#include "expr/node_alias_list.h"
#include "netlist/library_list.h"
#include "netlist/scoped_spice_circuit.h"
#include "tests/core/temp_folder.h"
#include "macro_test_library.h"
#include "spice_test_circuit.h"

namespace {

using TestSchematic = TestTextCircuit<ScopedSpiceCircuit>;

// The components of the macro fixtures: resistors and grounds inside them,
// and the AMP symbol whose pins IN and OUT the fixtures label.
class DocumentMacroHostTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library_.Open());
    // Both setters return what was installed before; TearDown needs those pointers to undo the
    // change.
    previousDialog_ = SetMessageDialog(&dialog);
    previousCircuit_ = SetActiveDefineCircuit(&circuit);
    // Pin order matters: IN comes first, so the nodes {5, 6} of AddInstance put IN on 5 and OUT on
    // 6.
    amp_ = library_.Add("AMP", 22, {{"aIN", 0, 0}, {"aOUT", 2, 0}});
    circuit.scopes.InitTopLevelScope(true, "TOP.CIR", "TOP.CIR", &circuit.circuitDocument, &circuit.defines);
  }
  // The globals must stop pointing at circuit and dialog before these members are destroyed with
  // the fixture.
  void TearDown() override {
    SetActiveDefineCircuit(previousCircuit_);
    SetMessageDialog(previousDialog_);
    library_.Close();
  }

  // An AMP symbol of the schematic on the nodes 5 and 6.
  void AddInstance(TestSchematic& schematic, std::string_view name, std::string_view fileText) {
    CircuitDocument& document = schematic.circuitDocument;
    CircuitObject& part = *document.NewCircuitObject();
    part.component = amp_;
    SetPartAttribute(&document, part, kAttrPart, name);
    SetPartAttribute(&document, part, kAttrFile, fileText);
    // Nothing numbers the nodes of this symbol, so the pin count and the node list are given by
    // hand and must agree.
    part.pinCount = 2;
    part.nodes = {5, 6};
  }

  ComponentEntry* amp_ = nullptr;

  std::string Define(const std::string& name, int level) {
    DefineEntry* entry = circuit.defines.Find(name, level);
    return entry != nullptr && entry->value ? *entry->value : std::string("<none>");
  }
  // "name:node node" of every part copied into the level.
  std::vector<std::string> PartsAt(int level) {
    std::vector<std::string> parts;
    for (const CircuitObject& object : circuit.circuitDocument.objects) {
      if (object.scope != level) continue;
      // A part with neither a name nor nodes gives just ":", which is how the macro's ground shows
      // up in the expected lists.
      std::string text = std::string(GetPartAttribute(&object, kAttrPart)) + ":";
      for (std::int32_t node : object.nodes) text += " " + std::to_string(node);
      parts.push_back(text);
    }
    return parts;
  }
  std::vector<std::string> TextsAt(int level) {
    std::vector<std::string> texts;
    for (const GridText& text : circuit.circuitDocument.gridTexts) {
      if (text.scope == level) texts.push_back(text.text);
    }
    return texts;
  }
  // The host sees the circuit as it is when made: fresh node numbers start
  // above its highest node.
  int Expand() {
    DocumentMacroHost host(circuit, circuit.scopes, aliases);
    return ExpandHierarchy(host, true, nullptr, false);
  }

  TestSchematic circuit;
  NodeAliasList aliases;
  CapturingMessageDialog dialog;

 private:
  MacroTestLibrary library_;
  MessageDialog* previousDialog_ = nullptr;
  DefineCircuit* previousCircuit_ = nullptr;
};

TEST_F(DocumentMacroHostTest, MacroFileIsCopiedIntoItsScope) {
  AddInstance(circuit, "X1", "AMP(1K,2)");
  ASSERT_EQ(Expand(), 0) << (dialog.Messages().empty() ? "" : dialog.Last().text);
  EXPECT_TRUE(dialog.Messages().empty());
  EXPECT_EQ(circuit.scopes.Entry(2).name, "X1");
  EXPECT_EQ(circuit.scopes.Entry(2).path, std::string(QUARVEL_TEST_DATA) + "/macro/AMP.MAC");
  EXPECT_EQ(Define("R", 2), "1K");
  EXPECT_EQ(Define("G", 2), "2");
  // The macro's line is ".DEFINE GAIN G*2". G is replaced by its text "2" and the product is not
  // worked out, so the value is "2*2" and not "4".
  EXPECT_EQ(Define("GAIN", 2), "2*2");
  // RA lies between the labels IN and OUT, RB between a fresh node and the
  // macro's ground; the ground part comes along.
  EXPECT_EQ(PartsAt(2), (std::vector<std::string>{"RA: 5 6", "RB: 7 0", ":"}));
  EXPECT_EQ(TextsAt(2), (std::vector<std::string>{"IN", "OUT", ".PARAMETERS(R, G=1)", ".DEFINE GAIN G*2"}));
}

// G has the default 1 in the macro's .PARAMETERS line, so "AMP(1K)" still gives it a value. R has
// none, so an empty argument list stops the expansion with a message.
TEST_F(DocumentMacroHostTest, ParameterRowsThroughTheDriver) {
  const struct {
    const char* fileText;
    int status;
    const char* r;
    const char* g;
    int message;
  } cases[] = {
      {"AMP(1K,2)", 0, "1K", "2", 0},
      {"AMP(1K)", 0, "1K", "1", 0},
      {"AMP()", 15055, "<none>", "<none>", 10871},
  };
  for (const auto& c : cases) {
    // Each row gets a circuit and a dialog of its own; otherwise R and G left in level 2 by one
    // row could hide a missing value in the next.
    TestSchematic schematic;
    schematic.scopes.InitTopLevelScope(true, "TOP.CIR", "TOP.CIR", &schematic.circuitDocument, &schematic.defines);
    SetActiveDefineCircuit(&schematic);
    CapturingMessageDialog captured;
    SetMessageDialog(&captured);
    AddInstance(schematic, "X1", c.fileText);
    NodeAliasList noAliases;
    DocumentMacroHost driver(schematic, schematic.scopes, noAliases);
    EXPECT_EQ(ExpandHierarchy(driver, true, nullptr, false), c.status) << c.fileText;
    DefineEntry* r = schematic.defines.Find("R", 2);
    DefineEntry* g = schematic.defines.Find("G", 2);
    EXPECT_EQ(r && r->value ? *r->value : "<none>", c.r) << c.fileText;
    EXPECT_EQ(g && g->value ? *g->value : "<none>", c.g) << c.fileText;
    if (c.message != 0) {
      ASSERT_EQ(captured.Messages().size(), 1u) << c.fileText;
      EXPECT_EQ(captured.Last().code, c.message) << c.fileText;
      EXPECT_EQ(captured.Last().workText, "Missing value for 'R'.") << c.fileText;
    } else {
      EXPECT_TRUE(captured.Messages().empty()) << c.fileText;
    }
    // The row's circuit and dialog end with this pass of the loop, so the fixture's are made
    // active again first.
    SetMessageDialog(&dialog);
    SetActiveDefineCircuit(&circuit);
  }
}

TEST_F(DocumentMacroHostTest, MacroThatUsesItselfIsRecursive) {
  AddInstance(circuit, "X1", "SELF");
  EXPECT_EQ(Expand(), 15055);
  // The failure passes up through the nested levels but is reported once.
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Last().code, 10878);
  EXPECT_EQ(dialog.Last().workText, "Recursive macro found 'SELF.MAC'.");
  // X1 takes level 2 and the X9 inside it level 3, named by its full path. That scope already
  // exists when the recursion is reported.
  EXPECT_EQ(circuit.scopes.Entry(3).name, "X1.X9");
}

TEST_F(DocumentMacroHostTest, IncludeFileIsReadIntoTheScope) {
  // No macro is expanded here, so the level that receives the file's lines has to be made first.
  circuit.scopes.GrowScopeTable(2, &circuit.defines);
  DocumentMacroHost host(circuit, circuit.scopes, aliases);
  ASSERT_EQ(host.ReadDefinesFromFile(".INCLUDE \"defs.inc\"", 2), 0);
  EXPECT_EQ(Define("K", 2), "5");
  EXPECT_EQ(TextsAt(2), std::vector<std::string>{".PARAM P=1"}) << "comments and .DEFINE lines make no text line";
  // The source path is recorded in upper case although the statement says "defs.inc".
  EXPECT_EQ(circuit.circuitDocument.gridTexts.Tail()->sourcePath, std::string(QUARVEL_TEST_DATA) + "/macro/DEFS.INC");

  EXPECT_EQ(host.ReadDefinesFromFile(".INC NONE.INC", 2), 15055);
  // A count of one also shows that the successful read above reported nothing.
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_NE(dialog.Last().text.find("NONE.INC"), std::string::npos) << dialog.Last().text;
}

TEST_F(DocumentMacroHostTest, ParamLinesOfAScopeEnterItsDefines) {
  circuit.scopes.GrowScopeTable(2, &circuit.defines);
  DocumentMacroHost host(circuit, circuit.scopes, aliases);
  ASSERT_EQ(host.ReadFuncStatement(".PARAM RX=2k, RY={RX*2}", 2, nullptr, 0), 0);
  EXPECT_EQ(Define("RX", 2), "2K");
  // Braces turn into parentheses and the expression stays text: RY holds "(RX*2)", not 4K.
  EXPECT_EQ(Define("RY", 2), "(RX*2)");
  EXPECT_EQ(Define("RX", 1), "<none>") << "only the scope's own level";
}

TEST_F(DocumentMacroHostTest, MacroLinesOfTheLibrariesGiveTheFileText) {
  TempFolder folder;
  const std::string library = folder.Write("macros.lib", "* macros\n.MACRO AMP2 AMP(1K,3)\n");
  FindLibraryInList(circuit.libraries, library, 0, false);
  DocumentMacroHost host(circuit, circuit.scopes, aliases);
  // The lookup ignores case: "amp2" finds the .MACRO line of AMP2 and returns the text after the
  // name. An unknown name gives nullopt, not an empty string.
  EXPECT_EQ(host.FindMacroInLibraries("amp2"), std::optional<std::string>("AMP(1K,3)"));
  EXPECT_EQ(host.FindMacroInLibraries("AMP3"), std::nullopt);
}

}  // namespace
