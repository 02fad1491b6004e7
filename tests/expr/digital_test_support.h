#pragma once
// Compiling the expressions of digital devices the way the digital set-up
// does: the device's pins as local symbols, transient analysis, the device's
// compile context as the option word.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/compile_request.h"
#include "expr/digital_program.h"
#include "expression_fakes.h"

// Pins A, B, C with the mask that the context admits.
inline DigitalProgram CompileDigitalProgram(const std::string& text, int context) {
  LocalSymbolTable pins;
  pins.names = {"A", "B", "C"};
  const uint32_t mask = context == digital_context::kLogicExpression ? 0x40 : 0x21;
  pins.masks.assign(3, mask);
  CompiledExpression compiled;
  const CompileOutcome outcome = CompileText(text, compiled, 0x1, static_cast<uint32_t>(context), &pins);
  EXPECT_EQ(outcome.status, 0) << text << ": " << outcome.message;
  DigitalProgram program;
  EXPECT_EQ(BuildDigitalProgram(program, compiled, context), 0) << text;
  return program;
}

// A run whose time base ticks at the given length.
class TickRun : public ExpressionRun {
 public:
  explicit TickRun(double tick) : tick_(tick) {}
  double TickLength() const override { return tick_; }

 private:
  double tick_;
};
