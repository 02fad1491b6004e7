// Timing checks of flip-flops and latches against their models' timing
// values, written as "Digital Warning" blocks.

#include <string>

#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_warnings.h"
#include "engine/digital/event_list.h"
#include "engine/digital/flip_flops.h"

namespace {

DigitalCircuit& D = Digital;

// The required time of the check in ticks, 0 when the check is off.
int RequiredTicks(int device, int check) {
  // Modes 1, 2 and 3 pick columns 0, 1 and 2 behind the check's first index. Mode 4 is limited to
  // 3 and so shares column 2; a mode outside 1 to 4 uses column 0.
  const int mode = D.DeviceTimingMode[device];
  // Worst case checks against the maximum; modes above it take the minimum.
  const int column = mode >= 1 && mode <= 4 ? std::min(mode, 3) - 1 : 0;
  const std::vector<int32_t>& delays = D.DeviceDelays[device];
  // An index outside the device's table yields 0, which turns the check off instead of reading
  // past the end.
  const size_t index = static_cast<size_t>(check + column);
  return index < delays.size() ? delays[index] : 0;
}

// Whether the check fails: measured below required.
bool Violated(int device, int check, uint32_t now, uint32_t reference, double& required, double& measured) {
  // Nothing is checked before the first accepted point or while recording is off, so trial
  // evaluations write no warnings.
  if (D.AcceptedPointCount <= 0 || !D.Recording) return false;
  const int requiredTicks = RequiredTicks(device, check);
  if (requiredTicks == 0) return false;
  // Widened to signed 64 bits, so a reference later than now gives a negative time rather than a
  // huge unsigned one.
  const int64_t measuredTicks = static_cast<int64_t>(now) - reference;
  // Meeting the requirement exactly passes: with 10 ticks required, a reference at 95 fails at 104
  // (9 ticks) and passes at 105.
  if (measuredTicks >= requiredTicks) return false;
  required = TickToTime(static_cast<uint32_t>(requiredTicks));
  measured = static_cast<double>(measuredTicks) * TickSeconds();
  // A failed check has effects here: it is counted and its warning block is opened, so a caller
  // that gets true has to write the block's lines.
  ++D.TimingCheckCount;
  BeginDigitalWarning();
  return true;
}

// The kinds match the numbers the evaluators pass: 0 and 1 for J and K, 2 and 3 for preset and
// clear, 4 for D.
const char* EdgePinName(int kind) {
  static constexpr const char* kNames[] = {"J input", "K input", "Preb input", "Clrb input", "D input"};
  return kind >= 0 && kind < 5 ? kNames[kind] : "Pin name error";
}

// Codes 4, 5 and 6 are those EvaluateLatch chooses for its hold check.
const char* LatchPinName(int kind) {
  if (kind == 4) return "D input";
  if (kind == 5) return "S input";
  if (kind == 6) return "R input";
  return "Pin name error";
}

void DeviceLine(int device) { WriteWarningDevice(D.DevicePart[device]); }

// A violation's first lines: what was violated, at the time, and the device.
void Headline(int device, const std::string& what, double t) {
  WriteDigitalWarningLine("%s violation at t=%g\n", what.c_str(), t);
  DeviceLine(device);
}

// A violation's closing lines: the required and the measured value of the
// quantity.
void RequiredAndMeasured(const std::string& quantity, double required, double measured) {
  WriteDigitalWarningLine("Required %s is %g\n", quantity.c_str(), required);
  WriteDigitalWarningLine("Measured %s is %g\n", quantity.c_str(), measured);
}

}  // namespace

// Returns 1 after writing a warning and 0 when the check passes or is off. `reference` is the
// start of the measured interval and `now` its end; which of them is the clock edge depends on the
// check.
int CheckFlipFlopTiming(int device, int check, uint32_t now, uint32_t reference, int kind) {
  double required = 0, measured = 0;
  if (!Violated(device, check, now, reference, required, measured)) return 0;
  using namespace edge_timing;
  const double t = TickToTime(now);
  const std::string pin = EdgePinName(kind);
  switch (check) {
    case kTwpcl:
      Headline(device, pin + " width", t);
      RequiredAndMeasured(pin + " width", required, measured);
      break;
    // Both clock widths share the wording and ignore `kind`, so the callers pass 0 for it.
    case kTwclkl:
    case kTwclkh: {
      const std::string which = check == kTwclkl ? "low" : "high";
      Headline(device, "Minimum clock width " + which, t);
      RequiredAndMeasured("minimum clock " + which + " width", required, measured);
      break;
    }
    case kTsudclk:
      Headline(device, pin + " setup time", t);
      // In a setup check the reference is the input's last change and now is the clock edge.
      WriteDigitalWarningLine("%s changed at %g\n", pin.c_str(), TickToTime(reference));
      RequiredAndMeasured(pin + " setup time", required, measured);
      break;
    case kTsupcclkh:
      Headline(device, pin + " setup", t);
      RequiredAndMeasured(pin + " setup", required, measured);
      break;
    // Every other code is treated as a hold check. The roles are reversed from setup: the
    // reference is the clock edge and now is the moment the input changed.
    default:
      Headline(device, pin + " hold", t);
      WriteDigitalWarningLine("Clock changed at %g\n", TickToTime(reference));
      WriteDigitalWarningLine("%s changed at %g\n", pin.c_str(), t);
      RequiredAndMeasured(pin + " hold time", required, measured);
      break;
  }
  return 1;
}

// The latch counterpart, with its own check codes. GateClosingChecks uses the returned 1 to choose
// a path code, so the result matters beyond the warning.
int CheckLatchTiming(int device, int check, uint32_t now, uint32_t reference, int kind) {
  double required = 0, measured = 0;
  if (!Violated(device, check, now, reference, required, measured)) return 0;
  using namespace gated_timing;
  const double t = TickToTime(now);
  const std::string pc = kind == 0 ? "preb" : "clrb";
  const std::string Pc = kind == 0 ? "Preb" : "Clrb";
  switch (check) {
    case kTwpcl:
      Headline(device, Pc + " width", t);
      RequiredAndMeasured(pc + " width", required, measured);
      break;
    case kTwgh:
      Headline(device, "Gate width", t);
      RequiredAndMeasured("gate width", required, measured);
      break;
    case kTsudg:
      Headline(device, "Data setup time", t);
      RequiredAndMeasured("data setup time", required, measured);
      break;
    case kTsupcgh:
      Headline(device, Pc + " setup", t);
      RequiredAndMeasured(pc + " setup", required, measured);
      break;
    // Codes without a case count as data hold, measured from the gate's closing to the data
    // change; here alone `kind` selects a name through LatchPinName.
    default:
      Headline(device, "Data hold", t);
      WriteDigitalWarningLine("Clock changed at %g\n", TickToTime(reference));
      WriteDigitalWarningLine("%s changed at %g\n", LatchPinName(kind), t);
      RequiredAndMeasured("data hold time", required, measured);
      break;
  }
  return 1;
}
