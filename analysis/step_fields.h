#pragma once
// The instance fields that a component step slot can name ("value.w",
// "dc.value", "pulse.v2", ...): the sizes of a MOSFET, the values of a
// lossless or lossy transmission line and the DC, AC and waveform values of
// a SPICE source, with the targets that write them into the part's device
// record.

#include <string>
#include <string_view>
#include <vector>

#include "analysis/step_cases.h"

struct DeviceRecord;

enum class FieldLookup {
  kNoTable,  // the part's kind has no field table: the parameter is its value
  kFound,    // the target is set
  kUnknown,  // the kind has a table without that name
};

// Looks the parameter up in the table of the record's kind (without regard
// to case) and makes the target. A line field asks for a rebuild of every
// case.
FieldLookup FindInstanceField(DeviceRecord& record, std::string_view param, SteppedSlot& stepped);

// The field names the record's kind offers, in table order: a source's only
// those that fit its waveform (the DC value alone with dcOnly), a current
// source's with "v" after the dot read as "i".
std::vector<std::string> InstanceFieldNames(const DeviceRecord& record, bool dcOnly);
