/*
 * Expands subcircuit instances against small decks and checks the scopes, node numbers, defines
 * and messages that result. DeckCircuit is both the circuit and the host: ReadSubcktIntoScope
 * finds the definition and binds its pins, then hands the body lines back to DispatchSpiceLine,
 * which records them and turns X lines into further instances. Expand works through those
 * instances until none is left or one fails. A circuit has to be activated before it is expanded,
 * and the fixture restores the earlier active circuit afterwards.
 */
#include "netlist/subckt_expansion.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/part_attributes.h"
#include "core/error_location.h"
#include "core/message_sinks.h"
#include "core/string_list.h"
#include "core/text_search.h"
#include "expr/define_table.h"
#include "expr/scope_table.h"
#include "netlist/library_list.h"
#include "netlist/model_circuit.h"
#include "tests/circuit/fake_component.h"
#include "tests/core/temp_folder.h"

namespace {

std::string Deck(const std::string& name) { return std::string(QUARVEL_TEST_DATA) + "/spice/" + name; }

// A circuit read from SPICE text: X lines of a definition make instances that
// are expanded at once, device lines are recorded with their nodes.
class DeckCircuit : public ModelCircuit, public SubcktHost {
 public:
  // Both tables are set up before the top-level scope is made, as that call uses them. The top
  // level is scope 1, so the first instance expanded gets scope 2.
  explicit DeckCircuit(const std::string& deck) {
    defines.Init(this);
    scopes.Init(this);
    scopes.InitTopLevelScope(false, deck, deck, nullptr, &defines);
  }

  // DefineCircuit
  const CDraw* View() const override { return reinterpret_cast<const CDraw*>(this); }
  DefineTable* Defines() override { return &defines; }
  std::optional<DefineScope> Scope(int level) const override { return scopes.AsDefineScope(level); }
  bool InstanceHasAttribute(int level, std::string_view name) const override {
    const std::optional<DefineScope> scope = scopes.AsDefineScope(level);
    // The scope is tested first, so the entry of a level that does not exist is not touched.
    return scope && FindPartAttribute(scopes.Entry(level).instancePart, name) != nullptr;
  }
  std::optional<std::string> PartAttribute(const CircuitObject* part, int kind) const override {
    // An attribute that is absent gives no value, while one that is present but empty gives an
    // empty string.
    if (FindPartAttribute(part, kind) == nullptr) return std::nullopt;
    return std::string(GetPartAttribute(part, kind));
  }
  int PartLevel(const CircuitObject* part) const override { return part->scope; }

  // SubcktHost
  ModelCircuit& Circuit() override { return *this; }
  ScopeTable& Scopes() override { return scopes; }
  // Names are kept per scope, except "0", which is ground everywhere and is not stored. A node of
  // 0 or more binds the name to that node, replacing an earlier binding. A negative node asks for
  // the name's number and makes a new one when the scope does not know it yet. For AMP called with
  // nodes 1 and 2, IN and OUT are bound to these, and MID, met first in a body line, becomes 101.
  std::int32_t RegisterNodeName(int scope, std::string_view name, std::int32_t node) override {
    if (name == "0") return 0;
    const auto key = std::make_pair(scope, std::string(name));
    if (node < 0) {
      const auto found = nodeNames.find(key);
      if (found != nodeNames.end()) return found->second;
      node = ++nodeCount;
    }
    nodeNames[key] = node;
    return node;
  }
  std::string PinNodeName(const CircuitObject& instance, int pin) const override {
    return "N" + std::to_string(PinNodeNumber(instance, pin));
  }
  int DispatchSpiceLine(const LibraryLine& line, int scope) override {
    StringList tokens;
    tokens.Init();
    tokens.Tokenize(line.text, kTokenizeWords);
    // X lines: nodes up to the subcircuit's name; other devices: two nodes.
    const bool instance = tokens[0].starts_with("X");
    // For an X line, end is the index of the subcircuit's name, which is the last word before
    // PARAMS: or before the end of the line. "X1 IN M INNER" stops at 3 at once, leaving words 1
    // and 2 as nodes. Starting at 3 means at least two nodes. The loop relies on an empty string
    // being given past the last word.
    std::size_t end = 3;
    while (instance && !tokens[end + 1].empty() && tokens[end + 1] != "PARAMS:") ++end;
    std::vector<std::int32_t> nodes;
    for (std::size_t i = 1; i < end; ++i) nodes.push_back(RegisterNodeName(scope, tokens[i], -1));
    // The line is recorded before any expansion, so a parent's X line precedes the lines of its
    // body in either mode.
    dispatched.push_back({scope, tokens[0], nodes});
    if (!instance) return 0;
    CircuitObject& made = NewInstance(tokens[0], tokens[end], nodes, scope);
    // In the deferred mode the new part stays at the end of the list, where the loop in Expand
    // picks it up.
    if (!expandAtOnce) return 0;
    // Taking the part out keeps Expand from expanding it a second time. Only the pointer moves,
    // not the object, so the reference "made" stays valid for the call below.
    expandedParts.push_back(std::move(parts.back()));  // out of the driver's list
    parts.pop_back();
    return ReadSubcktIntoScope(*this, made, nullptr, false);
  }

  // Parts are held by pointer, so the returned reference survives the growth of the list during an
  // expansion. The scope given is the one the instance stands in, not the one its expansion will
  // open; by default it is the top level.
  CircuitObject& NewInstance(const std::string& name, const std::string& subckt,
                             const std::vector<std::int32_t>& nodes, int scope = 1) {
    parts.push_back(std::make_unique<CircuitObject>());
    CircuitObject& part = *parts.back();
    part.scope = static_cast<std::int16_t>(scope);
    part.nodes = nodes;
    // The pin count has to agree with the node list, as it is stored apart from it.
    part.pinCount = static_cast<std::int32_t>(nodes.size());
    SetPartAttribute(nullptr, part, kAttrPart, name);
    SetPartAttribute(nullptr, part, kAttrName, subckt);
    return part;
  }
  // The part, then the instances its expansion made, in the order made, as
  // the hierarchy's driver does; the first error ends it.
  int Expand(CircuitObject& part) {
    // Taken before the first expansion, so instances that the test made earlier are not expanded
    // along with this one.
    std::size_t next = parts.size();
    int status = ReadSubcktIntoScope(*this, part, nullptr, false);
    // The size is read again on each pass because an expansion may append more parts. Instances
    // are thus expanded level by level, not depth first.
    for (; status == 0 && next < parts.size(); ++next) status = ReadSubcktIntoScope(*this, *parts[next], nullptr, false);
    return status;
  }
  std::string DefineValue(const std::string& name, int level) {
    DefineEntry* entry = defines.Find(name, level);
    // A name that is not defined and one without a value both give the marker, which cannot be
    // mistaken for an empty value.
    return entry != nullptr && entry->value ? *entry->value : std::string("<none>");
  }
  // Throws for a name that was never registered in the scope, which fails the test.
  std::int32_t Node(int scope, const std::string& name) const { return nodeNames.at({scope, name}); }

  struct Dispatched {
    int scope;
    std::string device;
    std::vector<std::int32_t> nodes;
  };

  DefineTable defines;
  ScopeTable scopes;
  std::vector<std::unique_ptr<CircuitObject>> parts;
  std::vector<std::unique_ptr<CircuitObject>> expandedParts;
  std::map<std::pair<int, std::string>, std::int32_t> nodeNames;
  // Numbers made here start at 101, well above the nodes the tests pass in, so a test can tell a
  // new node from a connected one.
  std::int32_t nodeCount = 100;
  std::vector<Dispatched> dispatched;
  // Instances of a definition's X lines are expanded as soon as they are read.
  bool expandAtOnce = false;
};

class SubcktExpansionTest : public testing::Test {
 protected:
  void SetUp() override {
    // The active circuit is global, while the circuits of the tests are locals that end with the
    // test body. TearDown puts the earlier pointer back so that none of them stays active.
    previous_ = SetActiveDefineCircuit(nullptr);
    SetMessageDialog(&dialog);
  }
  void TearDown() override {
    SetActiveDefineCircuit(previous_);
    SetMessageDialog(nullptr);
  }
  void Activate(DeckCircuit& circuit) { SetActiveDefineCircuit(&circuit); }
  // The expansion fails with exactly this one message.
  void ExpectFault(DeckCircuit& circuit, CircuitObject& instance, int code, const std::string& text,
                   const std::string& label) {
    // A dialog of its own makes the count below cover this expansion alone. The fixture's dialog
    // is put back before ASSERT_EQ, which may leave the function early.
    CapturingMessageDialog captured;
    SetMessageDialog(&captured);
    // The status is the same for all faults checked this way; the message's code tells which one
    // it was.
    EXPECT_EQ(circuit.Expand(instance), 15055) << label;
    SetMessageDialog(&dialog);
    ASSERT_EQ(captured.Messages().size(), 1u) << label;
    EXPECT_EQ(captured.Last().code, code) << label;
    EXPECT_EQ(captured.Last().workText, text) << label;
  }

  CapturingMessageDialog dialog;

 private:
  DefineCircuit* previous_ = nullptr;
};

TEST_F(SubcktExpansionTest, ParametersOfTheCallOverrideTheHeader) {
  DeckCircuit circuit(Deck("subckt_params.ckt"));
  Activate(circuit);
  CircuitObject& x1 = circuit.NewInstance("X1", "AMP", {1, 2});
  SetPartAttribute(nullptr, x1, kAttrParams, "R=2K");
  ASSERT_EQ(circuit.Expand(x1), 0);
  EXPECT_TRUE(dialog.Messages().empty());
  const ScopeEntry& scope = circuit.scopes.Entry(2);
  EXPECT_EQ(scope.kind, kSubcircuitScopeKind);
  EXPECT_EQ(scope.title, "AMP");
  EXPECT_EQ(scope.name, "X1");
  EXPECT_EQ(scope.path, Deck("subckt_params.ckt"));
  // The map gives the instance pin for each header pin; without a symbol they pair up by position.
  EXPECT_EQ(scope.pinMap, (std::vector<int>{0, 1}));
  EXPECT_EQ(circuit.DefineValue("R", 2), "2K");
  EXPECT_EQ(circuit.DefineValue("G", 2), "2") << "the header's default";
  EXPECT_TRUE(circuit.defines.Find("R", 2)->subcircuitParameter);
  EXPECT_EQ(circuit.Node(2, "IN"), 1);
  EXPECT_EQ(circuit.Node(2, "OUT"), 2);
  ASSERT_EQ(circuit.dispatched.size(), 3u) << "the definition's own lines only";
  EXPECT_EQ(circuit.dispatched[0].device, "RIN");
  EXPECT_EQ(circuit.dispatched[2].device, "RMID");
  // IN is bound to the instance's node 1, and MID is the first name the scope does not know, hence
  // 101.
  EXPECT_EQ(circuit.dispatched[0].nodes, (std::vector<std::int32_t>{1, 101}));
  EXPECT_GT(scope.end, scope.start);
  EXPECT_NE(FindPartAttribute(&x1, "$Param IN"), nullptr) << "pin names are parameter names of the scope";
}

TEST_F(SubcktExpansionTest, HeaderAndCallFaults) {
  // AMP has two pins, so one node is too few and three are too many. For a parameter given twice,
  // the text names it with its second value, "R 2".
  const struct {
    const char* name;
    const char* subckt;
    std::vector<std::int32_t> nodes;
    const char* params;
    int code;
    const char* text;
  } cases[] = {
      {"too few nodes", "AMP", {1}, "", 10919, "Too few nodes passed to subckt 'AMP'."},
      {"too many nodes", "AMP", {1, 2, 3}, "", 10909, "Too many nodes passed to subckt 'AMP'."},
      {"undeclared parameter", "AMP", {1, 2}, "Q=1", 10930, "Not a SUBCKT param Q."},
      {"parameter given twice", "AMP", {1, 2}, "R=1 R=2", 10929, "Duplicate definition for R 2."},
      {"assignment without value", "AMP", {1, 2}, "R=", 11901, "Expecting '<value>' to follow 'R'."},
      {"assignment without '='", "AMP", {1, 2}, "R 5", 11901, "Expecting '=' to follow 'R'."},
      {"grounded header pin", "GROUNDED", {3, 4}, "", 10953, "Can't ground pin N4."},
      {"unknown subcircuit", "NOPE", {1, 2}, "", 10903, "Can't find subckt NOPE."},
  };
  for (const auto& c : cases) {
    // A new circuit for each case keeps scopes and defines of one failed expansion out of the
    // next.
    DeckCircuit circuit(Deck("subckt_params.ckt"));
    Activate(circuit);
    CircuitObject& x = circuit.NewInstance("X9", c.subckt, c.nodes);
    // An empty string here means that the instance has no parameter attribute at all.
    if (*c.params != '\0') SetPartAttribute(nullptr, x, kAttrParams, c.params);
    ExpectFault(circuit, x, c.code, c.text, c.name);
  }
}

TEST_F(SubcktExpansionTest, OptionalPinTakesItsDefaultOrTheNextPin) {
  DeckCircuit circuit(Deck("subckt_params.ckt"));
  Activate(circuit);
  CircuitObject& open = circuit.NewInstance("X1", "OPT", {1, 2});
  ASSERT_EQ(circuit.Expand(open), 0);
  const std::int32_t vdd = circuit.Node(2, "VDD");
  // With two nodes for three pins, VCC falls back to VDD and shares its number. VDD itself is not
  // connected from outside, so its number is a new one above 100.
  EXPECT_EQ(circuit.Node(2, "VCC"), vdd) << "left open: the default node";
  EXPECT_GT(vdd, 100);
  // The first instance holds scope 2, so this one is checked in scope 3.
  CircuitObject& wired = circuit.NewInstance("X2", "OPT", {1, 2, 7});
  ASSERT_EQ(circuit.Expand(wired), 0);
  EXPECT_EQ(circuit.Node(3, "VCC"), 7) << "connected: the third instance pin";
  EXPECT_EQ(FindPartAttribute(&wired, "$.O VCC"), nullptr) << "a bound optional pin leaves no default";
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(SubcktExpansionTest, NestedDefinitionIsLocalToItsParent) {
  DeckCircuit circuit(Deck("subckt_nested.ckt"));
  Activate(circuit);
  CircuitObject& top = circuit.NewInstance("XTOP", "OUTER", {1, 0});
  ASSERT_EQ(circuit.Expand(top), 0);
  EXPECT_TRUE(dialog.Messages().empty());
  // Scope 1 is the top level, 2 is OUTER, and 3 and 4 are its two INNER instances.
  ASSERT_EQ(circuit.scopes.Last(), 4) << "OUTER and two INNER scopes";
  EXPECT_EQ(circuit.scopes.Entry(2).localNames, std::vector<std::string>{"INNER"});
  EXPECT_EQ(circuit.scopes.Entry(3).name, "XTOP.X1");
  EXPECT_EQ(circuit.scopes.Entry(3).depth, 1);
  EXPECT_EQ(circuit.scopes.Entry(4).start, circuit.scopes.Entry(3).start) << "the second re-reads the known range";
  std::vector<std::string> lines;
  for (const auto& d : circuit.dispatched) lines.push_back(std::to_string(d.scope) + d.device);
  // Each entry is the scope number followed by the device name. All of OUTER's lines come before
  // those of INNER, because instances found in a body are expanded after that body is finished.
  EXPECT_EQ(lines, (std::vector<std::string>{"2X1", "2X2", "2ROUT", "3RIN", "4RIN"}));
  // Each instance's RIN joins its own pins; the inner node M is one node of
  // OUTER's scope shared by both.
  const std::int32_t m = circuit.Node(2, "M");
  EXPECT_EQ(circuit.dispatched[3].nodes, (std::vector<std::int32_t>{1, m}));
  EXPECT_EQ(circuit.dispatched[4].nodes, (std::vector<std::int32_t>{m, 0}));

  // A second circuit that has not expanded OUTER: the inner definition must not be found by an
  // instance at the top level.
  DeckCircuit outside(Deck("subckt_nested.ckt"));
  Activate(outside);
  CircuitObject& stray = outside.NewInstance("X5", "INNER", {1, 2});
  ExpectFault(outside, stray, 10903, "Can't find subckt INNER.", "a nested definition seen from the top");
}

TEST_F(SubcktExpansionTest, LocalNodesOfTwoInstancesAreTwoNodes) {
  DeckCircuit circuit(Deck("subckt_params.ckt"));
  Activate(circuit);
  CircuitObject& a = circuit.NewInstance("XA", "AMP", {1, 2});
  CircuitObject& b = circuit.NewInstance("XB", "AMP", {3, 4});
  ASSERT_EQ(circuit.Expand(a), 0);
  ASSERT_EQ(circuit.Expand(b), 0);
  // The scope is part of a node name's key, so the two MID nodes get 101 and 102.
  EXPECT_NE(circuit.Node(2, "MID"), circuit.Node(3, "MID"));
  // Both scopes refer to the same range of the deck; the definition's text is not duplicated for
  // the second instance.
  EXPECT_EQ(circuit.scopes.Entry(3).start, circuit.scopes.Entry(2).start);
}

TEST_F(SubcktExpansionTest, RecursionIsFound) {
  // Expanding each X line as soon as it is read must end too: the recursion
  // is found before the definition's lines are read.
  for (const bool atOnce : {false, true}) {
    for (const char* name : {"LOOP", "PING"}) {
      const std::string label = std::string(name) + (atOnce ? " at once" : " deferred");
      DeckCircuit circuit(Deck("subckt_recursion.ckt"));
      // Has to be set before the expansion, since DispatchSpiceLine looks at it for each X line it
      // is given.
      circuit.expandAtOnce = atOnce;
      Activate(circuit);
      CircuitObject& x = circuit.NewInstance("X1", name, {1, 2});
      ExpectFault(circuit, x, 10878, "Recursive macro found '" + std::string(name) + "'.", label);
    }
  }
}

TEST_F(SubcktExpansionTest, DefinitionWithoutEnds) {
  DeckCircuit circuit(Deck("subckt_no_ends.ckt"));
  Activate(circuit);
  CircuitObject& x = circuit.NewInstance("X1", "BROKEN", {1, 2});
  ExpectFault(circuit, x, 10918, "Missing .ENDS for .SUBCKT BROKEN.", "no .ENDS");
  EXPECT_EQ(PendingErrorLocation().kind, ErrorLocationKind::kFileLine);
  EXPECT_TRUE(PendingErrorLocation().fileName.ends_with("subckt_no_ends.ckt")) << PendingErrorLocation().fileName;
  // Lines count from 0, so this is the second line of the deck. The location points at the header
  // that lacks its end and not at the end of the file, where the search stops.
  EXPECT_EQ(PendingErrorLocation().line, 1) << "the header line";
  // The location is global and this fixture does not reset it, so it would stay pending for later
  // tests.
  ClearErrorLocation();
}

TEST_F(SubcktExpansionTest, SchematicSymbolBindsPinsByName) {
  using circuit_test::FakeComponent;
  // The first character of a symbol's pin name takes no part in the match: "aIN" answers to the
  // header's IN. The symbol lists OUT first, the reverse of the header.
  const FakeComponent symbol("AMPSYM", kSubcircuitScopeKind, {{{0, 0}, "aOUT"}, {{2, 0}, "aIN"}});
  const FakeComponent other("OTHERSYM", kSubcircuitScopeKind, {{{0, 0}, "aX"}, {{2, 0}, "aIN"}});
  DeckCircuit circuit(Deck("subckt_params.ckt"));
  circuit.scopes.Entry(1).kind = kMacroScopeKind;  // a schematic
  Activate(circuit);
  CircuitObject& x = circuit.NewInstance("X1", "AMP", {7, 8});
  x.component = &symbol;
  ASSERT_EQ(circuit.Expand(x), 0);
  // Header pin IN is symbol pin 1 and OUT is symbol pin 0. With instance nodes 7 and 8, IN becomes
  // 8 and OUT 7; binding by position would have swapped them.
  EXPECT_EQ(circuit.scopes.Entry(2).pinMap, (std::vector<int>{1, 0}));
  EXPECT_EQ(circuit.Node(2, "IN"), 8) << "IN is the symbol's second pin";
  EXPECT_EQ(circuit.Node(2, "OUT"), 7);

  CircuitObject& y = circuit.NewInstance("X2", "AMP", {7, 8});
  // This symbol has IN but no OUT. The expansion must fail, even though the number of pins agrees,
  // and not fall back to the order of the pins.
  y.component = &other;
  ExpectFault(circuit, y, 10904, "Node OUT from subckt AMP does not match any defined pin name for this part.",
              "no pin named OUT");
}

TEST_F(SubcktExpansionTest, CrLfDeckReadsLikeLf) {
  DeckCircuit circuit(Deck("subckt_crlf.ckt"));
  Activate(circuit);
  CircuitObject& x = circuit.NewInstance("X1", "AMP", {1, 2});
  ASSERT_EQ(circuit.Expand(x), 0);
  // G is the last word of the header, directly before the CR, which must not become part of its
  // value.
  EXPECT_EQ(circuit.DefineValue("G", 2), "2");
  // The body is one resistor with a continuation line, so the two physical lines must arrive as a
  // single dispatched line.
  ASSERT_EQ(circuit.dispatched.size(), 1u);
  EXPECT_EQ(circuit.dispatched[0].nodes, (std::vector<std::int32_t>{1, 2}));
}

TEST_F(SubcktExpansionTest, DefinitionFromALibrary) {
  TempFolder folder;
  const std::string library = folder.Write("stages.lib", "* stages\n.SUBCKT LIBAMP A B PARAMS: K=3\nRK A B {K}\n.ENDS\n");
  DeckCircuit circuit(Deck("subckt_params.ckt"));
  Activate(circuit);
  // The library joins the list before the expansion, because the deck itself holds no LIBAMP.
  FindLibraryInList(circuit.libraries, library, 0, false);
  CircuitObject& x = circuit.NewInstance("X1", "LIBAMP", {1, 2});
  ASSERT_EQ(circuit.Expand(x), 0);
  EXPECT_TRUE(dialog.Messages().empty());
  // The scope's path is the file that the definition was found in, not the deck of the calling
  // circuit.
  EXPECT_EQ(circuit.scopes.Entry(2).path, library);
  EXPECT_EQ(circuit.DefineValue("K", 2), "3");
  ASSERT_EQ(circuit.dispatched.size(), 1u);
  EXPECT_EQ(circuit.dispatched[0].device, "RK");
}

TEST_F(SubcktExpansionTest, FindModeLeavesNothingBehind) {
  DeckCircuit circuit(Deck("subckt_params.ckt"));
  Activate(circuit);
  CircuitObject& x = circuit.NewInstance("X1", "AMP", {1, 2});
  // The selector picks what is returned: 0 the whole header, kAttrParams the header from PARAMS:
  // on, kAttrFile the path of the file. AMP has no text parameters, so kAttrTextColon gives an
  // empty string, which still counts as found. The text listed for kAttrFile is replaced by the
  // deck's path in the comparison.
  const struct {
    int selector;
    const char* text;
  } cases[] = {
      {0, ".SUBCKT AMP IN OUT PARAMS: R=1K G=2"},
      {kAttrParams, "PARAMS: R=1K G=2"},
      {kAttrTextColon, ""},
      {kAttrFile, ""},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> text = FindSubcktDefinition(circuit, x, c.selector, false, nullptr);
    ASSERT_TRUE(text) << c.selector;
    EXPECT_EQ(*text, c.selector == kAttrFile ? Deck("subckt_params.ckt") : c.text) << c.selector;
    // A search may not leave its scope in the table, record any line or add pin names to the
    // instance. As all selectors use the same instance, anything left behind would also reach the
    // next pass.
    EXPECT_EQ(circuit.scopes.Last(), 1) << c.selector;
    EXPECT_TRUE(circuit.dispatched.empty()) << c.selector;
    EXPECT_EQ(FindPartAttribute(&x, "$Param IN"), nullptr) << c.selector;
  }
  CircuitObject& none = circuit.NewInstance("X2", "NOPE", {1, 2});
  // No value means not found, as distinct from the empty text of a definition without the selected
  // part.
  EXPECT_FALSE(FindSubcktDefinition(circuit, none, 0, false, nullptr));
  EXPECT_TRUE(dialog.Messages().empty()) << "find mode reports nothing";
}

TEST_F(SubcktExpansionTest, TextWithItsComments) {
  DeckCircuit circuit(Deck("subckt_params.ckt"));
  Activate(circuit);
  CircuitObject& x = circuit.NewInstance("X1", "AMP", {1, 2});
  SubcktTextRange range;
  // The comment directly above the header belongs to the returned text, and the text ends with
  // .ENDS AMP without its line feed.
  const std::optional<std::string> text = GetSubcktText(circuit, x, &range);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            "* A header with defaults; instances override them.\n"
            ".SUBCKT AMP IN OUT PARAMS: R=1K G=2\nRIN IN MID {R}\nEGAIN OUT 0 MID 0 {G}\nRMID MID 0 1MEG\n.ENDS AMP");
  // The start is an offset in characters: the title with its line feed takes 0 to 31.
  EXPECT_EQ(range.start, 32) << "the comment line after the title";
  EXPECT_EQ(circuit.scopes.Last(), 1);

  DeckCircuit crlf(Deck("subckt_crlf.ckt"));
  Activate(crlf);
  CircuitObject& y = crlf.NewInstance("X1", "AMP", {1, 2});
  // The range is optional and may be null. Line ends inside the text keep their CR LF, and the
  // last line is cut before its CR, so no lone CR is left at the end.
  const std::optional<std::string> cut = GetSubcktText(crlf, y, nullptr);
  ASSERT_TRUE(cut);
  EXPECT_EQ(*cut, ".SUBCKT AMP IN OUT PARAMS: R=1K G=2\r\nRIN IN OUT {R}\r\n+ TC=0\r\n.ENDS AMP") << "cut at the CR";
}

}  // namespace
