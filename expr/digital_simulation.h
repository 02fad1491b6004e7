#pragma once
// What the expression engine reads of the digital simulator and of its
// options outside the digital programs' own inputs. The simulator (with the
// analysis control's Global Settings) implements it; the default describes no
// digital simulation and the default options. The time-base tick is the run's
// TickLength (expr/expression_circuit.h).

#include <string>

struct CompiledExpression;

class DigitalSimulation {
 public:
  virtual ~DigitalSimulation() = default;
  // DIGMNTYSCALE and DIGTYMXSCALE: typical to minimum and typical to maximum
  // delay.
  virtual double MinimumToTypicalScale() const { return 0.4; }
  virtual double TypicalToMaximumScale() const { return 1.6; }
  // True while the digital node states exist (a mixed or digital run has
  // left its data).
  virtual bool DataExist() const { return false; }
  // The text of a digital value: in the radix that the expression's radix
  // flags ask for, padded to the bit count, else the state character of the
  // state word.
  virtual std::string FormatDigitalValue(const CompiledExpression& /*expression*/, int /*value*/,
                                         int /*bits*/) const {
    return {};
  }
  // The bus width of a digital expression: the largest argument count of its
  // bus functions.
  virtual int MaxBusIndexArgument(const CompiledExpression& /*expression*/) const { return 0; }
};

// The program-wide simulation; never null (the default one has no data).
DigitalSimulation& CurrentDigitalSimulation();
// Null restores the default.
void SetDigitalSimulation(DigitalSimulation* simulation);
