#include "netlist/opamp_builder.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/part_attributes.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/physical_constants.h"
#include "core/status_codes.h"
#include "engine/linear_devices.h"
#include "netlist/model.h"
#include "netlist/model_blocks.h"
#include "netlist/model_circuit.h"
#include "netlist/netlist_build.h"
#include "netlist/opamp_macro_builder.h"
#include "engine/opamp_macro_values.h"
#include "netlist/part_registration.h"
#include "netlist/spice_circuit.h"

namespace {

// Slots of the OPA model.
constexpr int kLevel = 0, kA = 3, kRoutAc = 4, kRoutDc = 5, kGbw = 16, kPm = 17;
constexpr int kModelBlockSlots = 32;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

int Refuse(const CircuitObject& part, const char* text) {
  ReportMessage("NsF", &part, 'E', text);
  return status::kAlreadyReported;
}

int NewNode() { return ++NetlistBuild().nodeCount; }

// Level 2: poles at GBW/A and where the phase margin puts the second one.
int BuildTwoPoleStages(const CircuitObject& part, OpampRecord& opamp, const double* values, double rs) {
  const double a = values[kA];
  const double gbw = values[kGbw];
  const double pm = values[kPm];
  // A margin of 90 degrees or more leaves no second pole: tan() would give an
  // infinite or negative pole and the capacitor a value of no meaning.
  if (pm >= 90.0) return Refuse(part, "%EThe op-amp phase margin PM must be below 90 degrees.");
  const double p1 = gbw / a;
  const double p2 = gbw / std::tan(kPi - std::atan(gbw / p1) - pm * kRadiansPerDegree);
  opamp.StageNode1 = NewNode();
  opamp.StageNode2 = NewNode();
  opamp.CompensationCapacitor = NewCapacitorDevice(0, opamp.StageNode1, 1.0 / (kTwoPi * p1 * rs));
  opamp.PoleCapacitors[0] = const_cast<CapacitorRecord*>(opamp.CompensationCapacitor);
  opamp.PoleCapacitors[1] = NewCapacitorDevice(0, opamp.StageNode2, 1.0 / (kTwoPi * p2 * rs));
  // The model update of every run gives them the values of the present model.
  const int nodes[3] = {opamp.StageNode1, opamp.StageNode2, opamp.Output};
  for (int i = 0; i < 3; ++i) opamp.StageResistors[i] = NewResistorDevice(nodes[i], 0, rs, 0);
  opamp.StageGain = std::pow(a, 0.3333333333333333) / rs;
  return status::kOk;
}

// The macro model's elements with the values of the model at 27 degrees; a
// failed check of the model stops the netlist with the op-amp named.
int BuildLevelThree(CircuitObject& part, OpampRecord& opamp, const double* values) {
  if (!HasOpampMacroComputer()) return Refuse(part, "%EThe level 3 op-amp macro model cannot be computed in this build.");
  std::array<double, 25> macro{};
  if (const int s = OpampMacroValuesAt27(std::vector<double>(values, values + kModelBlockSlots), macro)) {
    ReportMessage("NE", &part, s, part.scopedName.empty() ? GetPartAttribute(&part, kAttrPart) : part.scopedName);
    return status::kAlreadyReported;
  }
  const OpampPins pins{PartPinNode(part, 0), PartPinNode(part, 1), PartPinNode(part, 2), PartPinNode(part, 3),
                       PartPinNode(part, 4)};
  return BuildOpampMacro(pins, opamp, macro);
}

}  // namespace

int BuildOpamp() {
  CircuitObject& part = *NetlistBuild().currentPart;
  Model* model = FindPartModel(part);
  if (!model) return status::kAlreadyReported;
  auto* opamp = Devices.OpampList.AddNew<OpampRecord>();
  opamp->Kind = 19;
  const double* values = ModelBlock(*model, kModelBlockSlots);
  opamp->ModelValues = values;
  opamp->InPlus = PartPinNode(part, 0);
  opamp->InMinus = PartPinNode(part, 1);
  opamp->Output = PartPinNode(part, 3);
  const double rs = values[kRoutAc] + values[kRoutDc];
  const int level = static_cast<int>(values[kLevel]);
  if (level == 1) {
    NewResistorDevice(opamp->Output, 0, rs, 0);
    opamp->StageGain = values[kA] / rs;
  } else if (level == 2) {
    if (const int s = BuildTwoPoleStages(part, *opamp, values, rs)) return s;
  } else if (level == 3) {
    if (const int s = BuildLevelThree(part, *opamp, values)) return s;
  } else {
    ReportMessage("NE", &part, kMustBeOneToThree, "LEVEL", values[kLevel]);
    return status::kAlreadyReported;
  }
  return RegisterNetlistPart(opamp, 19, model, nullptr, part);
}
