#pragma once
// The description of a model type ("Diode", "NMOS level 8"): string-table
// text 101 + the type index. Limits files name their sections by it and the
// model library window lists the types by it.

#include <string>

inline constexpr int kModelTypeDescriptionBase = 101;

std::string ModelTypeDescription(int modelType);

// True for the model types of the analog class.
bool IsAnalogModelType(int modelType);
