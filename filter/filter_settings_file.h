#pragma once
// The designers' settings files, "Active.flt" and "Passive.flt" in the root
// folder: every member of the design data the user sets, in keyed sections.

#include <string>
#include <string_view>

#include "filter/filter_design.h"

namespace filter {

std::string_view SettingsFileName(Variant variant);

// Reads the file into the design; keys that are missing or out of their
// lists keep what the design holds. Returns the open status (a missing file
// is no error for the designer, which keeps its defaults).
int ReadFilterSettings(FilterDesign& design, const std::string& path);

// Writes the whole file through a replacement; a failure is reported and
// the old file kept. Returns 0 or 15055.
int WriteFilterSettings(FilterDesign& design, const std::string& path);

}  // namespace filter
