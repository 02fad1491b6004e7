/*
 * Checks how the pins of a component entry are counted, named, typed and searched, on entries
 * built in memory. The kind number picks the rule: some kinds have fixed names, some derive names
 * from the counts data1 and data2, and others, such as kind 22, store a text per pin. GetPinName
 * keeps naming state between calls, so a full list is read upwards from pin 0, as the helper
 * PinNames does.
 */
#include "circuit/component_pins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The pin count is taken as given and isn't checked against the kind, so a caller that wants
// derived names must pass a matching one: an AND with data1 = 3 needs 4 pins, three inputs and the
// output.
ComponentEntry MakeEntry(int kind, int pinCount, int16_t data1 = 0, int16_t data2 = 0) {
  ComponentEntry entry;
  InitComponentEntry(entry);
  entry.kind = kind;
  entry.data1 = data1;
  entry.data2 = data2;
  ResizeComponentPins(entry, pinCount);
  return entry;
}

std::vector<std::string> PinNames(const ComponentEntry& entry) {
  std::vector<std::string> names;
  // The order of the calls matters, because numbered names build on the state left by the pins
  // before.
  for (int i = 0; i < PinCount(entry); ++i) names.push_back(GetPinName(entry, i));
  return names;
}

using Names = std::vector<std::string>;

TEST(GetPinName, NamesThePinsOfEachKindOfRule) {
  struct Case {
    const char* name;
    ComponentEntry entry;
    Names expected;
  };
  // Worked example: an ADC has six fixed pins and then its outputs from the highest bit down, so 4
  // bits give 6 + 4 = 10 pins ending in Out3 to Out0. With a single bit the number is dropped and
  // the pin is just Out. AND inputs count up from In0 but XOR inputs from In1, and STIM takes its
  // count from data2, not data1.
  const Case cases[] = {
      {"NPN", MakeEntry(6, 3), {"Collector", "Base", "Emitter"}},
      {"Ground", MakeEntry(18, 1), {"PinA"}},
      {"Jumper", MakeEntry(20, 2), {"PinA", "PinB"}},
      {"3-input AND", MakeEntry(60, 4, 3), {"In0", "In1", "In2", "Out"}},
      {"1-input AND", MakeEntry(60, 2, 1), {"In", "Out"}},
      {"XOR", MakeEntry(64, 3), {"In1", "In2", "Out"}},
      {"three-state buffer", MakeEntry(78, 3), {"In", "Enable", "Out"}},
      {"2-input three-state AND", MakeEntry(80, 4, 2), {"In0", "In1", "Enable", "Out"}},
      {"ADC of 4 bits", MakeEntry(56, 10, 4),
       {"In", "Ref", "Gnd", "Convert", "Status", "Over-range", "Out3", "Out2", "Out1", "Out0"}},
      {"ADC of 1 bit", MakeEntry(56, 7, 1), {"In", "Ref", "Gnd", "Convert", "Status", "Over-range", "Out"}},
      {"DAC of 2 bits", MakeEntry(57, 5, 2), {"Out", "Ref", "Gnd", "In1", "In0"}},
      {"DAC of 1 bit", MakeEntry(57, 4, 1), {"Out", "Ref", "Gnd", "In"}},
      {"STIM of 3", MakeEntry(117, 3, 0, 3), {"Out2", "Out1", "Out0"}},
      {"PLA 2 in 2 out", MakeEntry(101, 4, 2, 2), {"In0", "In1", "Out0", "Out1"}},
      {"DIGITAL SWITCH", MakeEntry(128, 1), {"Out"}},
      {"opamp", MakeEntry(19, 5), {"Plus input", "Minus input", "VEE", "Output", "VCC"}},
      {"JK flip-flop", MakeEntry(94, 7), {"PREB", "CLRB", "CLKB", "J", "K", "Q", "QB"}},
      {"seven segment", MakeEntry(127, 7), {"A", "B", "C", "D", "E", "F", "G"}},
      {"S_PORT", MakeEntry(136, 4), {"INA", "INB", "OUTA", "OUTB"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PinNames(c.entry), c.expected) << c.name;
}

TEST(GetPinName, StoredNamesAndAMissingPinTable) {
  ComponentEntry macro = MakeEntry(22, 2);
  SetComponentPin(macro, 0, 'a', "IN", nullptr);
  // The node name is the second text of the pin; GetPinName returns only the first, VDD.
  SetComponentPin(macro, 1, 'd', "VDD", "VCC_NODE");
  EXPECT_EQ(PinNames(macro), (Names{"IN", "VDD"}));
  // Without a pin table there is no text to read, so a placeholder name comes back.
  ComponentEntry empty = MakeEntry(22, 0);
  EXPECT_EQ(GetPinName(empty, 0), "????");
}

TEST(ComponentPinText, HiddenPinsCarryTheirNodeName) {
  ComponentEntry macro = MakeEntry(22, 2);
  SetComponentPin(macro, 0, 'a', "OUT", "N1");
  SetComponentPin(macro, 1, 'x', "IN", "");
  // A node name turns the type letter into a capital and follows the pin name after a zero byte: 1
  // letter + 3 for OUT + 1 zero + 2 for N1 = 7. The length is passed explicitly because a plain
  // literal would end at the zero.
  EXPECT_EQ(macro.pins[0].text, std::string("AOUT\0N1", 7));
  EXPECT_TRUE(IsNamedPinType(macro, 0));
  EXPECT_EQ(SecondPinName(macro, 0), "N1");
  EXPECT_EQ(PinTextLength(macro, 0), 7);
  // An empty node name counts as none: the letter stays small and no zero byte is added. The
  // letter x isn't allowed for kind 22 and falls back to a.
  EXPECT_EQ(macro.pins[1].text, "aIN");
  EXPECT_FALSE(IsNamedPinType(macro, 1));
  EXPECT_EQ(SecondPinName(macro, 1), "");
}

TEST(ComponentPinText, TypeLettersAreRestrictedByKind) {
  // A letter the kind doesn't accept is replaced by that kind's default: x becomes a for kind 22
  // but i for kind 121. Acceptance differs between neighbours too, as o is kept by kind 120 and
  // refused by 122. A node name changes only the case, so d is stored as D.
  struct Case {
    int kind;
    char given;
    const char* second;
    char stored;
  } cases[] = {
      {22, 'd', nullptr, 'd'}, {22, 'x', nullptr, 'a'}, {22, 'd', "N", 'D'}, {49, '?', nullptr, '?'},
      {49, 'i', nullptr, 'a'}, {120, 'o', nullptr, 'o'}, {120, 'e', nullptr, 'i'}, {121, 'x', nullptr, 'i'},
      {121, 'r', nullptr, 'r'}, {122, 'o', nullptr, 'i'},
  };
  for (const Case& c : cases) {
    ComponentEntry entry = MakeEntry(c.kind, 1);
    SetComponentPin(entry, 0, c.given, "P", c.second);
    EXPECT_EQ(PinTypeLetter(entry, 0), c.stored) << "kind " << c.kind << " letter " << c.given;
  }
}

TEST(DefaultPinCount, ByKindAndCounts) {
  struct Case {
    const char* name;
    ComponentEntry entry;
    int expected;
  };
  // The result is -1 when the counts allow no valid part, such as an AND without inputs or a STIM
  // of 33. Otherwise the parts add up: a three-state AND with 2 inputs has 2 + enable + output = 4
  // pins, and a PLA of 3 and 2 has 5. A macro has no count of its own and keeps the 5 pins it
  // holds.
  const Case cases[] = {
      {"NPN", MakeEntry(6, 0), 3},
      {"AND with 3 inputs", MakeEntry(60, 0, 3), 4},
      {"AND without inputs", MakeEntry(60, 0, 0), -1},
      {"AO", MakeEntry(74, 0, 4), 5},
      {"three-state AND with 2 inputs", MakeEntry(80, 0, 2), 4},
      {"PLA 3 and 2", MakeEntry(101, 0, 3, 2), 5},
      {"PLA 0 and 2", MakeEntry(101, 0, 0, 2), -1},
      {"STIM of 8", MakeEntry(117, 0, 0, 8), 8},
      {"STIM of 33", MakeEntry(117, 0, 0, 33), -1},
      {"ADC of 8", MakeEntry(56, 0, 8), 14},
      {"DAC of 33", MakeEntry(57, 0, 33), -1},
      {"Macro keeps its own", MakeEntry(22, 5), 5},
      {"K", MakeEntry(123, 0), 0},
      {"PULLUP", MakeEntry(98, 0), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(DefaultPinCount(c.entry), c.expected) << c.name;
}

TEST(FitComponentPins, TriesCountsWhenAsked) {
  ComponentEntry pla = MakeEntry(101, 0);
  // Both calls on the PLA return 1, so the result doesn't tell whether counts were tried. Without
  // the flag the entry stays at 0 pins; with it data1 and data2 become 1 and the table grows to 2.
  EXPECT_EQ(FitComponentPins(pla, false), 1);
  EXPECT_EQ(PinCount(pla), 0);
  EXPECT_EQ(FitComponentPins(pla, true), 1);
  EXPECT_EQ(pla.data1, 1);
  EXPECT_EQ(pla.data2, 1);
  EXPECT_EQ(PinCount(pla), 2);
  ComponentEntry npn = MakeEntry(6, 1);
  // The NPN has a fixed count, so its table grows from 1 pin to 3 without the flag, and the result
  // is 0.
  EXPECT_EQ(FitComponentPins(npn, false), 0);
  EXPECT_EQ(PinCount(npn), 3);
}

TEST(InputPinCount, ByKind) {
  struct Case {
    const char* name;
    ComponentEntry entry;
    int expected;
  };
  // Two pins come from data1 = 2 and the r pin is counted on top, which makes 3 inputs; the o pin
  // is left out.
  ComponentEntry pindly = MakeEntry(121, 4, 2);
  SetComponentPin(pindly, 2, 'r', "R1", nullptr);
  SetComponentPin(pindly, 3, 'o', "O1", nullptr);
  // Most entries here have no pin table, so the count has to come from the kind and its data
  // fields.
  const Case cases[] = {
      {"ROM", MakeEntry(113, 0, 4, 8), 13},
      {"RAM", MakeEntry(114, 0, 4, 8), 22},
      {"AND 3", MakeEntry(60, 0, 3), 3},
      {"BUF3", MakeEntry(78, 0), 2},
      {"DFF", MakeEntry(95, 0), 4},
      {"PINDLY with a reference pin", pindly, 3},
      {"ADC", MakeEntry(56, 0, 6), 6},
      {"NPN", MakeEntry(6, 0), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(InputPinCount(c.entry), c.expected) << c.name;
  EXPECT_EQ(CountPinsOfType(pindly, 'r'), 1);
}

TEST(FindComponentPin, AsksFromTheFirstPin) {
  ComponentEntry gate = MakeEntry(60, 4, 3);
  // Asking for the last pin first would spoil the numbering of a search that went on from there,
  // so the search must start over at pin 0. The names are then In0, In1, In2 and Out, which puts
  // Out at 3. Case is ignored.
  GetPinName(gate, 3);  // leaves the naming state behind
  EXPECT_EQ(FindComponentPin(gate, "out"), 3);
  EXPECT_EQ(FindComponentPin(gate, "IN1"), 1);
  EXPECT_EQ(FindComponentPin(gate, "Enable"), -1);
}

TEST(SamePinNames, InAnyOrder) {
  // The third entry holds X twice. Every name of c occurs in a, so a check in one direction alone
  // would call them equal; both orders of the arguments must fail. Entries with different pin
  // counts never match.
  ComponentEntry a = MakeEntry(22, 2), b = MakeEntry(22, 2), c = MakeEntry(22, 2);
  SetComponentPin(a, 0, 'a', "X", nullptr);
  SetComponentPin(a, 1, 'a', "Y", nullptr);
  SetComponentPin(b, 0, 'a', "y", nullptr);
  SetComponentPin(b, 1, 'a', "x", nullptr);
  SetComponentPin(c, 0, 'a', "X", nullptr);
  SetComponentPin(c, 1, 'a', "X", nullptr);
  EXPECT_TRUE(SamePinNames(a, b));
  EXPECT_FALSE(SamePinNames(a, c));
  EXPECT_FALSE(SamePinNames(c, a));
  EXPECT_FALSE(SamePinNames(a, MakeEntry(22, 3)));
}

TEST(ParseMacroHeader, NameAndPinsUpToTheParameters) {
  // The entry starts with no pins, so the parser has to size the table itself. The comma only
  // separates, and PARAMS: ends the pin list, leaving IN and OUT, each with the default letter a.
  ComponentEntry entry = MakeEntry(49, 0);
  ASSERT_EQ(ParseMacroHeader(entry, ".SUBCKT AMP IN , OUT PARAMS: GAIN=10"), 0);
  EXPECT_EQ(entry.name.View(), "AMP");
  EXPECT_EQ(PinNames(entry), (Names{"IN", "OUT"}));
  EXPECT_EQ(PinTypeLetter(entry, 0), 'a');
}

}  // namespace
