/*
 * Runs ExpandHierarchy on a fake host and checks how macros and subcircuits are flattened into one
 * circuit. A test adds parts whose fileText names a macro document, then reads back the scopes,
 * defines, node maps, status texts and the recorded list of calls. Copying a document also copies
 * the parts registered for it, which is how nested and recursive macros arise. The circuit, dialog
 * and status sink are installed through global setters, so the fixture sets them before each test
 * and takes them out afterwards.
 */
#include "expr/expand_hierarchy.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/status_sink.h"
#include "fake_macro_host.h"
#include "macro_library_folder.h"

namespace {

// A fake circuit whose macro documents hold parts: copying a document into a
// level adds copies of its parts there, and the node map rewrites their pins.
class FakeHierarchyHost : public FakeMacroHost, public HierarchyHost {
 public:
  // One object plays both roles, so the parts that macro copying adds are the ones the hierarchy
  // walk finds through MacroParts.
  MacroHost& Macros() override { return *this; }
  // Keeps the order of insertion, which the expansion order of sibling parts rests on. Asking
  // again for a deeper level finds the parts that were copied there in the meantime.
  std::vector<const CircuitObject*> MacroParts(int level) const override {
    std::vector<const CircuitObject*> found;
    for (const FakeMacroPart& part : parts) {
      if (part.level == level) found.push_back(part.Object());
    }
    return found;
  }
  std::vector<const CircuitObject*> SubcircuitParts() const override { return subcircuits; }
  void ResetNodeMap() override { calls.push_back("reset"); }
  // The level goes into the recorded text, so a test can see which scopes were registered and in
  // what order.
  int RegisterScopeNodes(int level) override {
    calls.push_back("register " + std::to_string(level));
    return 0;
  }
  int ExpandSubcircuit(const CircuitObject*) override {
    calls.push_back("subcircuit");
    return subcircuitStatus;
  }
  int InsertDigitalInterfaces() override {
    calls.push_back("interfaces");
    return 0;
  }
  int BuildDigitalNodes() override {
    calls.push_back("digital nodes");
    return 0;
  }

  // Gives every instance its own copies of the inner parts, placed at the instance's level. Their
  // pins still carry the document's node numbers until ApplyNodeMap rewrites them.
  int CopyMacroParts(const MacroDocument& document, int level) override {
    FakeMacroHost::CopyMacroParts(document, level);
    for (const auto& [path, inner] : innerParts) {
      // Documents are told apart by address, so the argument has to be the object stored in
      // documents and not a copy of it. A path in innerParts without a document makes at() throw.
      if (&documents.at(path) != &document) continue;
      // The loop copies each part by value, so the template keeps its level and pins for the next
      // instance of the same macro.
      for (FakeMacroPart copy : inner) {
        copy.level = level;
        parts.push_back(copy);
      }
    }
    return 0;
  }
  // Touches only the pins of the given level and replaces each number by its entry in the map, so
  // a second call would map numbers already mapped. A node outside the map throws through at().
  void ApplyNodeMap(int level, const MacroDocument& document, const std::vector<std::int32_t>& map) override {
    FakeMacroHost::ApplyNodeMap(level, document, map);
    for (FakeMacroPart& part : parts) {
      if (part.level != level) continue;
      for (std::int32_t& node : part.pinNodes) node = map.at(static_cast<std::size_t>(node));
    }
  }

  // The returned reference stays valid while more parts are added, because appending to a deque
  // does not move its elements. Tests use it to change the pins or to pass the part on.
  FakeMacroPart& AddPart(const std::string& name, const std::string& fileText) {
    FakeMacroPart& part = parts.emplace_back();
    part.name = name;
    part.fileText = fileText;
    part.pinNames = {"IN", "OUT"};
    part.pinNodes = {1, 2};
    return part;
  }
  // The names of the scopes made, in order.
  std::vector<std::string> ScopeNames() const {
    std::vector<std::string> names;
    // Level 1 is the circuit itself, so the scopes made for macros begin at 2.
    for (int level = 2; level <= scopes.Last(); ++level) names.push_back(scopes.Entry(level).name);
    return names;
  }

  std::deque<FakeMacroPart> parts;                               // stable addresses
  std::map<std::string, std::vector<FakeMacroPart>> innerParts;  // by document path
  std::vector<const CircuitObject*> subcircuits;
  std::vector<std::string> calls;
  int subcircuitStatus = 0;
};

// Copies each text into a string, since a view need not stay valid after the call.
class RecordingStatusSink : public StatusSink {
 public:
  void ShowStatusText(std::string_view text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

// The macro of the parameter rows: AMP with ".PARAMETERS(R, G=1)" and pins
// IN and OUT on its inner nodes 1 and 2.
FakeMacroDocument AmpDocument() {
  FakeMacroDocument amp;
  amp.nodeCount = 3;
  amp.lines = {{".PARAMETERS(R, G=1)", false, 0, false}, {"IN", true, 1, false}, {"OUT", true, 2, false}};
  return amp;
}

class ExpandHierarchyTest : public testing::Test {
 protected:
  void SetUp() override {
    // Keeps the circuit that was active before, so TearDown can put it back instead of clearing
    // the pointer.
    previousCircuit_ = SetActiveDefineCircuit(&host);
    SetMessageDialog(&dialog);
    SetStatusSink(&status);
    ampPath = library.Add("AMP.MAC");
    // Keyed by the path that the library folder returns, which has to match the path under which
    // expansion looks up the document.
    host.documents[ampPath] = AmpDocument();
  }
  void TearDown() override {
    SetStatusSink(nullptr);
    SetMessageDialog(nullptr);
    SetActiveDefineCircuit(previousCircuit_);
  }

  LibraryFolder library;
  std::string ampPath;
  FakeHierarchyHost host;
  CapturingMessageDialog dialog;
  RecordingStatusSink status;

 private:
  DefineCircuit* previousCircuit_ = nullptr;
};

// R has no default and G defaults to 1, so AMP(1K) still expands while AMP() stops with a message
// and leaves neither value defined at level 2.
TEST_F(ExpandHierarchyTest, ParametersOfEachInstanceReachItsScope) {
  const struct {
    const char* fileText;
    int status;
    const char* r;
    const char* g;
    int message;
    const char* text;
  } cases[] = {
      {"AMP(1K,2)", 0, "1K", "2", 0, ""},
      {"AMP(1K)", 0, "1K", "1", 0, ""},
      {"AMP()", 15055, "<none>", "<none>", 10871, "Missing value for 'R'."},
  };
  for (const auto& c : cases) {
    // Every row needs its own host: scopes and parts accumulate, and the instance must land on
    // level 2 for the lookups below.
    FakeHierarchyHost fresh;
    fresh.documents = host.documents;
    SetActiveDefineCircuit(&fresh);
    CapturingMessageDialog captured;
    SetMessageDialog(&captured);
    fresh.AddPart("X1", c.fileText);
    EXPECT_EQ(ExpandHierarchy(fresh, true, nullptr, true), c.status) << c.fileText;
    EXPECT_EQ(fresh.DefineValue("R", 2), c.r) << c.fileText;
    EXPECT_EQ(fresh.DefineValue("G", 2), c.g) << c.fileText;
    if (c.message == 0) {
      EXPECT_TRUE(captured.Messages().empty()) << c.fileText;
    } else {
      ASSERT_EQ(captured.Messages().size(), 1u) << c.fileText;
      EXPECT_EQ(captured.Last().code, c.message) << c.fileText;
      EXPECT_EQ(captured.Last().workText, c.text) << c.fileText;
    }
    // The row's dialog and host end with this pass of the loop, so the globals go back to the
    // fixture's objects first.
    SetMessageDialog(&dialog);
    SetActiveDefineCircuit(&host);
  }
}

TEST_F(ExpandHierarchyTest, NestedMacrosExpandDepthFirstInListOrder) {
  const std::string outerPath = library.Add("OUTER.MAC");
  host.documents[outerPath] = AmpDocument();
  FakeMacroPart inner;
  inner.name = "X3";
  inner.fileText = "AMP(3K)";
  inner.pinNames = {"IN", "OUT"};
  inner.pinNodes = {1, 3};  // OUT on the outer macro's own inner node 3
  host.innerParts[outerPath] = {inner};
  // Connects the outer macro to nodes 5 and 6 in place of the default 1 and 2, so a mapped number
  // can be told from an unmapped one.
  host.AddPart("X1", "OUTER(1K)").pinNodes = {5, 6};
  host.AddPart("X2", "AMP(2K)");

  ASSERT_EQ(ExpandHierarchy(host, true, nullptr, false), 0);
  // X1 takes level 2 and its inner X3 level 3 before the sibling X2 gets level 4. That is why R is
  // 3K at level 3 and 2K at level 4.
  EXPECT_EQ(host.ScopeNames(), (std::vector<std::string>{"X1", "X1.X3", "X2"}));
  EXPECT_EQ(host.DefineValue("R", 3), "3K");
  EXPECT_EQ(host.DefineValue("R", 4), "2K");
  // X3's pins reach the outer circuit's node 5 and the node X1 drew for its
  // inner node 3.
  EXPECT_EQ(host.nodeMaps[3][1], 5);
  EXPECT_EQ(host.nodeMaps[3][2], host.nodeMaps[2][3]);
  // Registration begins only after all macros are expanded and then runs once for each level. With
  // the last argument false the interface step does not appear.
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"reset", "register 1", "register 2", "register 3", "register 4",
                                                  "digital nodes"}));
}

TEST_F(ExpandHierarchyTest, MacroThatUsesItselfIsRecursive) {
  FakeMacroPart self;
  self.name = "X9";
  self.fileText = "AMP(1K)";
  self.pinNames = {"IN", "OUT"};
  self.pinNodes = {1, 2};
  // The macro contains an instance of itself, so expanding X1 yields X9, which names the same
  // document again.
  host.innerParts[ampPath] = {self};
  host.AddPart("X1", "AMP(1K)");
  host.AddPart("X2", "AMP(2K)");

  EXPECT_EQ(ExpandHierarchy(host, true, nullptr, true), 15055);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Last().code, 10878);
  EXPECT_EQ(dialog.Last().workText, "Recursive macro found 'AMP.MAC'.");
  EXPECT_EQ(host.ScopeNames(), (std::vector<std::string>{"X1", "X1.X9"})) << "the first error ends the driver";
  // No scope nodes are registered after the failure, and X2 is never reached.
  EXPECT_EQ(host.calls, std::vector<std::string>{"reset"});
}

TEST_F(ExpandHierarchyTest, PhasesRunInOrderWithTheirPrompts) {
  host.AddPart("X1", "AMP(1K)");
  const FakeMacroPart& x2 = host.AddPart("X2", "AMP(2K)");
  // Lists the object of a part already in the circuit, so one run passes through the macro phase
  // and the subcircuit phase.
  host.subcircuits = {x2.Object()};

  ASSERT_EQ(ExpandHierarchy(host, true, nullptr, true), 0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"reset", "register 1", "register 2", "register 3", "subcircuit",
                                                  "interfaces", "digital nodes"}));
  // The empty text clears the status line after the interface scan, before the last prompt
  // appears.
  EXPECT_EQ(status.texts, (std::vector<std::string>{"Processing subcircuits.", "Scan for AtoD interface.", "",
                                                    "Remapping nodes."}));
}

TEST_F(ExpandHierarchyTest, OnlyPartIsExpanded) {
  host.AddPart("X1", "AMP(1K)");
  const FakeMacroPart& x2 = host.AddPart("X2", "AMP(2K)");
  // Naming a part limits expansion to it: X1 gets no scope and X2 takes level 2.
  ASSERT_EQ(ExpandHierarchy(host, true, x2.Object(), false), 0);
  EXPECT_EQ(host.ScopeNames(), std::vector<std::string>{"X2"});
  EXPECT_EQ(host.calls, (std::vector<std::string>{"reset", "register 1", "register 2", "digital nodes"}))
      << "the subcircuit list does not hold the part";
}

TEST_F(ExpandHierarchyTest, WhatRunsWithoutExpansion) {
  host.AddPart("X1", "AMP(1K)");
  // The request for interfaces has no effect without expansion, but the top level's nodes are
  // still registered and the digital nodes built.
  ASSERT_EQ(ExpandHierarchy(host, false, nullptr, true), 0);
  EXPECT_TRUE(host.ScopeNames().empty());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"reset", "register 1", "digital nodes"}));

  // The host is used again, so the earlier calls have to go before the second run is compared.
  host.calls.clear();
  host.exportMode = true;
  ASSERT_EQ(ExpandHierarchy(host, false, nullptr, true), 0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"reset", "register 1"})) << "export mode keeps the node numbers";
}

TEST_F(ExpandHierarchyTest, TextCircuitExpandsNoMacros) {
  // Sets up the top-level scope again with its first argument false, for a circuit kept as text.
  // The part added next would otherwise produce a scope named X1.
  host.scopes.InitTopLevelScope(false, "deck.cir", "deck.cir", &host, &host.table);
  host.AddPart("X1", "AMP(1K)");
  ASSERT_EQ(ExpandHierarchy(host, true, nullptr, false), 0);
  EXPECT_TRUE(host.ScopeNames().empty());
}

TEST_F(ExpandHierarchyTest, UnreportedSubcircuitFailureIsReported) {
  FakeMacroPart sub;
  host.subcircuits = {sub.Object()};
  host.subcircuitStatus = 16002;
  // The specific code 16002 goes to the dialog, and the caller gets 15055, as it does for the
  // other failures shown with a message.
  EXPECT_EQ(ExpandHierarchy(host, true, nullptr, false), 15055);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Last().code, 16002);
  // The phases after the failing one do not run, so there is no interface scan and no build of the
  // digital nodes.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"reset", "register 1", "subcircuit"}));
}

}  // namespace
