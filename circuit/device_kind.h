#pragma once
// The device-kind table: what each kind of part is. Every component entry
// carries a kind number, which is the row index into DeviceKinds.

#include <cstdint>
#include <string_view>

// The family whose device list receives a kind's device records; kNone for
// kinds that create no analog record.
enum class DeviceFamily : int32_t {
  kNone,
  kSource,
  kResistor,
  kInductor,
  kCapacitor,
  kDiode,
  kBjt,
  kMosfet,
  kSwitch,
  kPulse,
  kTline,
  kUserSource,
  kSine,
  kOpamp,
  kJfet,
  kControlled,
  kLaplace,
  kFunction,
  kTable,
  kLaplaceTable,
  kGaAsFet,
  kPoly,
  kSSwitch,
  kWSwitch,
  kCoupling,
  kSampleHold,
  kNPort,
};

// Kind numbers of the device-kind table that code names.
namespace device_kind {
inline constexpr int kBattery = 1;
inline constexpr int kResistor = 2;
inline constexpr int kInductor = 3;
inline constexpr int kCapacitor = 4;
inline constexpr int kDiode = 5;
inline constexpr int kNpn = 6;
inline constexpr int kPnp = 7;
inline constexpr int kPmos = 8;
inline constexpr int kNmos = 9;
inline constexpr int kTransformer = 10;
inline constexpr int kSpiceCurrentSource = 11;
inline constexpr int kSwitch = 12;
inline constexpr int kPulseSource = 13;
inline constexpr int kTline = 15;
inline constexpr int kUserSource = 16;
inline constexpr int kSineSource = 17;
inline constexpr int kGround = 18;
inline constexpr int kOpamp = 19;
inline constexpr int kIsource = 21;
inline constexpr int kMacro = 22;
inline constexpr int kPjfet = 24;
inline constexpr int kNjfet = 25;
inline constexpr int kLinearIofV = 26;
inline constexpr int kLinearIofI = 27;
inline constexpr int kLinearVofV = 28;
inline constexpr int kLinearVofI = 29;
inline constexpr int kSpiceVoltageSource = 30;
inline constexpr int kLaplaceIofV = 31;
inline constexpr int kLaplaceIofI = 32;
inline constexpr int kLaplaceVofV = 33;
inline constexpr int kLaplaceVofI = 34;
inline constexpr int kFunctionI = 35;
inline constexpr int kNpn4 = 36;
inline constexpr int kFunctionV = 37;
inline constexpr int kPnp4 = 38;
inline constexpr int kTableIofV = 39;
inline constexpr int kTableIofI = 40;
inline constexpr int kTableVofV = 41;
inline constexpr int kTableVofI = 42;
inline constexpr int kFreqIofV = 43;
inline constexpr int kFreqIofI = 44;
inline constexpr int kFreqVofV = 45;
inline constexpr int kFreqVofI = 46;
inline constexpr int kGaAsFet = 48;
inline constexpr int kSubckt = 49;
inline constexpr int kPolyIofV = 50;
inline constexpr int kPolyIofI = 51;
inline constexpr int kPolyVofV = 52;
inline constexpr int kPolyVofI = 53;
inline constexpr int kDigitalInput = 54;
inline constexpr int kDigitalOutput = 55;
inline constexpr int kVoltageSwitch = 115;
inline constexpr int kCurrentSwitch = 116;
inline constexpr int kCoupling = 123;
inline constexpr int kDigitalLed = 125;
inline constexpr int kSevenSegment = 127;
inline constexpr int kAnalogState = 129;
inline constexpr int kZLaplaceIofV = 131;
inline constexpr int kZLaplaceIofI = 132;
inline constexpr int kZLaplaceVofV = 133;
inline constexpr int kZLaplaceVofI = 134;
inline constexpr int kSampleHold = 135;
}  // namespace device_kind

// Values of DeviceKind::digitalClass.
constexpr int32_t kAnalogDevice = 0;
constexpr int32_t kDigitalPrimitive = 1;
constexpr int32_t kMacroOrDisplay = 2;

// Values of DeviceKind::pinDomain.
constexpr int32_t kPinsAnalog = 0;
constexpr int32_t kPinsDigital = 1;
constexpr int32_t kPinsByPinData = 2;

// Pin-name ids without strings: they select generated pin names.
constexpr int32_t kPinNamesLettered = 8400;   // PinA, PinB, ...
constexpr int32_t kPinNamesNone = 8401;
constexpr int32_t kPinNamesDigital = 8410;    // In.., Enable, Out..
constexpr int32_t kPinNamesStored = 8510;     // the component's own pin texts
constexpr int32_t kPinNamesAdc = 8570;
constexpr int32_t kPinNamesDac = 8580;

// Bits of DeviceKind::digitalFlags.
constexpr int32_t kDigOneCountParam = 0x2000;
constexpr int32_t kDigTwoCountParams = 0x4000;
constexpr int32_t kDigThreeCountParams = 0x8000;
constexpr int32_t kDigOneInput = 0x10000;
constexpr int32_t kDigTwoInputs = 0x20000;
constexpr int32_t kDigCountedInputs = 0x40000;
constexpr int32_t kDigEnablePin = 0x80000;
constexpr int32_t kDigInputRule = 0x100000;
constexpr int32_t kDigCountsFromData = 0x200000;
constexpr int32_t kDigOptionalModel = 0x1000000;
constexpr int32_t kDigArrayVariant = 0x10000000;  // pinNameId holds the base kind

constexpr int kDeviceKindCount = 137;
constexpr int kDeviceKindAttributeSlots = 9;

struct DeviceKind {
  int32_t letter;        // SPICE device letter; ' ' when the kind has none
  int32_t digitalClass;  // kAnalogDevice, kDigitalPrimitive or kMacroOrDisplay
  int32_t pinDomain;     // kPinsAnalog, kPinsDigital or kPinsByPinData
  int32_t helpContext;   // 0 none
  DeviceFamily deviceList;
  int32_t pinNameId;     // string id of pin 0's name; the base kind in array variants
  int32_t modelType;     // row of the model-type table, -1 none
  int32_t variableMask;  // device-variable classes that expression names test
  int32_t pinCount;      // -1 set by the component entry
  const char* name;      // empty for kinds 113 (ROM), 114 (RAM) and 126
  int32_t digitalFlags;
  // The one field written at run time: parts of this kind in the circuit whose
  // models were gathered last.
  mutable int32_t partCount;
  int32_t attributeSlots[kDeviceKindAttributeSlots];    // AttributeKindId, 0 empty
  int32_t attributeHelpIds[kDeviceKindAttributeSlots];  // string ids, 0 none
  int32_t reserved[2];
};

extern const DeviceKind DeviceKinds[kDeviceKindCount];

// The row of a kind number, or null when the number is outside 0..136 (kind
// numbers come from library files and must be checked before indexing).
const DeviceKind* FindDeviceKind(int kind);

// Whether the attribute kind is one of the kind's nine slots; false for an
// unknown kind or attribute kind 0.
bool DeviceKindHasAttribute(int kind, int32_t attributeKind);

// The first kind whose name equals the text, case-blind; -1 when none. The
// kinds with empty names (ROM, RAM and kind 126) are never found by name: a
// stored kind must carry its number.
int DeviceKindByName(std::string_view name);

// Sets every kind's partCount to 0.
void ClearDeviceKindPartCounts();
