/*
 * Expands a macro part against the fake host and checks what arrives: parameter values, the scope
 * entry, copied lines, the node map, aliases and messages. The fixture sets up AMP.MAC twice, as a
 * file in the library folder, where names are resolved, and as a document under the resolved path,
 * where the content comes from. Tests adjust the part or the document before they expand. A failed
 * expansion returns 15055 whatever the cause, and the cause is read from the single captured
 * message.
 */
#include "expr/macro_instance.h"

#include <gtest/gtest.h>

#include "fake_define_circuit.h"
#include "fake_macro_host.h"
#include "macro_library_folder.h"

namespace {

class MacroInstanceTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetActiveDefineCircuit(&host);
    SetMessageDialog(&dialog);
    ampPath = library.Add("AMP.MAC");
    FakeMacroDocument& amp = host.documents[ampPath];
    // Three inner nodes but labels for only two: node 3 belongs to no pin and has to get a fresh
    // number.
    amp.nodeCount = 3;
    // Each line gives its text, whether it is a node label, the label's inner node and whether the
    // line is deleted.
    amp.lines = {{".PARAMETERS(R, G=1)", false, 0, false},
                 {"IN", true, 1, false},
                 {"OUT", true, 2, false},
                 {".define GAIN G*2", false, 0, false},
                 {"a note that is no statement", false, 0, false},
                 {".define DROPPED 1", false, 0, true}};
    // Line endings are mixed and one line is a comment. Just the two statements may come through.
    amp.textArea = ".MODEL QA NPN\r\n* comment\r.param K=3\n";
    instance.name = "X1";
    instance.fileText = "AMP(1K,2)";
    instance.pinNames = {"IN", "OUT"};
    instance.pinNodes = {5, 6};
  }
  void TearDown() override {
    SetActiveDefineCircuit(previous_);
    SetMessageDialog(nullptr);
  }

  int Expand() { return ExpandMacroInstance(host, instance.Object()); }
  void ExpectMessage(int code, const std::string& text, const std::string& name) {
    ASSERT_EQ(dialog.Messages().size(), 1u) << name;
    EXPECT_EQ(dialog.Last().code, code) << name;
    EXPECT_EQ(dialog.Last().workText, text) << name;
  }

  LibraryFolder library;
  std::string ampPath;
  FakeMacroHost host;
  FakeMacroPart instance;
  CapturingMessageDialog dialog;

 private:
  DefineCircuit* previous_ = nullptr;
};

// The expected values are texts, as a parameter keeps what was written: 1K and not 1000.
struct ParameterCase {
  const char* name;
  const char* fileText;
  std::map<std::string, std::string> params;
  const char* r;
  const char* g;
};

TEST_F(MacroInstanceTest, ParametersReachTheScope) {
  const ParameterCase cases[] = {
      {"both positional", "AMP(1K,2)", {}, "1K", "2"},
      {"default after the list", "AMP(1K)", {}, "1K", "1"},
      {"empty argument takes the default", "AMP(1K,)", {}, "1K", "1"},
      {"named through Param: attributes", "AMP", {{"R", "2K"}}, "2K", "1"},
      {"named, both given", "amp", {{"R", "3K"}, {"G", "4"}}, "3K", "4"},
  };
  for (const ParameterCase& c : cases) {
    // An expansion leaves its scope and defines in the host, and the checks below look at level 2,
    // so each case gets a host of its own. The member host is made active again before this one is
    // destroyed.
    FakeMacroHost fresh;
    fresh.documents = host.documents;
    SetActiveDefineCircuit(&fresh);
    instance.fileText = c.fileText;
    instance.params = c.params;
    ASSERT_EQ(ExpandMacroInstance(fresh, instance.Object()), 0) << c.name;
    EXPECT_TRUE(dialog.Messages().empty()) << c.name;
    EXPECT_EQ(fresh.DefineValue("R", 2), c.r) << c.name;
    EXPECT_EQ(fresh.DefineValue("G", 2), c.g) << c.name;
    EXPECT_TRUE(fresh.table.Find("R", 2)->macroParameter) << c.name;
    EXPECT_EQ(fresh.scopes.Entry(2).name, "X1") << c.name;
    EXPECT_EQ(fresh.scopes.Entry(2).title, "AMP") << c.name;
    EXPECT_EQ(fresh.scopes.Entry(2).path, ampPath) << c.name;
    SetActiveDefineCircuit(&host);
  }
}

TEST_F(MacroInstanceTest, ScopeLinesAreReadAtTheNewLevel) {
  ASSERT_EQ(Expand(), 0);
  EXPECT_EQ(host.copiedLevels, std::vector<int>{2});
  // Statements and node labels of the document, upper-cased; the deleted and
  // the plain lines are left; then the text area's statements.
  const std::deque<std::string> lines{".PARAMETERS(R, G=1)", "IN", "OUT", ".DEFINE GAIN G*2",
                                      ".MODEL QA NPN", ".param K=3"};
  EXPECT_EQ(host.circuitLines[2], lines);
  // The parameter is put in as text and nothing is computed: G*2 with G = 2 becomes 2*2.
  EXPECT_EQ(host.DefineValue("GAIN", 2), "2*2") << "the level is finished with the parameters";
  EXPECT_EQ(host.models, std::vector<std::string>{".MODEL QA NPN"});
  // The .param line reaches the host through ReadFuncStatement, in the case it was written.
  EXPECT_EQ(host.funcs, std::vector<std::string>{".param K=3"});
  // Inner 1 and 2 are the pins' nodes, inner 3 a fresh node.
  EXPECT_EQ(host.nodeMaps[2], (std::vector<std::int32_t>{0, 5, 6, 101}));
}

TEST_F(MacroInstanceTest, ParameterFaultsAreReported) {
  // R has no default, so AMP() fails on it, while G alone would have fallen back to 1.
  const struct {
    const char* name;
    const char* fileText;
    int code;
    const char* text;
  } cases[] = {
      {"nothing for R", "AMP()", 10871, "Missing value for 'R'."},
      {"too many arguments", "AMP(1,2,3)", 10873, "Parameter count mismatch or .parameters statement not found."},
      {"list not closed", "AMP(1K,2", 10874, "Bad parameters 'AMP(1K,2'."},
  };
  for (const auto& c : cases) {
    FakeMacroHost fresh;
    fresh.documents = host.documents;
    SetActiveDefineCircuit(&fresh);
    // A dialog per case lets each one expect exactly one message. The shared dialog must be
    // installed again before this one goes out of scope.
    CapturingMessageDialog captured;
    SetMessageDialog(&captured);
    instance.fileText = c.fileText;
    EXPECT_EQ(ExpandMacroInstance(fresh, instance.Object()), 15055) << c.name;
    ASSERT_EQ(captured.Messages().size(), 1u) << c.name;
    EXPECT_EQ(captured.Last().code, c.code) << c.name;
    EXPECT_EQ(captured.Last().workText, c.text) << c.name;
    SetMessageDialog(&dialog);
    SetActiveDefineCircuit(&host);
  }
}

TEST_F(MacroInstanceTest, MismatchNamesTheDeclarationAndTheList) {
  instance.fileText = "AMP()";
  EXPECT_EQ(Expand(), 15055);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  const ComposedMessage& message = dialog.Last();
  // Asserted because the rows are indexed next, and a shorter message would be read past its end.
  ASSERT_GE(message.rows.size(), 2u);
  EXPECT_EQ(message.rows[0].label, "Parameters required");
  EXPECT_EQ(message.rows[0].value, "(R, G=1)");
  EXPECT_EQ(message.rows[1].label, "Parameters supplied");
  EXPECT_EQ(message.rows[1].value, "()");
}

// With both files present the bare name leads to the .MAC one. An extension in the name is
// respected, and a name without a file comes back unchanged.
TEST_F(MacroInstanceTest, MacFileIsFoundBeforeCir) {
  library.Add("AMP.CIR");
  EXPECT_EQ(ResolveMacroFileName("AMP"), ampPath);
  EXPECT_EQ(ResolveMacroFileName("amp"), ampPath) << "names on disk are found without regard to case";
  EXPECT_EQ(ResolveMacroFileName("AMP.CIR"), library.Path("AMP.CIR"));
  EXPECT_EQ(ResolveMacroFileName("NONE"), "NONE");
}

TEST_F(MacroInstanceTest, MissingMacroIsLookedUpThenReported) {
  instance.fileText = "NONE";
  EXPECT_EQ(Expand(), 15055);
  // The libraries are asked once, with the bare name. The 16002 reported below is what the fake
  // returns for a path it does not know.
  EXPECT_EQ(host.librarySearches, std::vector<std::string>{"NONE"});
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Last().code, 16002);
  EXPECT_NE(dialog.Last().text.find("NONE"), std::string::npos) << dialog.Last().text;
}

TEST_F(MacroInstanceTest, MacroLineSuppliesTheFileText) {
  // No file is called OTHER. The line in the calling scope, level 1, turns it into AMP(7K), and
  // since that settles the name the libraries are not searched.
  host.circuitLines[1].push_back(".MACRO OTHER AMP(7K)");
  instance.fileText = "OTHER";
  ASSERT_EQ(Expand(), 0);
  EXPECT_EQ(host.DefineValue("R", 2), "7K");
  EXPECT_TRUE(host.librarySearches.empty());
}

TEST_F(MacroInstanceTest, MacroThatUsesItselfIsRecursive) {
  ASSERT_EQ(Expand(), 0);
  // The copy of the macro's own instance inside the scope of the first.
  FakeMacroPart inner = instance;
  inner.name = "X2";
  // Level 2 is the scope made by the first expansion, so AMP.MAC is already in use above this
  // part.
  inner.level = 2;
  EXPECT_EQ(ExpandMacroInstance(host, inner.Object()), 15055);
  ExpectMessage(10878, "Recursive macro found 'AMP.MAC'.", "direct");
}

// AMP opens level 2, OTHER inside it opens level 3, and there AMP turns up again. Its direct
// parent is OTHER, so comparing with the parent alone would miss the loop; the scopes further up
// count too.
TEST_F(MacroInstanceTest, RecursionThroughAnotherMacro) {
  const std::string otherPath = library.Add("OTHER.MAC");
  host.documents[otherPath] = host.documents[ampPath];
  ASSERT_EQ(Expand(), 0);
  FakeMacroPart other = instance;
  other.fileText = "OTHER(1K)";
  other.level = 2;
  ASSERT_EQ(ExpandMacroInstance(host, other.Object()), 0);
  FakeMacroPart again = instance;
  again.level = 3;
  EXPECT_EQ(ExpandMacroInstance(host, again.Object()), 15055);
  ExpectMessage(10878, "Recursive macro found 'AMP.MAC'.", "through OTHER");
}

TEST_F(MacroInstanceTest, PinsWithoutLabelsAreListed) {
  // IN and OUT have labels in the document, VCC and VEE do not. Both are named in one message, in
  // pin order.
  instance.pinNames = {"IN", "VCC", "OUT", "VEE"};
  instance.pinNodes = {5, 7, 6, 8};
  EXPECT_EQ(Expand(), 15055);
  ExpectMessage(10877, "Pin 'VCC, VEE' not defined.", "two pins");
}

TEST_F(MacroInstanceTest, NodeLabelMayNotBeReserved) {
  // Case does not matter: the label is written temp and is refused as TEMP.
  host.documents[ampPath].lines.push_back({"temp", true, 3, false});
  EXPECT_EQ(Expand(), 15055);
  ExpectMessage(10889, "Illegal use of reserved variable or symbol, 'TEMP'.", "TEMP label");
}

TEST_F(MacroInstanceTest, TiedPinsBecomeAliases) {
  FakeMacroDocument& amp = host.documents[ampPath];
  amp.lines.push_back({"IN2", true, 1, false});
  amp.lines.push_back({"GND", true, 0, false});
  // IN and IN2 both sit on inner node 1, which ties the outer nodes 5 and 9, and the alias leads
  // from 5 to 9. GND sits on inner node 0, so outer node 10 becomes an alias of 0.
  instance.pinNames = {"IN", "OUT", "IN2", "GND"};
  instance.pinNodes = {5, 6, 9, 10};
  ASSERT_EQ(Expand(), 0);
  const std::vector<std::pair<std::int32_t, std::int32_t>> pairs{{5, 9}, {10, 0}};
  EXPECT_EQ(host.aliases.Pairs(), pairs);
  EXPECT_EQ(host.nodeMaps[2][1], 9) << "the inner node goes to the alias's target";
}

TEST_F(MacroInstanceTest, TiedPinsOfMixedDomainsStayApart) {
  host.documents[ampPath].lines.push_back({"IN2", true, 1, false});
  instance.pinNames = {"IN", "OUT", "IN2"};
  instance.pinNodes = {5, 6, 9};
  // IN and IN2 share inner node 1, but IN is analog and IN2 digital, and nodes of different
  // domains are not merged by an alias.
  instance.digitalPins = {false, false, true};
  ASSERT_EQ(Expand(), 0);
  EXPECT_TRUE(host.aliases.Pairs().empty());
}

TEST_F(MacroInstanceTest, ExportModeKeepsParametersAsAttributes) {
  host.exportMode = true;
  instance.fileText = "AMP(1K)";
  ASSERT_EQ(Expand(), 0);
  // Each parameter leaves two attributes, $.P with the default and $XP with the value supplied. R
  // has no default and gets 0, and G was not supplied, so its $XP is empty.
  const std::map<std::string, std::string> hidden{
      {"$.P R", "0"}, {"$XP R", "1K"}, {"$.P G", "1"}, {"$XP G", ""}};
  EXPECT_EQ(host.hiddenAttributes, hidden);
  EXPECT_EQ(host.table.Find("R", 2)->bracedKind, define_braced::kExportParameter);
  EXPECT_TRUE(host.nodeMaps.empty()) << "export mode leaves the node numbers";
}

TEST_F(MacroInstanceTest, StrayParametersLineIsBad) {
  FakeMacroDocument& amp = host.documents[ampPath];
  // The proper declaration gives way to one without parentheses. The report is about that line,
  // although the part still supplies two arguments.
  amp.lines.erase(amp.lines.begin());
  amp.lines.insert(amp.lines.begin(), {".PARAMETERS R", false, 0, false});
  EXPECT_EQ(Expand(), 15055);
  ExpectMessage(10872, "Bad '.PARAMETERS R'.", "no list");
}

}  // namespace
