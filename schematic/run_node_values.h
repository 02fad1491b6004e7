#pragma once
// The node values that a circuit window shows for its node labels while an
// analysis is current: the run's present solution and digital node states.

#include "circuit/node_labels.h"

// The run's values during an analysis; null outside one, where the labels
// show their stored values.
const NodeValueSource* RunNodeValuesDuringAnalysis();
