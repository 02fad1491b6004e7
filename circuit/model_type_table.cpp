// The model-type table and the lookups by type.

#include <array>

#include "circuit/model_param_rows.h"
#include "circuit/model_type.h"

namespace {

using namespace model_rows;
using namespace model_class;

// storedParamCount, paramCount, valueSlotCount, deviceKind, params,
// firstTempKey, name, modelClass, firstHelpId, timingUnsetDefaults.
constexpr std::array<ModelType, kModelTypeCount> kModelTypes = {{
    {24, 24, 24, 19, &kOpaParams, 20, "OPA", kAnalog, 4000, 0},
    {31, 31, 38, 5, &kDiodeParams, 27, "D", kAnalog, 4024, 0},
    {55, 55, 67, 6, &kBjtParams, 51, "NPN", kAnalog, 4055, 0},
    {58, 58, 64, 9, &kMosParams, 54, "NMOS", kAnalog, 4110, 0},
    {20, 20, 26, 25, &kJfetParams, 16, "NJF", kAnalog, 4168, 0},
    {7, 7, 7, 13, &kPulseParams, 0, "PUL", kAnalog, 4188, 0},
    {7, 7, 7, 17, &kSineParams, 0, "SIN", kAnalog, 4195, 0},
    {9, 9, 69, 15, &kTlineParams, 0, "TRN", kAnalog, 4202, 0},
    {8, 8, 8, 123, &kCoreParams, 0, "CORE", kAnalog, 4211, 0},
    {36, 36, 42, 48, &kGasfetParams, 32, "GASFET", kAnalog, 4219, 0},
    {4, 4, 4, 115, &kVoltageSwitchParams, 0, "VSWITCH", kAnalog, 4255, 0},
    {4, 4, 4, 116, &kCurrentSwitchParams, 0, "ISWITCH", kAnalog, 4259, 0},
    {9, 9, 9, 4, &kCapacitorParams, 5, "CAP", kAnalog, 4263, 0},
    {9, 9, 9, 3, &kInductorParams, 5, "IND", kAnalog, 4272, 0},
    {9, 9, 9, 2, &kResistorParams, 5, "RES", kAnalog, 4281, 0},
    {55, 55, 67, 7, &kBjtParams, 51, "PNP", kAnalog, 4055, 0},
    {58, 58, 64, 8, &kMosParams, 54, "PMOS", kAnalog, 4110, 0},
    {20, 20, 26, 24, &kJfetParams, 16, "PJF", kAnalog, 4168, 0},
    {64, 64, 67, 55, &kDigitalOutputParams, 0, "DOUTPUT", kInterface, 4290, 0},
    {82, 82, 82, 54, &kDigitalInputParams, 0, "DINPUT", kInterface, 4354, 0},
    {9, 9, 10, 56, &kAdcParams, 0, "UADC", kInterface, 4436, 1},
    {3, 3, 3, 57, &kDacParams, 0, "UDAC", kInterface, 4445, 0},
    {6, 6, 6, 74, &kGateParams, 0, "UGATE", kDigital, 4448, 1},
    {18, 18, 18, 78, &kTristateGateParams, 0, "UTGATE", kDigital, 4454, 1},
    {30, 30, 30, 94, &kEdgeFlipFlopParams, 0, "UEFF", kDigital, 4472, 1},
    {33, 33, 33, 96, &kGatedFlipFlopParams, 0, "UGFF", kDigital, 4502, 1},
    {3, 3, 3, 100, &kDelayLineParams, 0, "UDLY", kDigital, 4535, 1},
    {10, 10, 10, 101, &kPldParams, 0, "UPLD", kDigital, 4538, 0},
    {18, 18, 18, 113, &kRomParams, 0, "UROM", kDigital, 4548, 1},
    {36, 36, 36, 114, &kRamParams, 0, "URAM", kDigital, 4566, 1},
    {0, 0, 0, 118, &kNoParams, 0, "UBGT", kDigital, 4602, 1},
    {21, 21, 21, 0, &kIoModelParams, 0, "UIO", kDigital, 4602, 0},
    {98, 98, 100, 9, &kMosLevel4Params, 28, "NMOS", kAnalog, 4623, 0},
    {98, 98, 100, 8, &kMosLevel4Params, 28, "PMOS", kAnalog, 4623, 0},
    {154, 154, 160, 9, &kMosLevel5Params, 28, "NMOS", kAnalog, 4721, 0},
    {154, 154, 160, 8, &kMosLevel5Params, 28, "PMOS", kAnalog, 4721, 0},
    {426, 426, 426, 9, &kNmosLevel8Params, 39, "NMOS", kAnalog, 4875, 0},
    {426, 426, 426, 8, &kPmosLevel8Params, 39, "PMOS", kAnalog, 4875, 0},
    {55, 55, 67, 38, &kBjtParams, 0, "LPNP", kAnalog, 4055, 0},
}};

// ModelParams relies on this test to turn a bad number, such as the -1 that ModelTypeByName can
// return, into an empty list.
bool IsModelType(int modelType) { return modelType >= 0 && modelType < kModelTypeCount; }

}  // namespace

// Indexes without a range test, so a result of ModelTypeByName has to be checked for -1 before it
// is passed here. The reference points into the constant table and stays valid for the whole run.
const ModelType& ModelTypeRow(int modelType) { return kModelTypes[modelType]; }

std::span<const ModelParam> ModelParams(int modelType) {
  if (!IsModelType(modelType)) return {};
  // Rows hold a pointer to a span, so types can share one list: NPN, PNP and LPNP all yield
  // kBjtParams. The span is returned by value, but its elements are still those of the shared
  // list.
  return *kModelTypes[modelType].params;
}

const ModelParam& ModelParamRow(int modelType, int paramIndex) {
  // paramIndex must be below the size of the type's list. For a modelType outside the table that
  // list is empty, so no index is valid.
  return ModelParams(modelType)[paramIndex];
}

int ModelTypeByName(std::string_view word) {
  // The first row with the name wins, so row order matters: "NMOS" also stands in rows 32, 34 and
  // 36, but the search stops at 3. The comparison is exact, so lower-case words do not match.
  for (int type = 0; type < kModelTypeCount; ++type) {
    if (kModelTypes[type].name == word) return type;
  }
  return word == "R" ? model_type::kResistor : -1;
}

int ModelTypeOfLine(std::string_view text) {
  const auto blank = text.find(' ');
  if (blank == std::string_view::npos) return -1;
  // For "NPN BF=100" the blank is at 3 and the word "NPN" gives 2. A leading blank yields an empty
  // word, which matches no row and gives -1.
  return ModelTypeByName(text.substr(0, blank));
}

int BaseModelType(int modelType) {
  using namespace model_type;
  switch (modelType) {
    case kNmosLevel4:
    case kNmosLevel5:
    case kNmosLevel8:
      return kNmos;
    case kPmosLevel4:
    case kPmosLevel5:
    case kPmosLevel8:
      return kPmos;
    default:
      return modelType;
  }
}

bool ModelTypeMatches(int wantedType, int foundType) {
  // Only the found type is reduced to its base, so wantedType must itself be a base type: wanted 3
  // accepts a found 36, while wanted 36 matches nothing, not even 36.
  return wantedType == BaseModelType(foundType);
}
