#pragma once
// The run selection of a performance plot or histogram as the circuit file
// keeps it (PerformanceExpression) and as the windows use it (PlotRowState).

struct PerformanceExpression;
struct PlotRowState;

PlotRowState RowStateOf(const PerformanceExpression& expression);
void StoreRowState(const PlotRowState& row, PerformanceExpression& expression);
