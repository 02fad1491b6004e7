#pragma once
// What a part's shape reads of the run while the circuit window draws it:
// the digital states at its pins and its current labels, whose signs point
// the current-direction arrows a shape can carry.

#include <vector>

#include "circuit/shape_draw_context.h"

class CCirDraw;

class ShapeRunValues : public ShapeDynamicView {
 public:
  explicit ShapeRunValues(const CCirDraw& view) : view_(view) {}
  int DigitalState(const CircuitObject& part, int pin) const override;
  bool ShowsCurrents() const override;
  std::vector<RunValueRecord> PartValueRecords(const CircuitObject& part) const override;
  bool ComponentEditorOpen() const override;

 private:
  const CCirDraw& view_;
};
