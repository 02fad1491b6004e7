/*
 * Turns a click in the circuit view, or a part name in a text circuit, into the ProbeHit or
 * ProbePin record that probe mode works with. InstallCircuitProbe hangs a closure on the view's
 * probeClick, which hands each click to the probe together with a CircuitProbeSchematic. The probe
 * can then ask that adapter for a pin under the point or for the object there, and both look at
 * the active pane at that moment. Parts found by either route go through ProbeHitOfPart, so
 * schematic and text circuits describe a part the same way.
 */
#include "schematic/cir_probe.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "circuit/attribute_kind.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/model_type.h"
#include "circuit/part_attributes.h"
#include "circuit/pin_geometry.h"
#include "core/text_compare.h"
#include "expr/expression_names.h"
#include "schematic/cir_draw.h"

namespace {

// The device classes of the expression name (PS, PD, PG: the power a part
// stores, dissipates, generates), 0 when the table lacks it.
std::uint32_t DeviceClassesOf(const char* name) {
  for (const ExpressionName& row : ExpressionNames) {
    if (row.name != nullptr && std::strcmp(row.name, name) == 0) return row.deviceMask;
  }
  return 0;
}

// Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3. Pin positions are compared as
// whole grid units, which is why the probe's fractional point is rounded first.
Point RoundedGrid(ProbePoint point) {
  return {static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))};
}

// A node is digital when a wire of a digital net carries it.
bool DigitalNode(const CircuitDocument& circuit, int node) {
  for (const CircuitObject& object : circuit.objects) {
    if (object.IsWire() && object.wireNode == node && (object.styleWord & kWireDigital) != 0) return true;
  }
  return false;
}

// A negative node means the object has no node number. The default hit then goes back with its
// kind untouched, so a caller can't mistake it for a hit on node -1.
ProbeHit NodeHit(ProbeHit::Kind kind, int node, bool digital) {
  ProbeHit hit;
  if (node < 0) return hit;
  hit.kind = kind;
  hit.node = node;
  hit.digital = digital ? 1 : 0;
  return hit;
}

}  // namespace

ProbeHit ProbeHitOfPart(const CircuitObject& part) {
  ProbeHit hit;
  hit.kind = ProbeHit::kPart;
  hit.partName = std::string(GetPartAttribute(&part, kAttrPart));
  const int kindNumber = part.DeviceKindNumber();
  const DeviceKind* kind = FindDeviceKind(kindNumber);
  const int pins = PartPinCount(part);
  // Shorts, grounds, jumpers and ties join nothing by their pins.
  hit.realDevice = kind != nullptr && kindNumber != 0 && pins > 0;
  // A part of unknown kind keeps its name and nothing more: pins, model type and power flags stay
  // at their defaults.
  if (kind == nullptr) return hit;
  hit.digitalClass = kind->digitalClass;
  hit.macroOrSubckt = IsMacroOrSubckt(part);
  if (kind->modelType >= 0) hit.modelType = std::string(ModelTypeRow(kind->modelType).name);
  hit.variableMask = static_cast<std::uint32_t>(kind->variableMask);
  hit.storesPower = (hit.variableMask & DeviceClassesOf("PS")) != 0;
  hit.dissipatesPower = (hit.variableMask & DeviceClassesOf("PD")) != 0;
  hit.generatesPower = (hit.variableMask & DeviceClassesOf("PG")) != 0;
  // Generated pin names depend on the pins asked before: in pin order.
  for (int pin = 0; pin < pins; ++pin) {
    // The node list can be shorter than the pin count. A pin without an entry gets -1, so that
    // pinNodes, pinNames, pins and pinsByName keep one entry per pin at equal indexes.
    const int node = pin < static_cast<int>(part.nodes.size()) ? part.nodes[static_cast<std::size_t>(pin)] : -1;
    hit.pinNodes.push_back({node, IsDigitalPin(part, pin) ? 1 : 0});
    hit.pinNames.push_back(part.component != nullptr ? GetPinName(*part.component, pin) : std::string());
    const ShapePoint at = GetPinPosition(&part, pin);
    hit.pins.push_back({static_cast<double>(at.x), static_cast<double>(at.y)});
    hit.pinsByName.push_back(IsHiddenPin(part, pin));
  }
  return hit;
}

std::optional<ProbePin> CircuitProbeSchematic::FindPinNodeAtPoint(ProbePoint point) {
  const Point grid = RoundedGrid(point);
  const int page = view_.GetPanePage(view_.GetActivePane());
  for (const CircuitObject& part : view_.Circuit().objects) {
    if (!part.IsPart() || part.page != page || part.scope != 1) continue;
    // Pins beyond the node list have no node to report, so the smaller count also keeps the index
    // below in range.
    const int pins = std::min(PartPinCount(part), static_cast<int>(part.nodes.size()));
    for (int pin = 0; pin < pins; ++pin) {
      const ShapePoint at = GetPinPosition(&part, pin);
      const int node = part.nodes[static_cast<std::size_t>(pin)];
      if (at.x == grid.x && at.y == grid.y && node >= 0) return ProbePin{node, IsDigitalPin(part, pin) ? 1 : 0};
    }
  }
  return std::nullopt;
}

ProbeHit CircuitProbeSchematic::HitTestObject(ProbePoint point) {
  const int pane = view_.GetActivePane();
  const Rect rect = view_.GetPaneRect(pane);
  // GridToClient answers relative to the pane, while the view's hit test takes a point of the
  // whole window, so the pane's corner is added back.
  const Point inPane = view_.GridToClient(RoundedGrid(point), pane);
  const CCirDraw::ObjectHit hit = view_.HitTestObject({rect.left + inPane.x, rect.top + inPane.y}, 0, false);
  const CircuitDocument& circuit = view_.Circuit();
  if (hit.text != nullptr) {
    if (!hit.text->IsNodeLabel()) return {};
    // A label carries a node number but its digital state is looked up through the wires of that
    // node; a wire hit below reads its own style bit.
    return NodeHit(ProbeHit::kNodeText, hit.text->node, DigitalNode(circuit, hit.text->node));
  }
  if (hit.object == nullptr) return {};
  if (hit.object->IsWire()) {
    return NodeHit(ProbeHit::kNamedWire, hit.object->wireNode, (hit.object->styleWord & kWireDigital) != 0);
  }
  return hit.object->IsPart() ? ProbeHitOfPart(*hit.object) : ProbeHit();
}

std::optional<ProbeHit> CircuitProbeParts::FindPart(std::string_view name) {
  for (const CircuitObject& part : circuit_.objects) {
    if (part.IsPart() && SameTextNoCase(GetPartAttribute(&part, kAttrPart), name)) return ProbeHitOfPart(part);
  }
  return std::nullopt;
}

void InstallCircuitProbe(CCirDraw& view, ProbeMode* probe) {
  if (probe == nullptr) {
    view.probeClick = nullptr;
    return;
  }
  // The closure shares ownership of the adapter, which therefore lives as long as the hook. The
  // probe and the view are held by plain pointer and reference and must outlive it; passing a null
  // probe removes the hook.
  auto schematic = std::make_shared<CircuitProbeSchematic>(view);
  view.probeClick = [probe, schematic](Point grid, int keys) {
    const int flags = ((keys & kMouseShift) != 0 ? kProbeShift : 0) | ((keys & kMouseControl) != 0 ? kProbeCtrl : 0);
    probe->ProbeClickToPlot(*schematic, {static_cast<double>(grid.x), static_cast<double>(grid.y)}, flags);
  };
}
