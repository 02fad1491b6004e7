/*
 * Splits a source's value text into separate fields and joins them again. ReadSourceFields leaves
 * the parsing to ParseSourceValueTexts; WriteSourceValue builds the text in the order DC, AC,
 * waveform keyword, parameters. The format number indexes kFormats, so its rows must keep the
 * order of the waveform kinds.
 */
#include "schematic/source_fields.h"

#include "engine/source_devices.h"
#include "netlist/source_builders.h"

namespace {

struct FormatRow {
  std::string_view keyword;
  std::array<std::string_view, kSourceParamFields> labels;
};

constexpr std::array<FormatRow, 5> kFormats = {{
    {"PULSE", {"?1", "?2", "TD", "TR", "TF", "PW", "PER"}},
    {"SIN", {"?O", "?A", "F0", "TD", "DF", "PH"}},
    {"EXP", {"?1", "?2", "TD1", "TC1", "TD2", "TC2"}},
    {"PWL", {}},
    {"SFFM", {"?O", "?A", "F0", "MI", "FM"}},
}};

bool ValidFormat(int format) { return format >= 0 && format < static_cast<int>(kFormats.size()); }

void Append(std::string& value, std::string_view piece) {
  if (!value.empty() && value.back() != ' ') value += ' ';
  value += piece;
}

}  // namespace

std::string_view SourceFormatEntry(int listIndex) {
  // Entry 0 is None, so list index 1 is format 0, PULSE; an index outside the list gives an empty
  // text.
  if (listIndex == 0) return "None";
  return ValidFormat(listIndex - 1) ? kFormats[static_cast<std::size_t>(listIndex - 1)].keyword : std::string_view();
}

SourceFields ReadSourceFields(std::string_view value) {
  SourceFields fields;
  SourceValueTexts texts;
  // Text that does not parse yields the default fields, with nothing taken over in part.
  if (ParseSourceValueTexts(texts, value) != 0) return fields;
  fields.dc = texts.dc;
  fields.acMagnitude = texts.acMagnitude;
  fields.acPhase = texts.acPhase;
  // The waveform kinds count from 1 in the order of the format list.
  fields.format = texts.waveform - kWavePulse;
  fields.pwl = texts.pwl;
  for (std::size_t i = 0; i < texts.parameters.size() && i < fields.params.size(); ++i)
    fields.params[i] = texts.parameters[i];
  return fields;
}

std::string WriteSourceValue(const SourceFields& fields) {
  std::string value;
  if (!fields.dc.empty()) value = "DC " + fields.dc;
  if (!fields.acMagnitude.empty() || !fields.acPhase.empty()) {
    // Magnitude and phase are written by position, so a phase alone needs a 0 before it: phase 45
    // gives "AC 0 45".
    Append(value, "AC " + (fields.acMagnitude.empty() ? std::string("0") : fields.acMagnitude));
    if (!fields.acPhase.empty()) Append(value, fields.acPhase);
  }
  if (!value.empty()) value += ' ';
  if (!ValidFormat(fields.format)) return value;
  Append(value, kFormats[static_cast<std::size_t>(fields.format)].keyword);
  if (fields.format == kFormatPwl) {
    std::string table = fields.pwl;
    // Line breaks become spaces, so the table joins the value as a single line.
    for (char& c : table)
      if (c == '\r' || c == '\n') c = ' ';
    if (!table.empty()) Append(value, table);
    return value;
  }
  for (const std::string& param : fields.params) {
    // Parameters are positional, so an empty one ends the list: a PULSE with TD blank keeps its
    // first two values and leaves out TR and those after it.
    if (param.empty()) break;
    Append(value, param);
  }
  return value;
}

std::string SourceParamLabel(int format, int index, bool voltageSource) {
  if (!ValidFormat(format) || index < 0 || index >= kSourceParamFields) return {};
  std::string label(kFormats[static_cast<std::size_t>(format)].labels[static_cast<std::size_t>(index)]);
  if (!label.empty() && label[0] == '?') label[0] = voltageSource ? 'V' : 'I';
  return label;
}
