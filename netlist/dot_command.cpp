/*
 * Dot statements are matched here against one constant table, whose rows pair a name with a help
 * topic, flag bits and a handler. Dispatch takes the first token the reader has already split off,
 * looks it up by exact name and runs the row's handler on the circuit. The help search walks the
 * same rows itself, because it works on a raw line in either case and must find where the name
 * ends. Both take the first row that fits.
 */
#include "netlist/dot_command.h"

#include <array>
#include <cctype>

#include "circuit/device_kind.h"
#include "core/char_classes.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "netlist/analysis_statements.h"
#include "netlist/dot_statements.h"
#include "netlist/max_step_schedule.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_reader.h"

namespace {

constexpr int kDeviceLineHelpBase = 6000;

// A statement name ends at white space, "(" or the line's end.
bool EndsStatementName(std::string_view word, std::size_t end) {
  // The length test comes first, so that a name filling the whole word never indexes past its end.
  return end == word.size() || HasCharClass(word[end], CC_END_OR_OPEN);
}

// Flags add up: 7 is valid everywhere, 3 leaves out definitions, 2 is for the reader only. A row
// with flag 1 alone, such as MACRO, is an unknown command to dispatch, while END passes with
// nothing done.
constexpr std::array<DotCommand, 36> kDotCommands{{
    {"MODEL", 7000, 7, ReadModelStatementLine},
    {"DC", 7001, 2, ReadDcStatement},
    {"OP", 7002, 2, ReadOpStatement},
    {"TF", 7023, 2, ReadTfStatement},
    {"NODESET", 7003, 7, ReadNodesetStatement},
    {"SENS", 7027, 2, ReadSensStatement},
    {"PROBE", 0, 2, nullptr},
    {"INC", 7016, 7, ReadIncludeStatement},
    {"INCLUDE", 7016, 7, ReadIncludeStatement},
    {"LIB", 7015, 3, ReadLibStatement},
    {"LIBRARY", 7015, 3, ReadLibStatement},
    {"AC", 7004, 2, ReadAcStatement},
    {"NOISE", 7005, 2, ReadNoiseStatement},
    {"DISTO", 0, 2, nullptr},
    {"TRAN", 7006, 2, ReadTranStatement},
    {"IC", 7007, 7, ReadNodesetStatement},
    {"FOUR", 0, 2, nullptr},
    {"PRINT", 7008, 2, ReadPrintPlotStatement},
    {"WIDTH", 0, 2, nullptr},
    {"PLOT", 7014, 2, ReadPrintPlotStatement},
    {"OPTIONS", 7009, 3, ReadStatementObject},
    {"SKIP_L_LOOP", 0, 1, nullptr},
    {"TEMP", 7013, 2, ReadTempStatement},
    {"END", 7010, 2, nullptr},
    {"SUBCKT", 7011, 3, nullptr},
    {"ENDS", 7012, 3, nullptr},
    {"MACRO", 7017, 1, nullptr},
    {"DEFINE", 7020, 1, nullptr},
    {"OPT", 7009, 3, ReadStatementObject},
    {"PARAMETERS", 7021, 1, nullptr},
    {"PARAM", 7018, 7, ReadStatementObject},
    {"FUNC", 7029, 7, ReadStatementObject},
    {"LOADOP", 7022, 3, ReadLoadopStatement},
    {"TR", 7028, 3, ReadTrStatement},
    {"TIE", 7024, 1, nullptr},
    {"HELP", 7025, 1, nullptr},
}};

}  // namespace

std::span<const DotCommand> DotCommandTable() { return kDotCommands; }

const DotCommand* FindDotCommand(std::string_view name, int flagBit) {
  for (const DotCommand& row : kDotCommands) {
    // The comparison respects case, so the name must arrive in upper case.
    if ((row.flags & flagBit) && row.name == name) return &row;
  }
  return nullptr;
}

int DispatchDotCommand(SpiceCircuit& circuit, std::string_view line) {
  // The line must be tokenized already, with a first token that isn't empty: substr(1) throws on
  // an empty one.
  const std::string& first = SpiceReader().tokens[0];
  const DotCommand* row = FindDotCommand(std::string_view(first).substr(1), kDotInSpiceText);
  if (!row) {
    ReportMessage("LtE", circuit.LastScopeIndex(), first, kUnknownCommand);
    PointJumpTargetAtLine();
    return status::kAlreadyReported;
  }
  if (!row->handler) return status::kOk;
  // Any scope other than 1 counts as a definition: at scope 3, .TRAN (flags 2) is skipped silently
  // and .PARAM (flags 7) runs.
  if (circuit.LastScopeIndex() != 1 && !(row->flags & kDotInDefinitions)) return status::kOk;
  const int code = row->handler(circuit, line);
  if (code == status::kAlreadyReported) PointJumpTargetAtLine();
  return code;
}

int StatementHelpTopic(std::string_view line, int flagBit) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return 0;
  line.remove_prefix(first);
  if (line.front() == '.') {
    const std::string_view word = line.substr(1);
    for (const DotCommand& row : kDotCommands) {
      const std::size_t end = row.name.size();
      if (!(row.flags & flagBit) || word.size() < end || !EqualsNoCase(word.substr(0, end), row.name)) continue;
      // For ".include x" the INC row fits the first three letters but "l" follows, so the search
      // goes on to INCLUDE.
      if (EndsStatementName(word, end)) return row.helpId;
    }
    return 0;
  }
  // The cast keeps toupper defined for characters with a negative value.
  const int letter = std::toupper(static_cast<unsigned char>(line.front()));
  if (letter < 'A' || letter > 'Z') return 0;
  for (int kind = 0; kind < kDeviceKindCount; ++kind)
    if (DeviceKinds[kind].letter == letter) return kDeviceLineHelpBase + kind;
  return 0;
}
