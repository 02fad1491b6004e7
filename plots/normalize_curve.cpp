/*
 * Rewrites the curve's stored Y column in place and notes in the group what was done, so that the
 * next call can undo it. A nonzero NormalizeFactor marks a normalized curve, and NormalizedDecibel
 * keeps the kind of operation for the undo.
 */
#include "plots/normalize_curve.h"

#include <algorithm>

#include "expr/opcodes.h"

bool ExpressionUsesDecibel(const CompiledExpression& expression) {
  return std::any_of(expression.tokens.begin(), expression.tokens.end(),
                     [](const ExpressionToken& token) { return token.opcode == opcode::kDb; });
}

bool NormalizeCurve(PlotGroup& group, RunDataStore& store, double cursorY) {
  if (group.Digital) return false;
  double factor = 0;
  if (group.NormalizeFactor != 0) {
    // The inverse goes through the same loop: after dividing by 4, dividing by 1 / 4 multiplies by
    // 4; after subtracting 4, subtracting -4 adds it. cursorY is ignored here.
    factor = group.NormalizedDecibel ? -group.NormalizeFactor : 1 / group.NormalizeFactor;
    group.NormalizeFactor = 0;
  } else {
    group.NormalizedDecibel = ExpressionUsesDecibel(group.yExpression) ? 1 : 0;
    factor = cursorY;
    group.NormalizeFactor = factor;
  }
  if (factor == 0) return false;
  // The extents start inverted so that the first point replaces both.
  group.DataMax[1] = -1e200;
  group.DataMin[1] = 1e200;
  group.PolarMagnitude = 0;
  const int column = group.Column[1];
  for (int point = 0; point <= group.LastPoint; ++point) {
    const double y = store.GetDataValue(column, point);
    const double normalized = group.NormalizedDecibel ? y - factor : y / factor;
    store.SetDataValue(column, point, normalized);
    group.DataMax[1] = std::max(group.DataMax[1], normalized);
    group.DataMin[1] = std::min(group.DataMin[1], normalized);
  }
  return true;
}
