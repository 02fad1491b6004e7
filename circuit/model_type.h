#pragma once
// The model-type table: the 39 kinds of model a .MODEL statement can name, each
// with its fixed, ordered list of parameters. A model's values are addressed by
// the parameter's index in its type's list everywhere in the program.

#include <cstdint>
#include <span>
#include <string_view>

// A parameter value equal to this (compared exactly) was not given.
inline constexpr double NotGivenValue = 1.232343e18;

inline constexpr int kModelTypeCount = 39;

// Model types whose number other code depends on.
namespace model_type {
inline constexpr int kOpa = 0;
inline constexpr int kDiode = 1;
inline constexpr int kNpn = 2;
inline constexpr int kNmos = 3;
inline constexpr int kNjf = 4;
inline constexpr int kPulse = 5;
inline constexpr int kSine = 6;
inline constexpr int kTline = 7;
inline constexpr int kCore = 8;
inline constexpr int kGasfet = 9;
inline constexpr int kResistor = 14;
inline constexpr int kPnp = 15;
inline constexpr int kPmos = 16;
inline constexpr int kPjf = 17;
inline constexpr int kUbgt = 30;
inline constexpr int kUio = 31;
inline constexpr int kNmosLevel4 = 32;
inline constexpr int kPmosLevel4 = 33;
inline constexpr int kNmosLevel5 = 34;
inline constexpr int kPmosLevel5 = 35;
inline constexpr int kNmosLevel8 = 36;
inline constexpr int kPmosLevel8 = 37;
inline constexpr int kLpnp = 38;
}  // namespace model_type

// How a parameter's value is held.
enum ValueKind : std::uint8_t {
  kValueNumber = 1,  // a double
  kValueState = 2,   // a digital state character; the value holds its code, 0 for none
  kValueText = 3,    // an owned text (subcircuit names of UIO)
};

// Bits of ModelParam::writeFlags.
namespace param_write {
inline constexpr std::uint8_t kWhenGiven = 0x01;   // written into model text when given
inline constexpr std::uint8_t kSpice2G = 0x02;     // known to SPICE 2G
inline constexpr std::uint8_t kPspice = 0x04;      // known to PSpice
inline constexpr std::uint8_t kSpice3 = 0x08;      // known to SPICE3
inline constexpr std::uint8_t kAlways = 0x10;      // written even when equal to the default
inline constexpr std::uint8_t kReciprocal = 0x20;  // sensitivity perturbs the reciprocal
}  // namespace param_write

// Model classes of ModelType::modelClass; code that separates analog from
// digital treats kInterface like kDigital.
namespace model_class {
inline constexpr int kAnalog = 0;
inline constexpr int kDigital = 1;    // primitive timing models and UIO
inline constexpr int kInterface = 2;  // DOUTPUT, DINPUT, UADC, UDAC
}  // namespace model_class

struct ModelParam {
  std::string_view name;  // upper case
  // Default value; NotGivenValue for a parameter that stays not given unless a
  // statement gives it; for kValueState the character code of the default state.
  double defaultValue;
  std::uint8_t valueKind;
  // Range check applied when a model is parsed for a run: '+' > 0, 'G' >= 0,
  // '1' in [0,1], '3' in [0,3], 'L' in [1,3], 'D' a digital state character;
  // 'A' (or any other) none.
  char checkClass;
  std::uint8_t writeFlags;  // param_write bits
  // 0 ordinary, 1 principal, 2 secondary parameter (analysis choice lists).
  std::uint8_t listClass;
  std::string_view defaultText;  // kValueText only
};

struct ModelType {
  int storedParamCount;  // count used by library storage, limits and text output
  int paramCount;        // rows of the parameter table
  int valueSlotCount;    // working value slots; those above paramCount are derived
  int deviceKind;        // a device kind whose parts use the type; 0 for UIO
  const std::span<const ModelParam>* params;
  int firstTempKey;  // index of T_MEASURED (T_ABS, T_REL_GLOBAL, T_REL_LOCAL follow); 0 none
  std::string_view name;
  int modelClass;           // model_class
  int firstHelpId;          // string id of parameter 0's description; parameter i is + i
  int timingUnsetDefaults;  // 1: a fresh model starts with every number at -1.0
};

// The row of a model type; modelType must be 0..38. ModelParams gives an empty
// table for any other number.
const ModelType& ModelTypeRow(int modelType);
std::span<const ModelParam> ModelParams(int modelType);
const ModelParam& ModelParamRow(int modelType, int paramIndex);

// The parameter's index in the type's table, or -1. The name is compared in
// upper case; names longer than 29 characters never match. Some types accept
// older names (aliases) as well.
int ModelParamIndex(int modelType, std::string_view name);

// The model type of an upper-case type word, or -1. NMOS and PMOS give 3 and
// 16 (never the LEVEL 4, 5 and 8 rows); "R" is accepted for RES.
int ModelTypeByName(std::string_view word);

// The model type of a text's first word (up to a blank), or -1 when the text
// has no blank or the word names no type.
int ModelTypeOfLine(std::string_view text);

// 3 for the NMOS rows of LEVEL 4, 5 and 8, 16 for the PMOS rows, else the type.
int BaseModelType(int modelType);

// True when a model of the found type serves where the wanted type is asked for.
bool ModelTypeMatches(int wantedType, int foundType);
