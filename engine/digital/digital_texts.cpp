/*
 * Sends each digital part to the reader for its kind, and forwards the run-time steps to the
 * modules that hold the text-defined devices. ReadPartText returns the chosen reader's status
 * unchanged; no state is kept here.
 */
#include "engine/digital/digital_texts.h"

#include <string>

#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_setup.h"
#include "engine/digital/constraint.h"
#include "engine/digital/file_stimulus.h"
#include "engine/digital/logic_expression.h"
#include "engine/digital/pin_delay.h"
#include "engine/digital/stimulus.h"

int ReadPartText(const DigitalPartSpec& spec, int device) {
  const int pins = static_cast<int>(spec.pins.size());
  switch (spec.kind) {
    case digital_kind::kStim:
      return ParseStimulusCommands(spec.part, device, spec.command, spec.format, pins, spec.timeStep);
    case digital_kind::kDigitalSwitch:
      // A switch is read as a stimulus with a fixed command, so it needs no parser of its own.
      return ParseStimulusCommands(spec.part, device, "0 1", "1", pins, 0);
    case digital_kind::kDigitalState:
      // A state also goes through the stimulus parser: command "1" arrives there as "0 1".
      return ParseStimulusCommands(spec.part, device, "0 " + spec.command, "1", pins, 0);
    case digital_kind::kLogicexp:
      return ParseLogicexp(spec.part, spec.text, device, spec.firstCount, spec.pinNames);
    case digital_kind::kPindly:
      return ParsePindly(spec.part, spec.text, device, spec.firstCount, spec.pinNames, spec.pinTypes);
    case digital_kind::kConstraint:
      return ParseConstraint(spec.part, spec.text, device, spec.pinNames);
    case digital_kind::kFstim: {
      // Works on a copy because the spec is const. Quotes are removed wherever they stand, not
      // just at the ends.
      std::string file = spec.file;
      std::erase(file, '"');
      return ReadStimulusFile(spec.part, device, file, spec.signalNames, spec.pins);
    }
    default:
      // Kinds without text handled here count as success, so the caller need not sort them out
      // first.
      return 0;
  }
}

void ConvertDigitalTextTimes() {
  ConvertPindlyTimes();
  ConvertConstraintTimes();
}
void ResetTextDeviceChecks() {
  ResetPindlyChecks();
  ResetConstraintChecks();
}
void CommitTextDeviceChanges() {
  CommitPindlyChanges();
  CommitConstraintChanges();
}

void FreeDigitalTexts() {
  FreeStimuli();
  FreePindlys();
  FreeConstraints();
}
