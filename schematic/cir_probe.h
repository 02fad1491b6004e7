#pragma once
// The circuit window's side of probe mode: what lies under a click (a pin's
// node, a wire's node, a node-name text or a part) as the probe of an
// analysis reads it, and the click hook of the view that hands it over.

#include <optional>

#include "analysis/probe_mode.h"

class CCirDraw;
class CircuitDocument;
class CircuitObject;

// The view's present page and node numbers, read at each click.
class CircuitProbeSchematic : public ProbeSchematic {
 public:
  explicit CircuitProbeSchematic(CCirDraw& view) : view_(view) {}
  // The node of the first pin of a part of the active page at the grid point.
  std::optional<ProbePin> FindPinNodeAtPoint(ProbePoint point) override;
  ProbeHit HitTestObject(ProbePoint point) override;

 private:
  CCirDraw& view_;
};

// The parts of a text circuit as its netlist built them, found by name
// without regard to case.
class CircuitProbeParts : public ProbeTextCircuit {
 public:
  explicit CircuitProbeParts(const CircuitDocument& circuit) : circuit_(circuit) {}
  std::optional<ProbeHit> FindPart(std::string_view name) override;

 private:
  const CircuitDocument& circuit_;
};

// The probe's picture of a part: its name, kind, pins with their nodes and
// places, and the power figures its kind has. Macro and subcircuit parts
// list no inner nodes or devices.
ProbeHit ProbeHitOfPart(const CircuitObject& part);

// Clicks in the view's panes go to the probe (none: the clicks edit again).
void InstallCircuitProbe(CCirDraw& view, ProbeMode* probe);
