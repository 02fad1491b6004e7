#pragma once
// The reading direction of spice_expression.h: an expression written in SPICE
// text turned into the program's expression language. "^" becomes "**"
// (CaretToDoubleStar) and the SPICE natural logarithm LOG(x) becomes LN(x);
// LOG10(x) means the same in both.

#include <string>

void ConvertSpiceExpression(std::string& text);
