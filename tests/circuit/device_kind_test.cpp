/*
 * Guards the table DeviceKinds, in which the row index is the kind number, and the lookups that
 * read it. The table is checked in three layers: its size, a set of sample rows compared field by
 * field, and rules that hold for the whole table. The lookup tests cover numbers, names and
 * attributes, including those that must not be found. The table is shared and writable, so the
 * test that sets part counts has to clear them again for the rules to hold in whatever order the
 * tests run.
 */
#include "circuit/device_kind.h"

#include "circuit/attribute_kind.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// A lost or extra row would shift the kinds after it. The array and the constant are compared
// separately, since loops and range checks use the constant: 137 rows mean kinds 0 to 136.
TEST(DeviceKindTable, HasOneRowPerKindNumber) {
  EXPECT_EQ(std::size(DeviceKinds), 137u);
  EXPECT_EQ(kDeviceKindCount, 137);
}

// Holds the expected values of one row, written out by hand so that a wrong value in the table
// isn't compared with itself.
struct SampleRow {
  int kind;
  const char* name;
  char letter;
  int digitalClass;
  int pinDomain;
  int helpContext;
  DeviceFamily family;
  // In an array variant this is a kind number instead: ANDA (68) holds 60, the kind of AND.
  int pinNameId;
  int modelType;
  int variableMask;
  // The value -1 stands for a count the kind alone doesn't fix: a macro has as many pins as it was
  // given, an AND as many as its inputs need.
  int pinCount;
  int digitalFlags;
  // Position counts, so an empty slot before a used one is written as 0, as for the pulse source,
  // whose model sits in slot 1.
  std::vector<int> slots;    // leading slots; the rest must be 0
  std::vector<int> helpIds;  // same length as slots
};

// The samples run from the first kind to the last, so rows that slipped show up as mismatches.
// NXOR3A lists no slots and must have none, although ANDA, an array variant as well, has the slots
// of its base.
const SampleRow kSamples[] = {
    {0, "NULL", ' ', 0, 0, 0, DeviceFamily::kNone, 8401, -1, 0, 0, 0, {}, {}},
    {2, "Resistor", 'R', 0, 0, 6002, DeviceFamily::kResistor, 8470, 14, 0x8001, 2, 0x1000000,
     {kAttrValue, kAttrFreq, kAttrModel}, {19040, 19045, 19002}},
    {6, "NPN", 'Q', 0, 0, 6006, DeviceFamily::kBjt, 8420, 2, 0x10, 3, 0, {kAttrValue, kAttrModel}, {19042, 19001}},
    {13, "Pulse source", 'V', 0, 0, 6013, DeviceFamily::kPulse, 8470, 5, 0x8100, 2, 0, {0, kAttrModel}, {0, 19001}},
    {22, "Macro", 'X', 2, 2, 6022, DeviceFamily::kNone, 8510, -1, 0, -1, 0, {kAttrFile}, {19013}},
    {36, "NPN4", 'Q', 0, 0, 6006, DeviceFamily::kBjt, 8500, 2, 0x10, 4, 0, {kAttrValue, kAttrModel}, {19042, 19001}},
    {38, "PNP4", 'Q', 0, 0, 6007, DeviceFamily::kBjt, 8500, 38, 0x10, 4, 0, {kAttrValue, kAttrModel}, {19042, 19001}},
    {49, "Subckt", 'X', 2, 2, 6049, DeviceFamily::kNone, 8510, -1, 0, -1, 0,
     {kAttrName, kAttrFile, kAttrParams, kAttrTextColon}, {19008, 19009, 19010, 19011}},
    {54, "N", 'N', 1, 2, 6054, DeviceFamily::kNone, 8600, 19, 0, 4, 0x1000,
     {0, kAttrModel, kAttrIoModel, kAttrIs}, {0, 19001, 19022, 19039}},
    {60, "AND", 'U', 1, 1, 6058, DeviceFamily::kNone, 8410, 22, 0, -1, 0x142001,
     {0, kAttrTimingModel, kAttrIoModel, kAttrMntymxdly, kAttrIoLevel, kAttrPowerNode, kAttrGroundNode},
     {0, 19021, 19022, 19023, 19024, 19025, 19026}},
    {68, "ANDA", 'U', 1, 1, 6058, DeviceFamily::kNone, 60, 0, 0, 0, 0x10004100,
     {0, kAttrTimingModel, kAttrIoModel, kAttrMntymxdly, kAttrIoLevel, kAttrPowerNode, kAttrGroundNode},
     {0, 19021, 19022, 19023, 19024, 19025, 19026}},
    {93, "NXOR3A", 'U', 1, 1, 6078, DeviceFamily::kNone, 85, 0, 0, 0, 0x10002100, {}, {}},
    {99, "PULLDN", 'U', 1, 1, 6098, DeviceFamily::kNone, 8650, -1, 0, 1, 0x102100,
     {0, kAttrIoModel, kAttrIoLevel, kAttrPowerNode, kAttrGroundNode}, {0, 19022, 19024, 19025, 19026}},
    {112, "PLNXORC", 'U', 1, 1, 6101, DeviceFamily::kNone, 8410, 27, 0, -1, 0x244003,
     {0, kAttrTimingModel, kAttrIoModel, kAttrFile, kAttrData, kAttrMntymxdly, kAttrIoLevel, kAttrPowerNode,
      kAttrGroundNode},
     {0, 19021, 19022, 19012, 19034, 19023, 19024, 19025, 19026}},
    {113, "", 'U', 1, 1, 6113, DeviceFamily::kNone, 0, 28, 0, -1, 0x2c400c,
     {kAttrData, kAttrTimingModel, kAttrIoModel, kAttrFile, kAttrMntymxdly, kAttrPowerNode, kAttrGroundNode},
     {19033, 19021, 19022, 19012, 19023, 19025, 19026}},
    {114, "", 'U', 1, 1, 6114, DeviceFamily::kNone, 0, 29, 0, -1, 0x2c400c,
     {kAttrData, kAttrTimingModel, kAttrIoModel, kAttrFile, kAttrMntymxdly, kAttrPowerNode, kAttrGroundNode},
     {19033, 19021, 19022, 19012, 19023, 19025, 19026}},
    {119, "PBTG", 'U', 1, 1, 6119, DeviceFamily::kNone, 8658, 30, 0, 3, 0,
     {0, kAttrTimingModel, kAttrIoModel, kAttrMntymxdly, kAttrIoLevel, kAttrPowerNode, kAttrGroundNode},
     {0, 19021, 19022, 19023, 19024, 19025, 19026}},
    {123, "K", 'K', 0, 0, 6123, DeviceFamily::kCoupling, 0, 8, 0, 0, 0x1000000,
     {kAttrInductors, kAttrCoupling, kAttrModel}, {19006, 19007, 19002}},
    {126, "", 'U', 2, 1, 0, DeviceFamily::kNone, 0, -1, 0, 0, 0, {}, {}},
    {133, "ZLFVofV", 'E', 0, 0, 6131, DeviceFamily::kLaplace, 8490, -1, 0x4000, 4, 0,
     {kAttrZExp, kAttrClockFrequency}, {19049, 19048}},
    {135, "SAMPLE_AND_HOLD", 'S', 0, 0, 6132, DeviceFamily::kSampleHold, 8470, -1, 0xc000, 2, 0,
     {kAttrInputExpr, kAttrSampleExpr, kAttrPeriod}, {19051, 19185, 19052}},
    {136, "S_PORT", 'X', 0, 0, 6133, DeviceFamily::kNPort, 8664, -1, 0, 4, 0, {kAttrFile}, {19012}},
};

TEST(DeviceKindTable, SampleRowsHoldEveryField) {
  for (const SampleRow& s : kSamples) {
    // The checks below don't name the row, so the trace adds kind and name to each failure.
    SCOPED_TRACE("kind " + std::to_string(s.kind) + " " + s.name);
    const DeviceKind& row = DeviceKinds[s.kind];
    EXPECT_STREQ(row.name, s.name);
    EXPECT_EQ(row.letter, s.letter);
    EXPECT_EQ(row.digitalClass, s.digitalClass);
    EXPECT_EQ(row.pinDomain, s.pinDomain);
    EXPECT_EQ(row.helpContext, s.helpContext);
    EXPECT_EQ(row.deviceList, s.family);
    EXPECT_EQ(row.pinNameId, s.pinNameId);
    EXPECT_EQ(row.modelType, s.modelType);
    EXPECT_EQ(row.variableMask, s.variableMask);
    EXPECT_EQ(row.pinCount, s.pinCount);
    EXPECT_EQ(row.digitalFlags, s.digitalFlags);
    for (int slot = 0; slot < kDeviceKindAttributeSlots; ++slot) {
      // Slots past the end of the list are expected to be 0. Macro lists one slot, so slot 1
      // onwards must be empty; without this a stray attribute at the end of a row would go
      // unnoticed.
      int expectedKind = slot < static_cast<int>(s.slots.size()) ? s.slots[slot] : 0;
      int expectedHelp = slot < static_cast<int>(s.helpIds.size()) ? s.helpIds[slot] : 0;
      EXPECT_EQ(row.attributeSlots[slot], expectedKind) << "slot " << slot;
      EXPECT_EQ(row.attributeHelpIds[slot], expectedHelp) << "slot " << slot;
    }
  }
}

TEST(DeviceKindTable, RowWideRules) {
  // Collects in rising kind order, so the comparison at the end fails on a missing kind as well as
  // on an extra one.
  std::vector<int> optionalModel;
  for (int kind = 0; kind < kDeviceKindCount; ++kind) {
    const DeviceKind& row = DeviceKinds[kind];
    SCOPED_TRACE("kind " + std::to_string(kind));
    EXPECT_EQ(row.reserved[0], 0);
    EXPECT_EQ(row.reserved[1], 0);
    EXPECT_EQ(row.partCount, 0);
    // Even the NULL kind has a letter, a blank, so code may use the letter without a test for
    // zero.
    EXPECT_NE(row.letter, 0);
    // Compares both ways: these three kinds must have no name, and every other kind must have one.
    EXPECT_EQ(std::string(row.name).empty(), kind == 113 || kind == 114 || kind == 126);
    if (row.digitalFlags & kDigOptionalModel) optionalModel.push_back(kind);
    if (row.digitalFlags & kDigArrayVariant) {
      // An array variant names a base kind of the same help family.
      const DeviceKind& base = DeviceKinds[row.pinNameId];
      // Example: NXOR3A (93) holds 85, so row 85 must be named NXOR3. Moving a base row without
      // updating its variant fails here.
      EXPECT_EQ(std::string(row.name), std::string(base.name) + "A");
      EXPECT_EQ(row.helpContext, base.helpContext);
      // A variant carries neither model type nor pin count of its own; both are 0, not the -1 seen
      // in other rows.
      EXPECT_EQ(row.modelType, 0);
      EXPECT_EQ(row.pinCount, 0);
    }
    // Every attribute slot with a kind has a help text and vice versa.
    for (int slot = 0; slot < kDeviceKindAttributeSlots; ++slot)
      EXPECT_EQ(row.attributeSlots[slot] == 0, row.attributeHelpIds[slot] == 0) << "slot " << slot;
  }
  EXPECT_EQ(optionalModel, (std::vector<int>{2, 3, 4, 15, 123}));  // Resistor, Inductor, Capacitor, Tline, K
}

TEST(DeviceKindTable, ZTransformSourcesTakeTheirLettersInOrder) {
  // The letters run G, F, E, H and not in alphabetical order, so sorting or swapping these rows
  // would give a source the wrong letter.
  EXPECT_EQ(DeviceKinds[131].letter, 'G');
  EXPECT_EQ(DeviceKinds[132].letter, 'F');
  EXPECT_EQ(DeviceKinds[133].letter, 'E');
  EXPECT_EQ(DeviceKinds[134].letter, 'H');
}

TEST(DeviceKindLookup, FindDeviceKindRefusesNumbersOutsideTheTable) {
  EXPECT_EQ(FindDeviceKind(-1), nullptr);
  // 137 is the first number past the end, the usual slip of a range check. The valid calls must
  // return the row in the table itself, not a copy, because callers may change its part count.
  EXPECT_EQ(FindDeviceKind(137), nullptr);
  EXPECT_EQ(FindDeviceKind(0), &DeviceKinds[0]);
  EXPECT_EQ(FindDeviceKind(136), &DeviceKinds[136]);
}

TEST(DeviceKindLookup, HasAttribute) {
  // Numbers outside the table answer false instead of reading past it. kAttrNone must be refused
  // even for AND, whose slot list begins with an empty slot.
  struct Case {
    int kind;
    int32_t attribute;
    bool expected;
  } cases[] = {
      {2, kAttrModel, true},      {2, kAttrValue, true},   {6, kAttrFreq, false},
      {60, kAttrTimingModel, true}, {60, kAttrNone, false}, {47, kAttrText, true},
      {137, kAttrValue, false},   {-1, kAttrValue, false}, {135, kAttrSampleExpr, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeviceKindHasAttribute(c.kind, c.attribute), c.expected) << "kind " << c.kind << " attr " << c.attribute;
}

TEST(DeviceKindLookup, ByNameIsCaseBlindAndNeverFindsTheUnnamedKinds) {
  EXPECT_EQ(DeviceKindByName("npn"), 6);
  EXPECT_EQ(DeviceKindByName("Pulse Source"), 13);
  EXPECT_EQ(DeviceKindByName("SEVEN SEGMENT"), 127);
  // Not found is -1, because 0 is a valid kind, NULL.
  EXPECT_EQ(DeviceKindByName("FOO"), -1);
  // ROM (113) and RAM (114) share the empty name; a lookup by name must not
  // turn either into the other, so the empty name finds nothing.
  EXPECT_EQ(DeviceKindByName(""), -1);
}

TEST(DeviceKindLookup, PartCountsAreTheOnlyRunTimeField) {
  // Two rows are set so that the clearing has something to undo; the loop then checks the whole
  // table, not just these two.
  DeviceKinds[6].partCount = 3;
  DeviceKinds[60].partCount = 1;
  ClearDeviceKindPartCounts();
  for (const DeviceKind& row : DeviceKinds) EXPECT_EQ(row.partCount, 0);
}

}  // namespace
