// Linear controlled sources and the op-amps of levels 1 and 2.

#include <cmath>

#include "engine/linear_devices.h"
#include "engine/matrix_reservation.h"
#include "engine/node_values.h"

namespace {

int SourceType(const ControlledSourceRecord& s) { return s.SourceKind - 26; }

int OpampLevel(const OpampRecord& o) {
  return o.ModelValues ? static_cast<int>(std::trunc(o.ModelValues[linear_model::kOpampLevel])) : 1;
}

ControlledSourceNodes NodesOf(const ControlledSourceRecord& s) {
  return {SourceType(s), s.BranchRow, s.ControlPlus, s.ControlMinus, s.OutputPlus, s.OutputMinus};
}

// The elements of an op-amp's stamp in reservation order, as (row, col,
// value): level 1 one stage from the inputs to the output; level 2 three, the
// first through g1 (the slew limit's), the others through the stage gain.
// A stage injects its gain times its input voltage into its node, which
// enters the node's row as minus the gain.
template <class Element>
void OpampElements(const OpampRecord& o, int level, double g1, Element&& element) {
  if (level == 1) TransconductanceElements(o.InPlus, o.InMinus, o.Output, 0, -o.StageGain, element);
  if (level != 2) return;
  TransconductanceElements(o.InPlus, o.InMinus, o.StageNode1, 0, -g1, element);
  TransconductanceElements(o.StageNode1, 0, o.StageNode2, 0, -o.StageGain, element);
  TransconductanceElements(o.StageNode2, 0, o.Output, 0, -o.StageGain, element);
}

// The first stage's current and conductance of a level-2 op-amp under the
// slew limit: (0, StageGain) within it.
void SlewLimit(const OpampRecord& o, double& current, double& g1) {
  current = 0;
  g1 = o.StageGain;
  if (Engine.OperatingPointPass || !o.CompensationCapacitor || !o.ModelValues) return;
  const double v = VoltageAcross(o.InPlus, o.InMinus) * o.StageGain;
  const double scale = o.CompensationCapacitor->NominalValue / std::pow(o.ModelValues[linear_model::kOpampA], 2.0 / 3.0);
  const double upper = scale * o.ModelValues[linear_model::kOpampSrp];
  const double lower = -scale * o.ModelValues[linear_model::kOpampSrn];
  if (v > upper) {
    current = upper;
    g1 = 1e-50;
  } else if (v < lower) {
    current = lower;
    g1 = 1e-50;
  }
}

bool ClampDiodeConducts(const double* current) { return current && *current > 1e-6; }

}  // namespace

int SetupControlledSources() {
  for (const ControlledSourceRecord& s : Devices.ControlledSourceList.As<ControlledSourceRecord>()) {
    if (const int status = ReserveControlledSourceElements(NodesOf(s))) return status;
  }
  return 0;
}

void LoadControlledSources() {
  for (ControlledSourceRecord& s : Devices.ControlledSourceList.As<ControlledSourceRecord>()) {
    StampControlledSource(NodesOf(s), s.Gain);
    if (s.SourceKind == 26) s.OutputValue = s.Gain * VoltageAcross(s.ControlPlus, s.ControlMinus);
    if (s.SourceKind == 27) s.OutputValue = s.Gain * Engine.Solution[s.BranchRow];
    const double current = s.SourceKind <= 27   ? s.OutputValue
                           : s.SourceKind == 28 ? Engine.Solution[s.BranchRow]
                                                : Engine.Solution[s.BranchRow + 1];
    const double v = VoltageAcross(s.OutputPlus, s.OutputMinus);
    s.Power = -current * v;
    Engine.GeneratedPower -= current * v;
  }
}

int SetupOpamps() {
  ElementReserver reserve;
  for (const OpampRecord& o : Devices.OpampList.As<OpampRecord>()) OpampElements(o, OpampLevel(o), 0, reserve);
  return reserve.status;
}

void LoadOpamps() {
  const bool power = Devices.OpampList.PowerRequest != 0;
  for (OpampRecord& o : Devices.OpampList.As<OpampRecord>()) {
    const int level = OpampLevel(o);
    double current = 0;
    double g1 = 0;
    if (level == 2) {
      SlewLimit(o, current, g1);
      Engine.RightHandSide[o.StageNode1] += current;
    }
    OpampElements(o, level, g1, StampElement);
    if (!power) continue;
    if (level == 3)
      o.LimitState = ClampDiodeConducts(o.ClampCurrent1) || ClampDiodeConducts(o.ClampCurrent2) ? 1 : 6;
    else if (level == 1 || level == 2)
      o.LimitState = 6;
  }
}
