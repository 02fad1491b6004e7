#pragma once
// The node labels and connection points that numbering leaves in the document,
// and the texts of node labels.

#include <string>

class CircuitDocument;
class GridPointTable;
struct NodeLabel;

// Rebuilds the label array: one label per node (analog or digital) at the first
// pin met on it, and converter labels for digital primitive pins on analog
// nodes. Offsets of moved labels are carried over from the old array.
void BuildNodeLabels(CircuitDocument& circuit);
// Every occupied point (a junction with three or more ends and pins), then the
// point of every attached node label grid text, whose node number it sets.
void BuildConnectionPoints(CircuitDocument& circuit, const GridPointTable& table);

// Run values of nodes while an analysis runs; without one the labels show
// their stored values.
class NodeValueSource {
 public:
  virtual ~NodeValueSource() = default;
  virtual double AnalogValue(int index) const = 0;
  virtual int DigitalState(int index) const = 0;
};

// Flag bits of FormatNodeLabel.
inline constexpr int kLabelNumber = 1;
inline constexpr int kLabelValue = 2;

// The node number (with its converter suffix) and/or ":" and the node's value.
std::string FormatNodeLabel(const NodeLabel& label, int flags, const NodeValueSource* run);
// "$DTOA" for converter 2, "$ATOD" for any other value.
void AppendConverterSuffix(std::string& text, int converter);
