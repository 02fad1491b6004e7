/*
 * Flips a digital switch part and passes the new level to the event-driven simulation. The closed
 * bit in the part changes first; the part's device is then looked up in the digital tables and its
 * first output gets an event with the matching state.
 */
#include "analysis/digital_switch_flip.h"

#include "circuit/circuit_object.h"
#include "circuit/component_entry.h"
#include "circuit/part_kinds.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/event_list.h"
#include "engine/engine_state.h"

namespace {

constexpr int kStrongest = 63;
constexpr int kLevelZero = 0;
constexpr int kLevelOne = 3;

// The switch's device in the digital tables; 0 when it has none.
int SwitchDevice(const CircuitObject& part) {
  for (int device = 1; device <= Digital.DeviceCount; ++device)
    if (Digital.DeviceKindOf[device] == digital_kind::kDigitalSwitch && Digital.DevicePart[device] == &part)
      return device;
  return 0;
}

}  // namespace

bool ToggleDigitalSwitchDuringRun(CircuitObject& part) {
  if (!part.IsPart() || part.component == nullptr || part.component->kind != kKindDigitalSwitch) return false;
  part.styleWord ^= kPartSwitchClosed;
  const int device = SwitchDevice(part);
  // The flip stands and counts as handled even when no device or output can take the event.
  if (device == 0 || Digital.Outputs(device) < 1) return true;
  // Read after the flip, so this is the new position.
  const bool on = (part.styleWord & kPartSwitchClosed) != 0;
  const std::uint32_t tick = TimeToTick(Engine.CurrentTime + Engine.MaxTimeStep);
  Events.ScheduleEvent(tick, kStrongest, kStrongest, 1, Digital.OutputNode(device, 1), device,
                       MakeState(on ? kLevelOne : kLevelZero, kStrongest));
  return true;
}
