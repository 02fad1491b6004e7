// Timing checks of flip-flops and latches against their models' timing
// values, written as "Digital Warning" blocks.

#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_warnings.h"
#include "engine/digital/event_list.h"
#include "engine/digital/flip_flops.h"

namespace {

DigitalCircuit& D = Digital;

// The required time of the check in ticks, 0 when the check is off.
int RequiredTicks(int device, int check) {
  const int mode = D.DeviceTimingMode[device];
  // Worst case checks against the maximum; modes above it take the minimum.
  const int column = mode >= 1 && mode <= 4 ? std::min(mode, 3) - 1 : 0;
  const std::vector<int32_t>& delays = D.DeviceDelays[device];
  const size_t index = static_cast<size_t>(check + column);
  return index < delays.size() ? delays[index] : 0;
}

// Whether the check fails: measured below required.
bool Violated(int device, int check, uint32_t now, uint32_t reference, double& required, double& measured) {
  if (D.AcceptedPointCount <= 0 || !D.Recording) return false;
  const int requiredTicks = RequiredTicks(device, check);
  if (requiredTicks == 0) return false;
  const int64_t measuredTicks = static_cast<int64_t>(now) - reference;
  if (measuredTicks >= requiredTicks) return false;
  required = TickToTime(static_cast<uint32_t>(requiredTicks));
  measured = static_cast<double>(measuredTicks) * TickSeconds();
  ++D.TimingCheckCount;
  BeginDigitalWarning();
  return true;
}

const char* EdgePinName(int kind) {
  static constexpr const char* kNames[] = {"J input", "K input", "Preb input", "Clrb input", "D input"};
  return kind >= 0 && kind < 5 ? kNames[kind] : "Pin name error";
}

const char* LatchPinName(int kind) {
  if (kind == 4) return "D input";
  if (kind == 5) return "S input";
  if (kind == 6) return "R input";
  return "Pin name error";
}

void DeviceLine(int device) { WriteWarningDevice(D.DevicePart[device]); }

}  // namespace

int CheckFlipFlopTiming(int device, int check, uint32_t now, uint32_t reference, int kind) {
  double required = 0, measured = 0;
  if (!Violated(device, check, now, reference, required, measured)) return 0;
  using namespace edge_timing;
  const double t = TickToTime(now);
  const char* pin = EdgePinName(kind);
  switch (check) {
    case kTwpcl:
      WriteDigitalWarningLine("%s width violation at t=%g\n", pin, t);
      DeviceLine(device);
      WriteDigitalWarningLine("Required %s width is %g\n", pin, required);
      WriteDigitalWarningLine("Measured %s width is %g\n", pin, measured);
      break;
    case kTwclkl:
    case kTwclkh: {
      const char* which = check == kTwclkl ? "low" : "high";
      WriteDigitalWarningLine("Minimum clock width %s violation at t=%g\n", which, t);
      DeviceLine(device);
      WriteDigitalWarningLine("Required minimum clock %s width is %g\n", which, required);
      WriteDigitalWarningLine("Measured minimum clock %s width is %g\n", which, measured);
      break;
    }
    case kTsudclk:
      WriteDigitalWarningLine("%s setup time violation at t=%g\n", pin, t);
      DeviceLine(device);
      WriteDigitalWarningLine("%s changed at %g\n", pin, TickToTime(reference));
      WriteDigitalWarningLine("Required %s setup time is %g\n", pin, required);
      WriteDigitalWarningLine("Measured %s setup time is %g\n", pin, measured);
      break;
    case kTsupcclkh:
      WriteDigitalWarningLine("%s setup violation at t=%g\n", pin, t);
      DeviceLine(device);
      WriteDigitalWarningLine("Required %s setup is %g\n", pin, required);
      WriteDigitalWarningLine("Measured %s setup is %g\n", pin, measured);
      break;
    default:
      WriteDigitalWarningLine("%s hold violation at t=%g\n", pin, t);
      DeviceLine(device);
      WriteDigitalWarningLine("Clock changed at %g\n", TickToTime(reference));
      WriteDigitalWarningLine("%s changed at %g\n", pin, t);
      WriteDigitalWarningLine("Required %s hold time is %g\n", pin, required);
      WriteDigitalWarningLine("Measured %s hold time is %g\n", pin, measured);
      break;
  }
  return 1;
}

int CheckLatchTiming(int device, int check, uint32_t now, uint32_t reference, int kind) {
  double required = 0, measured = 0;
  if (!Violated(device, check, now, reference, required, measured)) return 0;
  using namespace gated_timing;
  const double t = TickToTime(now);
  const char* pc = kind == 0 ? "preb" : "clrb";
  const char* Pc = kind == 0 ? "Preb" : "Clrb";
  switch (check) {
    case kTwpcl:
      WriteDigitalWarningLine("%s width violation at t=%g\n", Pc, t);
      DeviceLine(device);
      WriteDigitalWarningLine("Required %s width is %g\n", pc, required);
      WriteDigitalWarningLine("Measured %s width is %g\n", pc, measured);
      break;
    case kTwgh:
      WriteDigitalWarningLine("Gate width violation at t=%g\n", t);
      DeviceLine(device);
      WriteDigitalWarningLine("Required gate width is %g\n", required);
      WriteDigitalWarningLine("Measured gate width is %g\n", measured);
      break;
    case kTsudg:
      WriteDigitalWarningLine("Data setup time violation at t=%g\n", t);
      DeviceLine(device);
      WriteDigitalWarningLine("Required data setup time is %g\n", required);
      WriteDigitalWarningLine("Measured data setup time is %g\n", measured);
      break;
    case kTsupcgh:
      WriteDigitalWarningLine("%s setup violation at t=%g\n", Pc, t);
      DeviceLine(device);
      WriteDigitalWarningLine("Required %s setup is %g\n", pc, required);
      WriteDigitalWarningLine("Measured %s setup is %g\n", pc, measured);
      break;
    default:
      WriteDigitalWarningLine("Data hold violation at t=%g\n", t);
      DeviceLine(device);
      WriteDigitalWarningLine("Clock changed at %g\n", TickToTime(reference));
      WriteDigitalWarningLine("%s changed at %g\n", LatchPinName(kind), t);
      WriteDigitalWarningLine("Required data hold time is %g\n", required);
      WriteDigitalWarningLine("Measured data hold time is %g\n", measured);
      break;
  }
  return 1;
}
