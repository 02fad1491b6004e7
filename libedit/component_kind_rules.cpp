/*
 * Answers the component editor's questions about a device kind from its row in the device kind
 * table. The name functions look at the model type and the attribute slots, the label functions at
 * the bits of the digital flags. A kind that FindDeviceKind does not know counts as having no
 * flags and a pin name id of 0.
 */
#include "libedit/component_kind_rules.h"

#include <algorithm>
#include <array>

#include "circuit/attribute_kind.h"
#include "circuit/attribute_kind_names.h"
#include "circuit/device_kind.h"

namespace {

// The low bits of a kind's digital flags say which counts the kind takes.
constexpr int32_t kCountHasInputs = 0x01;
// Either of two bits means outputs; a test with & is true when at least one is set.
constexpr int32_t kCountHasOutputs = 0x02 | 0x08;
constexpr int32_t kCountHasBits = 0x04;
constexpr int32_t kCountHasWidth = 0x10;
constexpr int32_t kCountHasAddress = 0x20;

// Attributes that hold what defines a part: a kind whose first attribute is
// one of them can show it.
constexpr std::array<int32_t, 9> kDisplayAttributes = {kAttrLaplace, kAttrFreq,  kAttrTable,
                                                       kAttrFormula, kAttrLogic, kAttrPinDelay,
                                                       kAttrConstraint, kAttrExpression, kAttrZExp};

bool HasSlot(const DeviceKind& row, int32_t attribute) {
  return std::find(std::begin(row.attributeSlots), std::end(row.attributeSlots), attribute) !=
         std::end(row.attributeSlots);
}

int32_t Flags(int kind) {
  const DeviceKind* row = FindDeviceKind(kind);
  return row == nullptr ? 0 : row->digitalFlags;
}

int32_t PinNames(int kind) {
  const DeviceKind* row = FindDeviceKind(kind);
  return row == nullptr ? 0 : row->pinNameId;
}

}  // namespace

std::string_view ModelAttributeName(int kind) {
  const DeviceKind* row = FindDeviceKind(kind);
  // A negative model type marks a kind without a model.
  if (row == nullptr || row->modelType < 0) return {};
  // The timing model wins when the kind has a slot for it; every other kind with a model type gets
  // the plain model name, whether or not a slot holds it.
  return HasSlot(*row, kAttrTimingModel) ? AttributeKindTableName(kAttrTimingModel)
                                         : AttributeKindTableName(kAttrModel);
}

std::string_view AssignedAttributeName(int kind) {
  if (kind == device_kind::kMacro) return AttributeKindTableName(kAttrFile);
  if (kind == device_kind::kSubckt) return AttributeKindTableName(kAttrName);
  return ModelAttributeName(kind);
}

std::string_view DisplayAttributeName(int kind) {
  const DeviceKind* row = FindDeviceKind(kind);
  if (row == nullptr || kind == 0 || row->pinNameId == kPinNamesLettered) return {};
  // Unused slots hold 0 and are skipped, and only the first used one decides. Slots of 0 and
  // kAttrTable give the table's name, but kAttrTable behind an attribute outside the list gives
  // nothing.
  const int32_t* first = std::find_if(std::begin(row->attributeSlots), std::end(row->attributeSlots),
                                      [](int32_t slot) { return slot != 0; });
  if (first == std::end(row->attributeSlots)) return {};
  bool shows = std::find(kDisplayAttributes.begin(), kDisplayAttributes.end(), *first) != kDisplayAttributes.end();
  return shows ? AttributeKindTableName(*first) : std::string_view();
}

std::string_view FirstCountLabel(int kind) {
  int32_t f = Flags(kind);
  // The order settles kinds with several bits: flags 0x24 have both address and bits and give
  // "Address".
  if (f & kCountHasAddress) return "Address";
  if (f & kCountHasInputs) return "Inputs";
  if (f & kCountHasBits) return "Bits";
  return {};
}

std::string_view SecondCountLabel(int kind) {
  int32_t f = Flags(kind);
  // Outputs come before width, so flags 0x18 give "Outputs".
  if (f & kCountHasOutputs) return "Outputs";
  if (f & kCountHasWidth) return "Width";
  return {};
}

bool HasStoredPinNames(int kind) { return PinNames(kind) == kPinNamesStored; }
