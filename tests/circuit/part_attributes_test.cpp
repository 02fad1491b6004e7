/*
 * Checks how a part's attributes are found, set, formatted, copied and laid out around the part.
 * An attribute is stored under a numeric kind when its name is in the table of known names, and
 * otherwise as a user attribute under its own name; lookups by name ignore case. New attributes
 * join the end of the part's list, and their order there decides how the texts stack.
 */
#include <gtest/gtest.h>

#include "circuit/circuit_settings.h"
#include "circuit/part_attributes.h"
#include "fake_component.h"

namespace {

using namespace circuit_test;

TEST(PartAttributes, FindByIdAndName) {
  CircuitDocument circuit;
  CircuitObject& part = AddPart(circuit, Resistor(), 10, 10, "R1");
  SetPartAttribute(&circuit, part, "Param:R", "1k");
  SetPartAttribute(&circuit, part, "value", "10k");
  EXPECT_EQ(GetPartAttribute(&part, "part"), "R1");
  EXPECT_EQ(FindPartAttribute(&part, "PART")->kind, kAttrPart);
  EXPECT_EQ(GetPartAttribute(&part, kAttrValue), "10k") << "a table name maps to its id";
  EXPECT_EQ(GetPartAttribute(&part, "param:r"), "1k");
  EXPECT_TRUE(FindPartAttribute(&part, "Param:R")->IsUser());
  EXPECT_TRUE(IsParamAttribute(*FindPartAttribute(&part, "Param:R")));
  EXPECT_EQ(GetPartAttribute(&part, kAttrModel), "");
  EXPECT_EQ(FindPartAttribute(nullptr, kAttrPart), nullptr);
  EXPECT_EQ(FindPartAttribute(&part, kAttrNone), nullptr);
  EXPECT_EQ(GetPartAttributeUpper(&part, kAttrValue), "10K");
  SetPartAttribute(&circuit, part, kAttrValue, "22k");
  // The three are PART, which AddPart sets from "R1", Param:R and VALUE; "22k" took the place of
  // "10k".
  EXPECT_EQ(part.attributes.Count(), 3) << "setting an existing kind replaces its value";
}

TEST(PartAttributes, SetKindStoresIdsOrNames) {
  Attribute attribute;
  SetAttributeKind(attribute, "VALUE");
  EXPECT_EQ(attribute.kind, kAttrValue);
  SetAttributeKind(attribute, "Gain");
  EXPECT_EQ(attribute.kind, kUserAttributeKind);
  EXPECT_EQ(AttributeKindName(attribute), "Gain");
  SetAttributeKind(attribute, kAttrModel);
  EXPECT_EQ(AttributeKindName(attribute), "MODEL");
}

TEST(PartAttributes, FormatText) {
  Attribute attribute;
  attribute.kind = kAttrValue;
  attribute.value.Assign("10k");
  struct Case {
    uint16_t bits;
    const char* text;
  } cases[] = {{0x3000, "VALUE=10k"}, {0x1000, "VALUE"}, {0x2000, "10k"}, {0, ""}};
  // Bit 0x1000 asks for the name and 0x2000 for the value; the "=" appears only with both, and
  // then even if the value is empty, as the next check shows.
  for (const Case& c : cases) EXPECT_EQ(FormatAttributeText(attribute, c.bits), c.text) << c.bits;
  attribute.value.Assign("");
  EXPECT_EQ(FormatAttributeText(attribute, 0x3000), "VALUE=");
  attribute.kind = kAttrNone;
  EXPECT_EQ(FormatAttributeText(attribute, 0x1000), "");
}

TEST(PartAttributes, NewAttributesStackBySpacingAndTakeTheFont) {
  CircuitDocument circuit;
  circuit.attributeFont.height = 33;
  GlobalCircuitSettings().defaultAttributeFont.height = 44;
  GlobalCircuitSettings().attributeLineSpacing = 12;
  CircuitObject& part = AddPart(circuit, Resistor(), 10, 10);
  Attribute& first = NewPartAttribute(&circuit, part);
  // Set before the second attribute is made, since that one goes one line spacing below the last:
  // 5 + 12 = 17.
  first.offsetY = 5;
  Attribute& second = NewPartAttribute(&circuit, part);
  EXPECT_EQ(second.offsetY, 17);
  EXPECT_EQ(second.font.height, 33);
  // With the flag off, the circuit's own font (33) is passed over for the global default (44), as
  // in the variant that takes no circuit.
  circuit.isCircuitWindow = false;
  EXPECT_EQ(NewPartAttribute(&circuit, part).font.height, 44);
  EXPECT_EQ(NewPartAttributeDefault(part).font.height, 44);
  EXPECT_EQ(part.textLayoutPending, 1);
}

TEST(PartAttributes, CopyAndTemporaries) {
  CircuitDocument circuit;
  CircuitObject& source = AddPart(circuit, Resistor(), 10, 10, "R1");
  SetPartAttribute(&circuit, source, "Gain", "3").flags = kAttrTemporary;
  SetPartAttribute(&circuit, source, kAttrValue, "1k").offsetX = 7;
  CircuitObject& target = AddPart(circuit, Capacitor(), 20, 10, "C1");
  CopyPartAttributes(target, source);
  // Copying takes over the component and replaces the target's attributes: C1 becomes a resistor
  // with R1's PART, Gain and VALUE.
  EXPECT_EQ(target.component, &Resistor());
  ASSERT_EQ(target.attributes.Count(), 3);
  EXPECT_EQ(GetPartAttribute(&target, "Gain"), "3");
  EXPECT_EQ(FindPartAttribute(&target, kAttrValue)->offsetX, 7);
  CircuitObject& wire = AddWire(circuit, 1, 1, 2, 1);
  SetPartAttribute(&circuit, wire, "Gain", "1").flags = kAttrTemporary;
  DeleteAllTemporaryAttributes(circuit);
  EXPECT_EQ(FindPartAttribute(&source, "Gain"), nullptr);
  EXPECT_EQ(FindPartAttribute(&target, "Gain"), nullptr);
  EXPECT_NE(FindPartAttribute(&wire, "Gain"), nullptr) << "only parts lose temporaries";
}

TEST(PartAttributes, LayoutFollowsTheOrientation) {
  FakeComponent component("X", 2, {{{0, 0}}, {{2, 0}}});
  component.labelOffset[0] = 10;
  component.labelOffset[1] = -20;
  component.labelOffset[2] = 30;
  component.labelOffset[3] = 0;
  CircuitDocument circuit;
  CircuitObject& part = AddPart(circuit, component, 10, 10);
  SetPartAttribute(&circuit, part, kAttrPart, "R1").flags = kAttrShowValue;
  SetPartAttribute(&circuit, part, kAttrValue, "10k").flags = kAttrShowValue;
  SetPartAttribute(&circuit, part, kAttrModel, "");  // empty text: (0, 0), no advance
  // Fixed sizes keep the expected numbers independent of real fonts: "R1" is 10 wide, "10k" 15,
  // both 12 high.
  const AttributeTextMeasure measure = [](const FontSpec&, std::string_view text) {
    return MeasuredText{static_cast<int>(text.size()) * 5, 12};
  };
  // Orientation 2 mirrors the first offset pair (10, -20) to (-10, 20) and puts the text left of
  // and above that point: x = -10 - 10 = -20, y = 20 - 12 = 8. The second text is 15 wide and goes
  // 12 further up, to (-25, -4). Orientations 1 and 3 start from the second pair, (30, 0).
  struct Case {
    int orientation;
    int x1, y1, x2, y2;
  } cases[] = {
      {0, 10, -20, 10, -8},    {1, 30, 0, 30, 12},    {2, -20, 8, -25, -4},
      {3, -40, -12, -45, -24}, {4, 10, 8, 10, -4},    {6, -20, -20, -25, -8},
  };
  for (const Case& c : cases) {
    part.orientation = static_cast<int16_t>(c.orientation);
    LayoutPartAttributes(part, measure);
    const Attribute* first = part.attributes.Head();
    const Attribute* second = first->next;
    EXPECT_EQ(first->offsetX, c.x1) << c.orientation;
    EXPECT_EQ(first->offsetY, c.y1) << c.orientation;
    EXPECT_EQ(second->offsetX, c.x2) << c.orientation;
    EXPECT_EQ(second->offsetY, c.y2) << c.orientation;
    EXPECT_EQ(second->next->offsetX, 0);
  }
}

}  // namespace
