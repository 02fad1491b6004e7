/*
 * Edits the criteria list by index; insertion and deletion end in GrowCriteria(0), which refills
 * it to the minimum row count.
 */
#include "circuit/optimizer_settings.h"

#include <algorithm>

void OptimizerSettings::GrowCriteria(int index) {
  const auto size = static_cast<std::size_t>(std::max(index + 1, kOptimizerMinCriteria));
  if (criteria.size() < size) criteria.resize(size);
}

void OptimizerSettings::InsertCriterion(int index) {
  if (index < 0 || index > static_cast<int>(criteria.size())) return;
  // Copied out first because insert moves the elements; an index equal to the size appends a blank
  // criterion.
  const OptimizerCriterion copy =
      index < static_cast<int>(criteria.size()) ? criteria[static_cast<std::size_t>(index)] : OptimizerCriterion{};
  criteria.insert(criteria.begin() + index, copy);
  GrowCriteria(0);
}

void OptimizerSettings::DeleteCriterion(int index) {
  if (index < 0 || index >= static_cast<int>(criteria.size())) return;
  criteria.erase(criteria.begin() + index);
  GrowCriteria(0);
}
