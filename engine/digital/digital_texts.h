#pragma once
// The definitions that digital parts carry as text (stimuli, file stimuli,
// LOGICEXP, PINDLY, CONSTRAINT, PLA programs), read by the digital set-up,
// and the run-time bookkeeping of the text-defined devices.

struct DigitalPartSpec;

// Reads the part's text for the device the set-up has just made of it.
int ReadPartText(const DigitalPartSpec& spec, int device);
// A PLA part: its program, then one device per output.
int AddPlaDevices(const DigitalPartSpec& spec);
// The times of the text-defined devices in ticks (after the time base is set).
void ConvertDigitalTextTimes();
// Run start: the change entries and check states of PINDLY and CONSTRAINT.
void ResetTextDeviceChecks();
// Every time point of the loop: the latest changes become the previous ones.
void CommitTextDeviceChanges();
// Frees what the texts built (engine reset and the next set-up).
void FreeDigitalTexts();
