// Find in a schematic: part names, exact matches, repeated searches that
// wrap, "All" through its categories, node searches that move on with F3,
// the dialog's candidates and recent searches, and the recent searches in
// the preferences file.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "circuit/grid_text_ops.h"
#include "circuit/node_numbering.h"
#include "core/message_context.h"
#include "core/section_file.h"
#include "schematic/schematic_find.h"
#include "schematic/schematic_find_dialog_rules.h"
#include "shell/preferences_file.h"
#include "shell/window_list.h"
#include "tests/core/temp_folder.h"
#include "cir_view_fixture.h"
#include "../circuit/fake_component.h"

namespace {

using circuit_test::FakeComponent;

// Stands in for the message dialog: Run keeps the code and answers 1 without waiting for a user.
// Tests can then check that a search reported a miss, and how many times it did.
class RecordingMessages : public MessageDialog {
 public:
  int Run(const ComposedMessage& message) override {
    codes.push_back(message.code);
    return 1;
  }
  std::vector<int> codes;
};

// The searches work on state outside the view: the window list, the installed message dialog and
// the record behind SchematicSearch(). SetUp prepares all three and TearDown puts them back, so a
// test neither inherits a search position or recent text nor leaves one to the next test.
class SchematicFind : public CirViewTest {
 protected:
  void SetUp() override {
    CirViewTest::SetUp();
    WindowList::Get().Insert(&view);
    view.Circuit().hasWindow = true;  // numbered like a circuit in its window
    previousDialog = SetMessageDialog(&messages);
    SchematicSearch() = SchematicSearchState{};
  }
  void TearDown() override {
    SetMessageDialog(previousDialog);
    // The list was given the address of view, so the entry has to go before the fixture and its
    // view are destroyed.
    WindowList::Get().Remove(&view);
    SchematicSearch() = SchematicSearchState{};
  }

  CircuitObject& Part(const ComponentEntry& component, int x, int y, std::string_view name) {
    return circuit_test::AddPart(view.Circuit(), component, x, y, name);
  }
  // The name of the one selected part, or "" when not exactly one.
  std::string SelectedPart() {
    std::vector<std::string> names;
    for (const CircuitObject& object : view.Circuit().objects) {
      if (object.IsPart() && object.Selected()) names.emplace_back(GetPartAttribute(&object, kAttrPart));
    }
    // Two selected parts give "" just as none does. A search that selected its match but forgot to
    // clear the previous one therefore fails the name comparisons.
    return names.size() == 1 ? names[0] : std::string();
  }
  std::string SelectedText() {
    for (const GridText& text : view.Circuit().gridTexts) {
      if (text.Selected()) return text.text;
    }
    return {};
  }
  int MarkedNode() {
    const auto& labels = view.Circuit().nodeLabels;
    // Starts at 1 because 0 is the answer for "nothing marked". The lowest marked node wins, so an
    // old mark left on a lower node would show up in place of the new one.
    for (std::size_t node = 1; node < labels.size(); ++node) {
      if (labels[node].selected != 0) return static_cast<int>(node);
    }
    return 0;
  }
  // Continues from the last position with messages switched on. The fifth argument of
  // FindNextInSchematic is the silent flag; tests that need it call the function directly.
  bool Next(std::string_view text, int category, bool exact = false) {
    return FindNextInSchematic(view, text, category, false, false, exact);
  }

  RecordingMessages messages;
  MessageDialog* previousDialog = nullptr;
};

TEST(SchematicTextMatches, ExactOrAnywhereWithoutCase) {
  struct Case {
    const char* candidate;
    const char* search;
    bool exact;
    bool matches;
  };
  // The candidate must contain the search text, not the reverse: "VOUT" matches "out", but "OUT"
  // does not match "vout". Exact demands equal length too, which is what separates "R10" from
  // "r1". An empty candidate matches no real text.
  const Case cases[] = {
      {"R1", "r1", true, true},   {"R10", "r1", true, false}, {"R10", "r1", false, true},
      {"VOUT", "out", false, true}, {"OUT", "vout", false, false}, {"", "a", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SchematicTextMatches(c.candidate, c.search, c.exact), c.matches) << c.candidate << " " << c.search;
  }
}

TEST_F(SchematicFind, PartNamesRepeatAndWrapExactSkipsLongerNames) {
  Part(circuit_test::Resistor(), 0, 0, "R1");
  Part(circuit_test::Resistor(), 10, 0, "R2");
  Part(circuit_test::Resistor(), 20, 0, "R10");
  std::vector<std::string> found;
  // Three parts match "r", so the fourth search has to wrap round to R1. Wrapping counts as a hit:
  // it returns true and reports no message.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Next("r", kFindPartNames));
    found.push_back(SelectedPart());
  }
  EXPECT_EQ(found, (std::vector<std::string>{"R1", "R2", "R10", "R1"}));
  found.clear();
  // R10 contains "r1" but is not equal to it, so an exact search has one match only, and each
  // repeat comes round to R1 again.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(FindNextInSchematic(view, "r1", kFindPartNames, true, false, true));
    found.push_back(SelectedPart());
    EXPECT_TRUE(Next("r1", kFindPartNames, true));
    found.push_back(SelectedPart());
  }
  EXPECT_EQ(found, (std::vector<std::string>{"R1", "R1", "R1", "R1"}));
  EXPECT_TRUE(messages.codes.empty());
}

TEST_F(SchematicFind, AMissReportsOnceAndDeselectsAnEmptyTextDoesNothing) {
  // A part and a grid text are both selected beforehand, because a miss has to clear the selection
  // of both kinds of object.
  Part(circuit_test::Resistor(), 0, 0, "R1").style.state = kStateSelected;
  AddText("note", 5, 5).style.state = kStateSelected;
  // An empty text returns false before anything is touched: no message, and R1 stays selected.
  // That differs from a miss, which also returns false but deselects and reports.
  EXPECT_FALSE(Next("", kFindPartNames));
  EXPECT_TRUE(messages.codes.empty());
  EXPECT_EQ(SelectedPart(), "R1");
  EXPECT_FALSE(Next("zz", kFindPartNames));
  EXPECT_EQ(messages.codes, std::vector<int>{kNoItemsFound});
  EXPECT_EQ(SelectedPart(), "");
  EXPECT_EQ(SelectedText(), "");
  // The silent flag is on here, so this second miss returns false without adding a code and the
  // count stays at 1.
  EXPECT_FALSE(FindNextInSchematic(view, "zz", kFindAll, false, true, false));
  EXPECT_EQ(messages.codes.size(), 1u);
}

// Each object matches "1" in a single category: the grid text by its wording, part A by its
// component name "Amp1", part B by its value "1k", and node 1 by its number. The part names A and
// B hold no "1", so the order of the hits is the order of the categories.
TEST_F(SchematicFind, AllGoesGridTextComponentAttributeNode) {
  // Static, so that it outlives the view: the fixture's members are destroyed after the test body
  // has ended and its locals are gone.
  static FakeComponent amplifier("Amp1", 2, {{{0, 0}}, {{2, 0}}});
  Part(amplifier, 0, 0, "A");
  SetPartAttribute(&view.Circuit(), Part(circuit_test::Resistor(), 10, 0, "B"), kAttrValue, "1k");
  AddText("note 1", 5, 8);
  SchematicFindController dialog(view);
  dialog.OnInitDialog();
  dialog.category = kFindAll;
  dialog.searchText = "1";
  // OnFind leaves text and category in the shared search state. The FindInSchematic calls below
  // are given neither, so they can only repeat what was stored here.
  dialog.OnFind();
  std::vector<std::string> found{SelectedText()};
  FindInSchematic(view, false);
  found.push_back(SelectedPart());
  FindInSchematic(view, false);
  found.push_back(SelectedPart());
  FindInSchematic(view, false);
  found.push_back(std::to_string(MarkedNode()));
  // The fifth search has passed the last category and wraps to the first one, back to the grid
  // text.
  FindInSchematic(view, false);
  found.push_back(SelectedText());
  EXPECT_EQ(found, (std::vector<std::string>{"note 1", "A", "B", "1", "note 1"}));
  EXPECT_TRUE(messages.codes.empty());
}

TEST_F(SchematicFind, RepeatedNodeSearchesMoveToTheNextMatchingNodeAndWrap) {
  // Six resistors that do not touch, with two pins each, give the 12 nodes the search needs. "1"
  // is then found in 1, 10, 11 and 12, and the fifth search wraps to 1.
  for (int i = 0; i < 6; ++i) Part(circuit_test::Resistor(), 10 * i, 0, "R" + std::to_string(i + 1));
  ASSERT_EQ(UpdateCircuitNodes(view.Circuit(), true), 0);
  ASSERT_GE(HighestNodeNumber, 12);
  std::vector<int> nodes;
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Next("1", kFindNodeNames));
    // MarkedNode returns the lowest mark, so reading 10 after 1 also proves that the mark on node
    // 1 was taken away.
    nodes.push_back(MarkedNode());
  }
  EXPECT_EQ(nodes, (std::vector<int>{1, 10, 11, 12, 1}));
}

TEST_F(SchematicFind, ANodeNameTextMarksTheWiresOfItsNode) {
  Part(circuit_test::Resistor(), 0, 0, "R1");
  CircuitObject& wire = circuit_test::AddWire(view.Circuit(), 2, 0, 10, 0);
  Part(circuit_test::Resistor(), 10, 0, "R2");
  // The label lies at (10, 0), the end of the wire, and so names the wire's node. Finding the name
  // must select the label and the wire and mark the node, though R1 and R2 do not contain the
  // text.
  GridText& label = AddText("VOUT", 10, 0);
  UpdateGridTextNodeFlag(label);
  EXPECT_TRUE(Next("vout", kFindNodeNames));
  EXPECT_TRUE(label.Selected());
  EXPECT_TRUE(wire.Selected());
  EXPECT_EQ(MarkedNode(), label.node);
}

TEST_F(SchematicFind, PositionsFollowTheWindowNotFreedRecords) {
  Part(circuit_test::Resistor(), 0, 0, "R1");
  CircuitObject& second = Part(circuit_test::Resistor(), 10, 0, "R2");
  Part(circuit_test::Resistor(), 20, 0, "R3");
  EXPECT_TRUE(Next("r", kFindPartNames));
  // The search stood before R2. With that part gone the next search starts over at R1 instead of
  // going on to R3, and must not follow a pointer to the removed object.
  view.Circuit().objects.Remove(&second);  // the next part to search from goes
  EXPECT_TRUE(Next("r", kFindPartNames));
  EXPECT_EQ(SelectedPart(), "R1");
  CCirDraw other;
  WindowList::Get().Insert(&other);
  circuit_test::AddPart(other.Circuit(), circuit_test::Resistor(), 0, 0, "R7");
  // The position left by the search in view means nothing in another window: here the search
  // begins with that window's own first part, R7.
  EXPECT_TRUE(FindNextInSchematic(other, "r", kFindPartNames, false, false, false));
  EXPECT_TRUE(other.Circuit().objects.Head()->Selected());
  // Taken out by hand because `other` is a local and the list would keep its address after the
  // test body.
  WindowList::Get().Remove(&other);
}

TEST_F(SchematicFind, TheDialogListsCandidatesPicksThemAndContinuesWhenReopened) {
  Part(circuit_test::Resistor(), 0, 0, "R2");
  Part(circuit_test::Resistor(), 10, 0, "R1");
  Part(circuit_test::Resistor(), 20, 0, "R1");
  AddText("Note", 3, 3);
  std::vector<std::string> listed;
  for (const FindCandidate& item : CollectFindCandidates(view, kFindPartNames)) listed.push_back(item.text);
  // Candidates are sorted and duplicates merged, so parts placed as R2, R1, R1 are listed as R1,
  // R2. In the combined list below "R2" precedes "Resistor", as digits sort before letters.
  EXPECT_EQ(listed, (std::vector<std::string>{"R1", "R2"}));
  listed.clear();
  for (const FindCandidate& item : CollectFindCandidates(view, kFindAll)) listed.push_back(item.text);
  EXPECT_EQ(listed, (std::vector<std::string>{"Note", "R1", "R2", "Resistor"}));

  SchematicFindController dialog(view);
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.category, kFindComponents);
  dialog.OnRadio(kFindPartNames);
  ASSERT_EQ(dialog.candidates.size(), 2u);
  // Index 1 counts in the sorted list, where it is R2, although R2 is the first part in the
  // circuit. A pick selects the part and also copies its name into the search text.
  dialog.OnPickCandidate(1);
  EXPECT_EQ(SelectedPart(), "R2");
  EXPECT_EQ(dialog.searchText, "R2");
  dialog.searchText = "r";
  // The search goes on from the picked R2, so "r" finds the object after the head of the list: the
  // first of the two R1 parts.
  dialog.OnFind();
  CircuitObject& firstR1 = *view.Circuit().objects.Head()->next;
  EXPECT_TRUE(firstR1.Selected());
  SchematicFindController reopened(view);
  // Opening the dialog with a stored search restores its category and text and also runs it once
  // more, which is why the selection has moved to the second R1 below.
  reopened.OnInitDialog();
  EXPECT_EQ(reopened.category, kFindPartNames);
  EXPECT_EQ(reopened.searchText, "r");
  // One entry only: OnFind stored "r", while picking R2 from the candidates added nothing to the
  // recent searches.
  ASSERT_EQ(reopened.recent.size(), 1u);
  EXPECT_EQ(reopened.recent[0].letter, 'P');
  EXPECT_TRUE(firstR1.next->Selected());
  EXPECT_TRUE(messages.codes.empty());
}

TEST_F(SchematicFind, RecentSearchesKeepTheirCategoryInThePreferencesFile) {
  TempFolder folder;
  RegisterSchematicSearchPreferences();
  // The newest search comes first, so "vout", added last, is written as SEARCH_1 and "r" as
  // SEARCH_2, each followed by the letter of its category.
  SchematicSearch().recent.Add("r", 'P');
  SchematicSearch().recent.Add("vout", 'N');
  PreferencesPath() = folder.File("qvrl.dat");
  ASSERT_EQ(SavePreferences(), 0);
  std::ifstream in(PreferencesPath(), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("[Last Used Schematic Search Text]\nMax=10\nSEARCH_1=vout\nTYPE_1=N\nSEARCH_2=r\nTYPE_2=P\n"),
            std::string::npos);
  // Path and section handler are global. Both are withdrawn so that later tests neither write to
  // this temporary folder nor save this section.
  PreferencesPath().clear();
  SetPreferencesSectionHandler("Last Used Schematic Search Text", nullptr);

  // The stream is a temporary, closed at the end of the statement, so the bytes are on file before
  // OpenRead. SEARCH_2 has no TYPE_2 on purpose: its type must read as '\0' without disturbing the
  // name.
  std::ofstream(folder.File("read.dat")) << "[Last Used Schematic Search Text]\nMax=10\nSEARCH_1=x\nTYPE_1=G\nSEARCH_2=y\n";
  SectionFile file;
  ASSERT_EQ(file.OpenRead(folder.File("read.dat")), 0);
  std::string header;
  // Consumes the section header first, since Serialize expects to begin with the lines below it.
  file.ReadLongLine(header);
  RecentList read(10, "SEARCH_", "TYPE_");
  read.Serialize(file);
  EXPECT_EQ(read.Name(0), "x");
  EXPECT_EQ(read.Type(0), 'G');
  EXPECT_EQ(read.Name(1), "y");
  EXPECT_EQ(read.Type(1), '\0');
}

}  // namespace
