#pragma once
// The 25 element values of the level-3 op-amp macro model of an OPA model's
// values at 27 degrees, as the device layer computes them. The builder and
// the SPICE export ask for them here; without the device layer installed
// no level-3 op-amp can be built or exported.

#include <array>
#include <functional>
#include <vector>

using OpampMacroComputer = std::function<int(const std::vector<double>& modelValues, std::array<double, 25>& out)>;
void SetOpampMacroComputer(OpampMacroComputer computer);

bool HasOpampMacroComputer();
// 0 or the status of the failed check.
int OpampMacroValuesAt27(const std::vector<double>& modelValues, std::array<double, 25>& out);
