#pragma once
// The fields of a SPICE source in the attribute dialog: DC value, AC
// magnitude and phase, the transient format with its parameters or PWL
// table, read from the part's VALUE text and written back into it.

#include <array>
#include <string>
#include <string_view>

inline constexpr int kSourceParamFields = 7;

// Index of the transient format, as in the format list after "None".
enum SourceFormat : int { kFormatNone = -1, kFormatPulse = 0, kFormatSin, kFormatExp, kFormatPwl, kFormatSffm };

struct SourceFields {
  std::string dc;
  std::string acMagnitude;
  std::string acPhase;
  int format = kFormatNone;
  std::array<std::string, kSourceParamFields> params;
  std::string pwl;
};

// The entries of the format list: "None", "PULSE", "SIN", "EXP", "PWL", "SFFM".
std::string_view SourceFormatEntry(int listIndex);
inline constexpr int kSourceFormatEntries = 6;

// The fields of a VALUE text; empty fields and "None" for a text the source
// grammar refuses.
SourceFields ReadSourceFields(std::string_view value);

// The VALUE text of the fields: "DC d", "AC m p" ("0" for a phase without a
// magnitude) and the format's keyword with its parameters up to the first
// empty one (the PWL table with its line breaks made blanks), joined by single
// blanks.
std::string WriteSourceValue(const SourceFields& fields);

// The label of parameter field i under a format: its parameter name, a
// leading '?' made 'V' for voltage and 'I' for current sources; empty when the
// format has no parameter there.
std::string SourceParamLabel(int format, int index, bool voltageSource);
