/*
 * Copies the run choices of a plot between its stored expression and its editable row. The two
 * functions mirror one another over the same six fields, so a field added to one must go into the
 * other too, or a load and store loses it.
 */
#include "plots/performance_row_state.h"

#include "analysis/plot_row_state.h"
#include "circuit/performance_expression.h"

PlotRowState RowStateOf(const PerformanceExpression& expression) {
  PlotRowState row;
  row.text = expression.text;
  row.xVariable = expression.xData;
  row.secondVariable = expression.zData;
  row.temperatureIndex = expression.temperatureCase;
  row.caseIndex = expression.monteCarloCase;
  row.stepIndex = expression.steppingCases;
  return row;
}

void StoreRowState(const PlotRowState& row, PerformanceExpression& expression) {
  expression.text = row.text;
  expression.xData = row.xVariable;
  expression.zData = row.secondVariable;
  expression.temperatureCase = row.temperatureIndex;
  expression.monteCarloCase = row.caseIndex;
  expression.steppingCases = row.stepIndex;
}
