/*
 * Fills in missing minimum, typical or maximum delays and converts them from seconds to ticks.
 * Missing values are negative and are completed while still in seconds, before any conversion.
 */
#include <algorithm>
#include <cstdint>

#include "expr/digital_program.h"
#include "expr/digital_simulation.h"
#include "expr/digital_ticks.h"
#include "expr/opcodes.h"

namespace {

bool Given(double x) { return x >= 0; }

DelaySeconds NotNegative(double min, double typ, double max) {
  return {std::max(min, 0.0), std::max(typ, 0.0), std::max(max, 0.0)};
}

DelayTicks InTicks(const DelaySeconds& d) {
  return {SecondsToTicks(d.min), SecondsToTicks(d.typ), SecondsToTicks(d.max)};
}

}  // namespace

DelaySeconds CompleteDelayTriple(double min, double typ, double max) {
  const DigitalSimulation& options = CurrentDigitalSimulation();
  const double toMin = options.MinimumToTypicalScale();
  const double toMax = options.TypicalToMaximumScale();
  if (Given(typ)) {
    if (!Given(min)) min = typ * toMin;
    if (!Given(max)) max = typ * toMax;
  } else if (!Given(min)) {
    // Only the maximum can be known here: 10 with a toMax of 1.6 gives a typical of 6.25. If it is
    // missing too, the results come out negative and NotNegative makes them 0.
    typ = max / toMax;
    min = typ * toMin;
  } else if (!Given(max)) {
    typ = min / toMin;
    max = typ * toMax;
  } else {
    typ = (min + max) * 0.5;
  }
  return NotNegative(min, typ, max);
}

DelaySeconds CompleteDelayTriplePlain(double min, double typ, double max) {
  min = std::max(min, 0.0);
  // The maximum is settled before the typical value, which may need it: (-1, -1, 8) becomes (0, 4,
  // 8).
  if (!Given(max)) max = typ > 0 ? typ : min;
  if (!Given(typ)) typ = (min + max) * 0.5;
  return NotNegative(min, typ, max);
}

DelayTicks ConvertDelayTriple(double min, double typ, double max) {
  return InTicks(CompleteDelayTriple(min, typ, max));
}

DelayTicks ConvertDelayTriplePlain(double min, double typ, double max) {
  return InTicks(CompleteDelayTriplePlain(min, typ, max));
}

void ConvertDelayTable(DigitalProgram& program) {
  std::vector<DigitalProgramStep>& steps = program.steps;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    DigitalProgramStep& step = steps[i];
    if (step.opcode == kDigitalNumberStep) {
      step.operand = SecondsToTicks(step.value);
      continue;
    }
    // A delay with fewer than two steps after it cannot form a triple and is left as it is.
    if (step.opcode != opcode::kDelayConstant || i + 2 >= steps.size()) continue;
    const DelayTicks ticks = ConvertDelayTriple(step.value, steps[i + 1].value, steps[i + 2].value);
    step.operand = ticks.min;
    steps[i + 1].operand = ticks.typ;
    steps[i + 2].operand = ticks.max;
    // Steps past the two values just used, so that neither starts a triple of its own.
    i += 2;
  }
}
