/*
 * Decides whether a single model parameter value is acceptable and supplies the defaults a model
 * starts from. CheckModelParameter applies the LEVEL rule and then the parameter's check class,
 * and returns a message number or 0. The two functions built on it turn that number into a plain
 * failure or a reported message. The LEVEL rule also depends on a module-wide flag that the
 * attribute dialog sets, so the same value can pass or fail according to that flag.
 */
#include "netlist/model_param_rules.h"

#include <cmath>

#include "core/message_reporter.h"
#include "core/status_codes.h"

#include "circuit/model_type.h"

namespace {

using namespace model_check;
using namespace model_type;

bool attributeDialogEditsPart = false;

bool IsMosfetType(int modelType) {
  // The range test relies on the level 4 to level 8 MOSFET types having consecutive numbers.
  return modelType == kNmos || modelType == kPmos ||
         (modelType >= kNmosLevel4 && modelType <= kPmosLevel8);
}

bool IsKnownMosLevel(double level) {
  // The fraction is cut off, so 2.7 counts as level 2.
  const double whole = std::trunc(level);
  return whole == 1 || whole == 2 || whole == 3 || whole == 4 || whole == 5 || whole == 8;
}

// The LEVEL rule of the type (parameter 0), or 0 when LEVEL is allowed.
int CheckLevel(int modelType, double level) {
  if (AttributeDialogEditsPart() && IsMosfetType(modelType)) return IsKnownMosLevel(level) ? 0 : kAnyMosLevel;
  switch (modelType) {
    case kDiode:
      return level == 1 || level == 2 ? 0 : kDiodeLevel;
    case kNmos:
    case kPmos:
      // A .MODEL line of a level no MOSFET row takes (LEVEL=49) lands in
      // this row: its message lists every level the program has.
      if (level >= 1 && level <= 3) return 0;
      // LEVEL=5 in this row exists elsewhere and gives kMosLevelOneToThree; LEVEL=49 exists
      // nowhere and gives kAnyMosLevel.
      return IsKnownMosLevel(level) ? kMosLevelOneToThree : kAnyMosLevel;
    case kNmosLevel4:
    case kPmosLevel4:
      return level == 4 ? 0 : kLevelMustBe4;
    case kNmosLevel5:
    case kPmosLevel5:
      return level == 5 ? 0 : kLevelMustBe5;
    case kNmosLevel8:
    case kPmosLevel8:
      return level == 8 ? 0 : kLevelMustBe8;
    default:
      return 0;
  }
}

bool IsDigitalStateChar(double code) {
  // The number is a character code, as ParamReader stores it: "x" arrives as 'X'. Code 0 stands
  // for an empty value and is accepted; lower case letters are not.
  switch (static_cast<int>(code)) {
    case 0:
    case '0':
    case '1':
    case 'F':
    case 'R':
    case 'X':
    case 'Z':
      return true;
    default:
      return false;
  }
}

// Each numeric rule tests for the accepted range, so a NaN breaks it. A class letter not listed
// here has no rule.
int CheckClassRule(char checkClass, double v) {
  switch (checkClass) {
    case '+':
      return v > 0 ? 0 : kMustBePositive;
    case 'G':
      return v >= 0 ? 0 : kMustNotBeNegative;
    case '1':
      return v >= 0 && v <= 1 ? 0 : kMustBeZeroToOne;
    case '3':
      return v >= 0 && v <= 3 ? 0 : kMustBeZeroToThree;
    case 'L':
      return v >= 1 && v <= 3 ? 0 : kMustBeOneToThree;
    case 'D':
      return IsDigitalStateChar(v) ? 0 : kMustBeDigitalState;
    default:
      return 0;
  }
}

}  // namespace

bool AttributeDialogEditsPart() { return attributeDialogEditsPart; }
void SetAttributeDialogEditsPart(bool editing) { attributeDialogEditsPart = editing; }

int CheckModelParameter(int modelType, int paramIndex, const ModelValue& value) {
  const ModelParam& param = ModelParamRow(modelType, paramIndex);
  if (param.valueKind == kValueText) return 0;
  // Must come before the rules, which would otherwise judge the marker as if it were a real
  // number.
  if (param.valueKind == kValueNumber && value.number == NotGivenValue) return 0;
  if (paramIndex == 0 && param.name == "LEVEL") {
    if (const int code = CheckLevel(modelType, value.number)) return code;
  }
  // An accepted LEVEL still has to satisfy its check class.
  return CheckClassRule(param.checkClass, value.number);
}

int ValidateModelParameter(const CDraw* owner, int scope, int paramIndex, int modelType,
                           const ModelValue& value, std::string_view modelName) {
  if (owner == nullptr) return CheckModelParameter(modelType, paramIndex, value) == 0 ? 0 : status::kAlreadyReported;
  return CheckAndReportModelParameter(owner, scope, paramIndex, modelType, value, modelName);
}

int CheckAndReportModelParameter(const CDraw* view, int scope, int paramIndex, int modelType,
                                 const ModelValue& value, std::string_view modelName) {
  const int code = CheckModelParameter(modelType, paramIndex, value);
  if (code == 0) return 0;
  const std::string_view name = ModelParamRow(modelType, paramIndex).name;
  if (code == kMustBeDigitalState) {
    const char state = static_cast<char>(value.number);
    // A zero code becomes an empty text, not a string holding a null character.
    const std::string stateText = state == 0 ? std::string() : std::string(1, state);
    ReportMessage("dLtE", view, scope, modelName, code, name, stateText);
  } else if (code >= kMosLevelOneToThree) {
    ReportMessage("dLtE", view, scope, modelName, code);
  } else {
    ReportMessage("dLtE", view, scope, modelName, code, name, value.number);
  }
  return status::kAlreadyReported;
}

std::string GetModelParamName(int modelType, int paramIndex) {
  return std::string(ModelParamRow(modelType, paramIndex).name);
}

void SetModelDefaults(ModelValueArray& values, int modelType, bool allDefaults) {
  const auto params = ModelParams(modelType);
  // Timing parameters left at -1.0 can later be told from given ones; allDefaults asks for the
  // real numbers.
  const bool unsetTiming = ModelTypeRow(modelType).timingUnsetDefaults != 0 && !allDefaults;
  for (std::size_t i = 0; i < params.size(); ++i) {
    // The array must already hold at least as many values as the type has parameters.
    ModelValue& value = values[i];
    if (params[i].valueKind == kValueText) {
      value.text = params[i].defaultText;
    } else {
      value.number = unsetTiming ? -1.0 : params[i].defaultValue;
    }
  }
}
