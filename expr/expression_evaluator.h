#pragma once
// Runs the postfix program of a compiled expression on the program-wide
// operand stack. Evaluation allocates nothing: values are read through the
// pointers resolved at compile time and the history functions keep their
// state in the expression's own cells.

#include <vector>

#include "expr/compiled_expression.h"
#include "expr/complex_value.h"

struct WaveformStore;

constexpr int kOperandStackTop = 1049;  // slots 1..1049 hold operands

// 0 on success; 15060 for a floating-point or maths library error (its text is
// the pending message) or an operand stack overflow; 1 for an unknown opcode;
// or the status of a performance function. On any error the result is (1, 0).
// The result may be null (a commit evaluation).
int EvaluateExpression(CompiledExpression& expression, ComplexValue* result, WaveformStore* store = nullptr);

// Runs a program that may leave several operands (a part of a postfix
// program) and gives every operand left on the stack, the bottom one first.
// The status as EvaluateExpression's; on an error no operand is given.
int EvaluateExpressionStack(CompiledExpression& expression, std::vector<ComplexValue>& slots);

// Evaluates the expressions with their commit flag set (and reset as given)
// and no result: the run loops call it once at the start of a run with reset
// set, then after every accepted point. Expressions without history are
// skipped.
void CommitHistories(CompiledExpression& expression, bool reset);

// Schedules the transient breakpoints of STP and IMPULSE with constant or
// variable arguments through the run's event list; stops at the first
// failure.
int ScheduleBreakpointsOf(const CompiledExpression& expression);
