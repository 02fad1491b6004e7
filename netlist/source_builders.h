#pragma once
// Independent SPICE-style sources (Battery, ISpice, Isource, VSpice, ANALOG
// STATE): the record and the grammar of their VALUE text, "DC v", "AC mag
// [phase]" and one transient form (PULSE, SIN, EXP, PWL, SFFM).

#include <string>
#include <string_view>
#include <vector>

class CircuitObject;
struct SpiceSourceRecord;

// Builds the source of kind 30 (voltage) or 11 (current) from plus to minus.
int BuildSpiceSource(int plusNode, int minusNode, int kind, std::string_view value, CircuitObject& part);

// Reads the value text into the record. With `report` off nothing is shown;
// errors still give 15055. A warning (STIMULUS, FILE in PWL) lets the parse
// go on and fails it at the end.
int ParseSourceValue(SpiceSourceRecord& record, std::string_view text, bool report, const CircuitObject* part);

// The fields of a source value as typed: the DC text, the AC magnitude and
// phase texts, the waveform (SourceWaveformKind), its parameter texts (up to
// seven) or, for PWL, the text of its table.
struct SourceValueTexts {
  std::string dc;
  std::string acMagnitude;
  std::string acPhase;
  int waveform = 0;
  std::vector<std::string> parameters;
  std::string pwl;
};

// Accepts exactly what ParseSourceValue accepts (keywords in any case);
// nothing is reported. 0, or 15055 with the texts empty.
int ParseSourceValueTexts(SourceValueTexts& texts, std::string_view text);
