#pragma once
// Values that are a number text or else an expression, as in component values
// and analysis limits ("10K", "2*3", "{R1}/2").

#include <string_view>

// A number (ParseNumber); when the text is not one, the value of the text as an
// expression, evaluated outside a run by the installed expression evaluator.
// `error` becomes 0 or the evaluator's message code (the result is then 0); the
// caller reports it. A null text gives 0 and leaves `error` as it was.
double ParseValueOrExpression(std::string_view text, int& error);

// ParseValueOrExpression with the error dropped: 0 when neither works.
double ParseValue(std::string_view text);

// The same for a model parameter value (analysis mask 0x40): returns the error
// code and gives the value through `value`; `flag` becomes 1 when an evaluated
// expression uses TEMP, TRUE or FALSE, else 0.
int ParseValueOrExpressionFlags(std::string_view text, double& value, int& flag);
