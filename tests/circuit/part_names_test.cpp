/*
 * Checks how parts get their names and default attributes. RecountPartNames reads the names in the
 * circuit into partNameCounters, one number for each letter, and NextPartName builds its proposal
 * from them. CreatePartAt puts a part into the circuit, and PlaceNewComponent then names it, fills
 * its attributes and asks a PartAttributeEditor to accept or cancel. Tests that add named parts
 * with AddPart call RecountPartNames before they rely on the counters.
 */
#include <gtest/gtest.h>

#include "circuit/device_kind.h"
#include "circuit/part_names.h"
#include "fake_component.h"

namespace {

using namespace circuit_test;

// Stands in for the user's editor: it leaves the part as it is, counts the call and gives a fixed
// reply. True accepts the placement, false cancels it.
class Answer : public PartAttributeEditor {
 public:
  explicit Answer(bool ok) : ok_(ok) {}
  bool EditNewPart(CircuitObject&) override {
    ++asked;
    return ok_;
  }
  int asked = 0;

 private:
  bool ok_;
};

TEST(PartNames, CountersFollowTheNames) {
  static FakeComponent opamp("X", 19, {{{0, 0}}});  // kind 19 Opamp
  static FakeComponent tline("T", 15, {{{0, 0}}, {{2, 0}}, {{0, 2}}, {{2, 2}}});
  static FakeComponent blankLetter("B", 16, {{{0, 0}}});  // kind 16: letter U
  CircuitDocument circuit;
  AddPart(circuit, Resistor(), 10, 10, "R1");
  AddPart(circuit, Resistor(), 20, 10, "r7");
  AddPart(circuit, Resistor(), 30, 10, "Rload");
  AddPart(circuit, Resistor(), 40, 10, "C12");
  RecountPartNames(circuit);
  EXPECT_EQ(NextPartName(circuit, 2).name, "R8");
  EXPECT_EQ(circuit.partNameCounters['R' - 'A'], 8);
  EXPECT_EQ(circuit.partNameCounters['C' - 'A'], 0) << "a name of another letter is not counted";
  EXPECT_EQ(NextPartName(circuit, 23).name, "T1") << "a Tie with no T name";
  AddPart(circuit, tline, 50, 10, "T4");
  RecountPartNames(circuit);
  // A Tie takes over the highest T name in use, T4, where another kind would move on to the next
  // number. The counter of -1 goes with such a reused name.
  const PartName tie = NextPartName(circuit, 23);
  EXPECT_EQ(tie.name, "T4");
  EXPECT_EQ(tie.counter, -1);
  EXPECT_EQ(circuit.partNameCounters['T' - 'A'], 4);
  // The digit run is far too long for a 32-bit int, so the count stops at nine nines.
  AddPart(circuit, Resistor(), 60, 10, "R999999999999999999");
  RecountPartNames(circuit);
  EXPECT_EQ(circuit.partNameCounters['R' - 'A'], 999999999) << "long digit runs are bounded";
}

TEST(PartNames, KindsWithoutLetter) {
  static FakeComponent switchPart("Switch", 12, {{{0, 0}}, {{2, 0}}});
  // A precondition: if kind 12 had a letter, the rest would test the ordinary counting instead.
  ASSERT_EQ(FindDeviceKind(12)->letter, ' ');
  CircuitDocument circuit;
  AddPart(circuit, switchPart, 10, 10, "Part2");
  AddPart(circuit, switchPart, 20, 10, "S9");
  RecountPartNames(circuit);
  // The highest trailing number is the 9 of S9, though its prefix differs, so the proposal is
  // Part10 and not Part3.
  EXPECT_EQ(NextPartName(circuit, 12).name, "Part10") << "kinds without letter count any trailing number";
}

TEST(PartNames, PlacingFillsDefaultsFromLikeParts) {
  static FakeComponent gate("AND2", 60, {{{0, 0}}, {{0, 2}}, {{4, 1}}});
  CircuitDocument circuit;
  circuit.hasWindow = true;
  CircuitObject* first = CreatePartAt(circuit, gate, 10, 10);
  ASSERT_NE(first, nullptr);
  Answer ok(true);
  ASSERT_TRUE(PlaceNewComponent(circuit, *first, &ok));
  EXPECT_EQ(GetPartAttribute(first, kAttrPart), "U1");
  EXPECT_EQ(GetPartAttribute(first, kAttrPowerNode), "$G_DPWR");
  EXPECT_EQ(GetPartAttribute(first, kAttrGroundNode), "$G_DGND");
  EXPECT_EQ(GetPartAttribute(first, kAttrIoModel), "IO_STD");
  EXPECT_EQ(GetPartAttribute(first, kAttrMntymxdly), "0");
  // These values differ from the defaults checked above, so the second gate can only get them from
  // the first one.
  SetPartAttribute(&circuit, *first, kAttrPowerNode, "VCC5");
  SetPartAttribute(&circuit, *first, kAttrPackage, "DIP14");
  SetPartAttribute(&circuit, *first, kAttrGate, "A");
  CircuitObject* second = CreatePartAt(circuit, gate, 20, 10);
  ASSERT_TRUE(PlaceNewComponent(circuit, *second, &ok));
  EXPECT_EQ(GetPartAttribute(second, kAttrPart), "U2");
  EXPECT_EQ(GetPartAttribute(second, kAttrPowerNode), "VCC5");
  EXPECT_EQ(GetPartAttribute(second, kAttrPackage), "DIP14");
  EXPECT_EQ(GetPartAttribute(second, kAttrGate), "A");
  EXPECT_EQ(ok.asked, 2);
}

TEST(PartNames, StimFormatAndCancelledPlacement) {
  static FakeComponent stim("STIM8", 117, {{{0, 0}}, {{0, 1}}, {{0, 2}}, {{0, 3}}, {{0, 4}}, {{0, 5}}, {{0, 6}}, {{0, 7}}});
  CircuitDocument circuit;
  CircuitObject* part = CreatePartAt(circuit, stim, 10, 10);
  Answer ok(true);
  ASSERT_TRUE(PlaceNewComponent(circuit, *part, &ok));
  EXPECT_EQ(GetPartAttribute(part, kAttrFormat), "11111111");

  AddPart(circuit, Resistor(), 5, 5, "R2");
  RecountPartNames(circuit);
  CircuitObject* r3 = CreatePartAt(circuit, Resistor(), 30, 30);
  Answer cancel(false);
  // Taken after CreatePartAt, so r3 is already counted and a cancelled placement must leave one
  // object less.
  const int before = circuit.objects.Count();
  EXPECT_FALSE(PlaceNewComponent(circuit, *r3, &cancel));
  EXPECT_EQ(circuit.objects.Count(), before - 1);
  EXPECT_EQ(NextPartName(circuit, 2).name, "R3") << "the cancelled name is given back";
}

TEST(PartNames, GroundsGetNoNameAndBadPointsNoPart) {
  CircuitDocument circuit;
  CircuitObject* ground = CreatePartAt(circuit, Ground(), 10, 10);
  ASSERT_TRUE(PlaceNewComponent(circuit, *ground, nullptr));
  EXPECT_EQ(ground->attributes.Count(), 0);
  // A coordinate of 0 or of 32000 is refused, and the caller gets null instead of a part.
  EXPECT_EQ(CreatePartAt(circuit, Resistor(), 0, 10), nullptr);
  EXPECT_EQ(CreatePartAt(circuit, Resistor(), 10, 32000), nullptr);
  FakeComponent shapeless("R", 2, {{{0, 0}}});
  shapeless.shape = nullptr;
  EXPECT_EQ(CreatePartAt(circuit, shapeless, 10, 10), nullptr);
}

}  // namespace
