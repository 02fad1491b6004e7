#pragma once
// The AC expressions of the devices (their FREQ attributes) are evaluated by
// the AC loads at the frequency being solved: F and S read it then, while
// the run's own frequency variable follows only the accepted points.

#include "expr/compiled_expression.h"
#include "expr/complex_value.h"

// 0 or the evaluation's status.
int EvaluateAtAcFrequency(CompiledExpression& expression, ComplexValue& result);
