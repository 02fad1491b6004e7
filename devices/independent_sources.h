#pragma once
// The independent sources: sine sources (model SIN), pulse sources (model
// PUL), the SPICE-style sources (V, I and battery kinds in one list) with
// their DC, PULSE, SIN, EXP, PWL and SFFM waveforms, and user sources that
// follow a table of points. A value pass computes every source's present
// value before the Newton iterations; the load stamps it times the source
// scale factor.

#include <array>
#include <span>

#include "devices/device_conventions.h"
#include "engine/source_devices.h"

class RunHost;

// The corners of a SPICE PULSE as absolute times.
struct PulseSpec {
  double V1 = 0, V2 = 0, Delay = 0, EndRise = 0, EndWidth = 0, EndFall = 0, Period = 0;
  static PulseSpec FromSource(const SpiceSourceRecord& source);
};
// Writes the corners back as TD, TR, PW and TF.
void SetPulse(SpiceSourceRecord& source, const PulseSpec& spec);

// P1 <= P2 <= P3 <= P4 <= P5 of the corner times of a PUL model (P2 to P5
// within 1e-14 of their predecessor are made equal to it first). 0 or 11851.
int CheckPulseCorners(std::span<double, 5> corners);


// Every source's present value at the engine's time: sine, pulse, SPICE
// sources (the first failure among them is returned once all have been
// updated), user sources. 0 or 15055.
int UpdateSourceValues();
// The present value of one SPICE source. 0 or 15055.
int UpdateSourceRecordValue(SpiceSourceRecord& record);

// The PWL points of the record unrolled up to the first point beyond
// stopTime. With the preview limits on it also stops after 2000 points or
// after a FOREVER body has run three times. 0.
int PreparePwlTable(SpiceSourceRecord& record, double stopTime, bool previewLimits);
// PreparePwlTable of every PWL source up to the transient end time TMAX.
int PreparePwlSources();
// Every source's breakpoints in the run's event list, as a run host
// schedules them: the PWL tables readied, the SPICE sources' waveforms, the
// pulse sources' corners (the host is asked about very many periods and
// polls Esc) and the user sources' points. 0 or the failed scheduling's
// status (15002, 15055 or 15056).
int ScheduleSourceBreakpoints(RunHost& host);
// The PWL value at the time; 10631 reported and 15055 for points out of order.
int PwlValue(const SpiceSourceRecord& record, double& value, double time);

// The table pair of a user source at the run's abscissa (time, frequency or
// the swept value); records the interval found.
std::array<double, 2> LookupUserSourceTable(UserSourceRecord& record);

int SetupIndependentSources();
int LoadIndependentSources();

// The bound the source frequencies put on the transient step, 1e30 when none.
double MaxStepFromSources();
