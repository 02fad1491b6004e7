#pragma once
// Texts of model parameter values, as model statements and editors show them.

#include <string>

#include "netlist/model_value.h"

// "undefined" for NotGivenValue, else the number in the engineering style with
// up to 15 decimals (1e-14 is "10F").
std::string FormatModelValue(double value);

// The text of one parameter value of a model of the type: a number as
// "undefined" or in the engineering style with six significant digits; a state
// character between double quotes ("" for none); a text between double quotes.
std::string FormatParamValueText(const ModelValueArray& values, int paramIndex, int modelType);
