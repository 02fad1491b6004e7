/*
 * Maps a model block's address to the array element holding its base temperature, and reads that
 * element anew on every query.
 */
#include "devices/relative_local_base.h"

#include <map>

#include "circuit/model_type.h"

namespace {

struct BaseTemperatureSlot {
  const double* block = nullptr;
  int index = 0;
};

std::map<const double*, BaseTemperatureSlot>& BaseTemperatureSlots() {
  static std::map<const double*, BaseTemperatureSlot> slots;
  return slots;
}

}  // namespace

void SetRelativeLocalBase(const double* block, const double* baseBlock, int baseIndex) {
  // Recording a block again replaces its entry. Only pointers are kept, so entries must be cleared
  // before the blocks go.
  BaseTemperatureSlots()[block] = {baseBlock, baseIndex};
}

void ClearRelativeLocalBases() { BaseTemperatureSlots().clear(); }

double RelativeLocalBaseTemperature(const double* block) {
  const auto found = BaseTemperatureSlots().find(block);
  return found == BaseTemperatureSlots().end() ? NotGivenValue : found->second.block[found->second.index];
}
