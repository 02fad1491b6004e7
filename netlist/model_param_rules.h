#pragma once
// Rules every reader and editor of models shares: the value checks of a
// parameter (LEVEL rules and check classes) and the defaults of a model.

#include <string>
#include <string_view>
#include <vector>

#include "core/message_codes.h"
#include "core/message_subjects.h"
#include "netlist/model_value.h"

// Messages of the parameter checks.
namespace model_check {
inline constexpr int kMustBePositive = 14070;     // "%E%s=%g Value must be greater than zero."
inline constexpr int kMustNotBeNegative = 14071;  // "%E%s=%g Value must be greater than or equal to zero."
inline constexpr int kMustBeZeroToOne = 14072;
inline constexpr int kMustBeZeroToThree = 14073;
inline constexpr int kMustBeDigitalState = 14075;
inline constexpr int kMosLevelOneToThree = 14076;
inline constexpr int kLevelMustBe4 = 14077;
inline constexpr int kLevelMustBe5 = 14078;
inline constexpr int kLevelMustBe8 = 14079;
inline constexpr int kDiodeLevel = 14080;
inline constexpr int kAnyMosLevel = 14081;  // while the attribute dialog edits a part
}  // namespace model_check

// Set while the part attribute dialog edits a part: the user may switch a
// MOSFET between its model types there, so every MOSFET row accepts LEVEL
// 1, 2, 3, 4, 5 and 8.
bool AttributeDialogEditsPart();
void SetAttributeDialogEditsPart(bool editing);

// The message number of the rule the value breaks, 0 when it keeps them all.
// A number equal to NotGivenValue passes.
int CheckModelParameter(int modelType, int paramIndex, const ModelValue& value);

// CheckModelParameter, reported: a broken rule is reported for the owner view
// (with the scope and the model name as the Text: row) and gives 15055; without
// an owner the 15055 comes back unreported. 0 when the value keeps the rules.
int ValidateModelParameter(const CDraw* owner, int scope, int paramIndex, int modelType,
                           const ModelValue& value, std::string_view modelName);

// CheckModelParameter, a broken rule always reported (for the view, which may
// be null). 0, or 15055.
int CheckAndReportModelParameter(const CDraw* view, int scope, int paramIndex, int modelType,
                                 const ModelValue& value, std::string_view modelName);

std::string GetModelParamName(int modelType, int paramIndex);

// Fills the first ParamCount values with the type's defaults: texts copied;
// for a type with TimingUnsetDefaults every other value is -1.0 unless
// allDefaults is set.
void SetModelDefaults(ModelValueArray& values, int modelType, bool allDefaults);
