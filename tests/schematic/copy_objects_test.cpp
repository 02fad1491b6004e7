/*
 * Runs CopyObjects on small circuits built in memory and checks how it duplicates, copies, pastes,
 * moves, deletes and turns. The fixture joins a drawing and a clipboard in one TransferContext,
 * and the flags of a call choose source, target and what becomes of the originals. Tests that
 * expect new numbers beside parts already drawn recount the name counters first. Results are
 * mostly read from the tail of a list, where new objects land, and the return value, where it is
 * checked, is the number of objects and texts handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/part_names.h"
#include "schematic/copy_objects.h"
#include "../circuit/fake_component.h"

namespace {

using circuit_test::AddPart;
using circuit_test::AddText;
using circuit_test::AddWire;
using circuit_test::FakeComponent;

// Static, because parts keep a bare pointer to their component, which has to stay valid from test
// to test.
FakeComponent& Inductor() {
  static FakeComponent component("Inductor", 3, {{{0, 0}}, {{2, 0}}});
  return component;
}
FakeComponent& Coupling() {
  static FakeComponent component("K", 123, {});
  return component;
}

std::string NameOf(const CircuitObject& part) { return std::string(GetPartAttribute(&part, kAttrPart)); }

// One entry per object, wires included, so an index here is also the position in the list; the
// duplicate test reads the fourth object that way.
std::vector<std::string> Names(const LinkedList<CircuitObject>& objects) {
  std::vector<std::string> names;
  for (const CircuitObject& object : objects) names.push_back(NameOf(object));
  return names;
}

class Transfer : public ::testing::Test {
 protected:
  Transfer() {
    context.circuit = &circuit;
    context.clipboard = {&clipboardObjects, &clipboardTexts};
  }
  // Puts parts into the clipboard with the names given.
  CircuitObject& Clip(const ComponentEntry& component, std::string_view name) {
    CircuitObject& part = *clipboardObjects.AddNew(kObjectListId);
    part.component = &component;
    SetPartAttribute(nullptr, part, kAttrPart, name);
    return part;
  }
  // With kTransferAll the zero state mask at the end holds nothing back. The clipboard stays
  // filled, so a second Paste brings the same parts again.
  int Paste() { return CopyObjects(context, 0, 0, 0, kFromClipboard | kToDrawing | kTransferAll, 0); }
  // The parts pasted after the first n of the drawing.
  std::vector<std::string> PastedNames(int n) {
    // Counts on pasted parts being appended at the tail. n must not exceed the number of objects,
    // or the erase runs past the end.
    std::vector<std::string> names = Names(circuit.objects);
    names.erase(names.begin(), names.begin() + n);
    return names;
  }

  CircuitDocument circuit;
  LinkedList<CircuitObject> clipboardObjects;
  LinkedList<GridText> clipboardTexts;
  TransferContext context;
};

// R1, the wire and the text are selected, R2 is not: 3 objects + 2 copies = 5, and 1 text + 1 copy
// = 2. Source and target are the same list, so a walk that reached the appended copies would copy
// them again.
TEST_F(Transfer, ADuplicateDoublesEachSelectedObjectOnceAndSelectsOnlyTheCopies) {
  AddPart(circuit, circuit_test::Resistor(), 10, 10, "R1").style.state = kStateSelected;
  AddPart(circuit, circuit_test::Resistor(), 20, 10, "R2");
  AddWire(circuit, 0, 0, 5, 0).style.state = kStateSelected;
  AddText(circuit, "note", 3, 3).style.state = kStateSelected;
  RecountPartNames(circuit);
  EXPECT_EQ(CopyObjects(context, 4, 2, 0, kFromDrawing | kToDrawing | kTransferDuplicate, kStateSelected), 3);
  ASSERT_EQ(circuit.objects.Count(), 5);
  ASSERT_EQ(circuit.gridTexts.Count(), 2);
  std::vector<bool> selected;
  for (const CircuitObject& object : circuit.objects) selected.push_back(object.Selected());
  EXPECT_EQ(selected, (std::vector<bool>{false, false, false, true, true}));
  EXPECT_EQ(Names(circuit.objects)[3], "R3") << "the copy of R1 is named anew";
  // The wire (0,0)-(5,0) shifted by (4,2) gives (4,2)-(9,2).
  const CircuitObject& wireCopy = *circuit.objects.Tail();
  EXPECT_EQ(wireCopy.x1, 4);
  EXPECT_EQ(wireCopy.x2, 9);
  EXPECT_EQ(wireCopy.y2, 2);
  EXPECT_TRUE(circuit.gridTexts.Tail()->Selected());
  EXPECT_FALSE(circuit.gridTexts.Head()->Selected());
}

// The drawing starts empty, so R1 is free for the first paste. Keeping it must still raise the
// counter of the letter R to 1; the second paste finds R1 taken and goes on to 2.
TEST_F(Transfer, APastedPartKeepsAFreeNameAndTakesTheNextOneWhenTaken) {
  Clip(circuit_test::Resistor(), "R1");
  Paste();
  EXPECT_EQ(NameOf(*circuit.objects.Tail()), "R1");
  EXPECT_EQ(circuit.partNameCounters['R' - 'A'], 1) << "the kept name is counted";
  Paste();
  EXPECT_EQ(NameOf(*circuit.objects.Tail()), "R2");
}

TEST_F(Transfer, APastedCouplingNamesThePastedInductors) {
  struct Case {
    std::vector<std::string> present;
    std::string inductors;
  };
  // In the second case the first pasted inductor finds L1 taken and becomes L2, so the other one
  // finds L2 taken and becomes L3. Replacing the names in the coupling's text one after the other
  // would turn L1,L2 into L2,L2 and then into L3,L3; both have to be matched by their former
  // names.
  const Case cases[] = {
      {{"L1", "L2"}, "L3,L4"},
      // The second inductor's new name is the first one's former name.
      {{"L1"}, "L2,L3"},
  };
  for (const Case& c : cases) {
    circuit.objects.Clear();
    clipboardObjects.Clear();
    for (const std::string& name : c.present) AddPart(circuit, Inductor(), 0, 0, name);
    // Clearing the list leaves the counters, a member of the circuit, as the previous case set
    // them. The recount lets the second case go on from L1 instead of L4.
    RecountPartNames(circuit);
    Clip(Inductor(), "L1");
    Clip(Inductor(), "L2");
    // Clipped last, so that after the paste the coupling is the tail and the second inductor its
    // prev.
    SetPartAttribute(nullptr, Clip(Coupling(), "K1"), kAttrInductors, "L1,L2");
    Paste();
    const CircuitObject& pasted = *circuit.objects.Tail();
    EXPECT_EQ(GetPartAttribute(&pasted, kAttrInductors), c.inductors);
    // nullptr means that the attribute is absent: the pasted parts must not keep these two
    // entries.
    EXPECT_EQ(FindPartAttribute(&pasted, " _UPDATE_CORE_ "), nullptr);
    EXPECT_EQ(FindPartAttribute(circuit.objects.Tail()->prev, " _ORG_IND_ "), nullptr);
  }
}

// The clipboard holds L1 but not L2. The pasted L1 becomes L3, yet the coupling's text stays
// whole; changed by half it would read L3,L2 and join a pasted inductor to a drawn one.
TEST_F(Transfer, ACouplingWithoutAllItsInductorsKeepsItsText) {
  AddPart(circuit, Inductor(), 0, 0, "L1");
  AddPart(circuit, Inductor(), 0, 0, "L2");
  RecountPartNames(circuit);
  Clip(Inductor(), "L1");
  SetPartAttribute(nullptr, Clip(Coupling(), "K1"), kAttrInductors, "L1,L2");
  Paste();
  EXPECT_EQ(GetPartAttribute(circuit.objects.Tail(), kAttrInductors), "L1,L2");
  EXPECT_EQ(NameOf(*circuit.objects.Tail()->prev), "L3");
}

// T1 and A1 both exist in the drawing. The tie is pasted under the same name, while the flag text
// counts on to A2. The 2 returned is one part plus one text.
TEST_F(Transfer, ATieKeepsItsNameAndFlagsBecomeUnique) {
  AddPart(circuit, circuit_test::Tie(), 0, 0, "T1");
  GridText& flag = AddText(circuit, "A1", 0, 0);
  flag.textFlags = kGridTextFlag;
  Clip(circuit_test::Tie(), "T1");
  GridText& clipped = *clipboardTexts.AddNew(kGridTextListId);
  clipped.text = "A1";
  clipped.textFlags = kGridTextFlag;
  EXPECT_EQ(Paste(), 2);
  EXPECT_EQ(PastedNames(1), (std::vector<std::string>{"T1"}));
  EXPECT_EQ(circuit.gridTexts.Tail()->text, "A2");
}

// Page 1 is active, so of the two selected resistors the first call takes just R2. The second call
// takes both; kTransferEmptyTarget drops the R2 of the first call beforehand, otherwise the last
// count would be 3.
TEST_F(Transfer, ObjectsOfOtherPagesStayUnlessAllPagesAreAsked) {
  AddPart(circuit, circuit_test::Resistor(), 0, 0, "R1", 0).style.state = kStateSelected;
  AddPart(circuit, circuit_test::Resistor(), 0, 0, "R2", 1).style.state = kStateSelected;
  context.activePage = 1;
  EXPECT_EQ(CopyObjects(context, 0, 0, 0, kFromDrawing | kToClipboard | kTransferEmptyTarget, kStateSelected), 1);
  EXPECT_EQ(Names(clipboardObjects), (std::vector<std::string>{"R2"}));
  EXPECT_EQ(CopyObjects(context, 0, 0, 0, kFromDrawing | kToClipboard | kTransferEmptyTarget | kTransferAllPages |
                                              kTransferRemove,
                        kStateSelected),
            2);
  EXPECT_TRUE(circuit.objects.Empty()) << "moved out of the drawing";
  // Page 2 differs from pages 0 and 1 the parts came from, so the loop can tell a page set by the
  // paste from one carried along.
  context.activePage = 2;
  Paste();
  for (const CircuitObject& object : circuit.objects) EXPECT_EQ(object.page, 2) << "pasted on the active page";
  // A zero mask without kTransferAll picks nothing, even with all pages asked. With kTransferAll
  // both parts go, as they lie on the active page.
  EXPECT_EQ(CopyObjects(context, 0, 0, 0, kFromDrawing | kToDrawing | kTransferRemove | kTransferAllPages, 0), 0);
  EXPECT_EQ(CopyObjects(context, 0, 0, 0, kFromDrawing | kToDrawing | kTransferRemove | kTransferAll, 0), 2);
  EXPECT_TRUE(circuit.objects.Empty()) << "removing within the same lists deletes";
}

TEST_F(Transfer, TurningInPlaceCyclesThroughTheEightOrientations) {
  CircuitObject& part = AddPart(circuit, circuit_test::Resistor(), 5, 5, "R1");
  struct Case {
    int from;
    int turns;
    int to;
  };
  // Orientations run from 0 to 7 and wrap both ways: 7 + 1 gives 0, 0 - 1 gives 7, and 2 + 9 = 11
  // gives 3. A plain C++ remainder would leave -1 in the second case.
  const Case cases[] = {{7, 1, 0}, {0, -1, 7}, {3, 1, 4}, {2, 9, 3}};
  for (const Case& c : cases) {
    part.orientation = static_cast<std::int16_t>(c.from);
    // Drawing to drawing without kTransferDuplicate changes the objects in place, so the reference
    // to part stays valid through the loop.
    CopyObjects(context, 0, 0, c.turns, kFromDrawing | kToDrawing | kTransferAll, 0);
    EXPECT_EQ(part.orientation, c.to) << c.from << " turned by " << c.turns;
  }
  EXPECT_EQ(part.x1, 5) << "a turn alone does not move the part";
}

}  // namespace
