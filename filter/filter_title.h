#pragma once
// The title text placed on a generated filter circuit: what was designed,
// with which requirement, impedance scale and opamp model.

#include <string>

#include "filter/filter_design.h"

namespace filter {

// The circuit name of the title: the topology of stage 1, "Mixed" when the
// stages differ (active), or the ladder's name (passive).
std::string TitleCircuitName(const FilterDesign& design);
std::string BuildTitleText(const FilterDesign& design);

}  // namespace filter
