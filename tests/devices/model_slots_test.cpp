// The slots the device families read must be the parameters of the model-type
// table at those positions.

#include <gtest/gtest.h>

#include <string_view>

#include "devices/diode.h"
#include "circuit/model_type.h"

namespace {

// One parameter looked up by name in the table, paired with the constant index the device code
// uses for it.
struct SlotCase {
  int modelType;
  std::string_view name;
  int slot;
};

constexpr SlotCase kSlots[] = {
    {model_type::kDiode, "IS", diode_model::kIs},       {model_type::kDiode, "N", diode_model::kN},
    {model_type::kDiode, "BV", diode_model::kBv},       {model_type::kDiode, "IBV", diode_model::kIbv},
    {model_type::kDiode, "RS", diode_model::kRs},       {model_type::kDiode, "CJO", diode_model::kCjo},
    {model_type::kDiode, "VJ", diode_model::kVj},       {model_type::kDiode, "M", diode_model::kM},
    {model_type::kDiode, "FC", diode_model::kFc},       {model_type::kDiode, "EG", diode_model::kEg},
    {model_type::kDiode, "XTI", diode_model::kXti},     {model_type::kDiode, "TIKF", diode_model::kTikf},
    {model_type::kDiode, "TRS2", diode_model::kTrs2},   {model_type::kDiode, "AF", diode_model::kAf},
    {model_type::kDiode, "RL", diode_model::kRl},       {model_type::kDiode, "T_MEASURED", diode_model::kTMeasured},
    {model_type::kDiode, "NBVL", diode_model::kNbvl},
};

// A parameter inserted into the table shifts the ones behind it, and the device code would then
// silently read its neighbour's value. The expectations are non-fatal, so one run names each slot
// that moved.
TEST(ModelSlots, FamiliesReadTheTableParameters) {
  for (const SlotCase& c : kSlots) EXPECT_EQ(ModelParamIndex(c.modelType, c.name), c.slot) << c.name;
}

// Derived values follow the card's parameters in the same block: the device temperature takes the
// first slot after them, so its index has to equal the parameter count.
TEST(ModelSlots, DerivedSlotsFitTheBlock) {
  EXPECT_EQ(ModelTypeRow(model_type::kDiode).valueSlotCount, diode_model::kSlotCount);
  EXPECT_EQ(ModelTypeRow(model_type::kDiode).paramCount, diode_model::kDeviceTemperature);
}

}  // namespace
