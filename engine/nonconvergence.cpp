/*
 * Collects convergence failures in a fixed array during the Newton iteration and later formats
 * them as text. The number of valid entries lives in Engine.NonConvergenceRecordCount, which the
 * solver zeroes when an iteration starts, so old entries stay in the array but are ignored. A
 * record's kind selects a row of the format table, and that row decides which arguments are
 * passed. Device records keep only a pointer, so the device must still exist when the report is
 * written.
 */
#include "engine/nonconvergence.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/format_text.h"
#include "core/message_context.h"
#include "engine/engine_state.h"

namespace {

constexpr int kNodeRecordKind = 25;

// A report line: its format, whether the recorded value follows the name, and
// how many of the device's present values follow that.
struct ReportLine {
  int kind;
  std::string_view format;
  bool recordValue;
  int deviceValues;
};

// Each row's flags must match its placeholders, since they alone decide the arguments after the
// name. Kind 2 has three placeholders: the name, the recorded value and one device value. The node
// row, kind 25, is filled by NodeLine, which ignores both flags.
constexpr ReportLine kReportLines[] = {
    {1, "Mosfet %s failed pn check...vbs=%g vbd=%g vcrit_s=%g vcrit_d=%g \n", false, 4},
    {2, "Mosfet %s failed idhat=%3.6e id=%3.6e\n", true, 1},
    {3, "Mosfet %s failed ibhat=%3.6e ibs+ibd=%3.6e \n", true, 1},
    {4, "Mosfet %s failed drain current test cdhat=%3.6e Idtot=%3.6e\n", true, 1},
    {5, "Mosfet %s failed vds reversal check...vds=%g\n", false, 1},
    {6, "Diode %s failed pn junction test.\n", false, 0},
    {7, "Diode %s failed cdhat=%3.6e id=%3.6e\n", true, 1},
    {8, "JFET %s failed pn junction test.\n", false, 0},
    {9, "JFET %s failed gate current test ighat=%3.6e ig=%3.6e\n", true, 1},
    {10, "JFET %s failed drain current test idhat=%3.6e id=%3.6e\n", true, 1},
    {11, "GaAsFET %s failed pn junction test.\n", false, 0},
    {12, "GaAsFET %s failed gate current test ighat=%3.6e ig=%3.6e\n", true, 1},
    {13, "GaAsFET %s failed drain current test idhat=%3.6e id=%3.6e\n", true, 1},
    {14, "BJT %s failed pn junction test.\n", false, 0},
    {15, "BJT %s failed collector current test cchat=%3.6e ic=%3.6e\n", true, 1},
    {16, "BJT %s failed base current test ibhat=%3.6e ib=%3.6e\n", true, 1},
    {17, "BJT %s failed CS junction current test cshat=%3.6e ibs=%3.6e\n", true, 1},
    {18, "SWITCH %s\n", false, 0},
    {19, "Inductor %s\n", false, 0},
    {20, "Inductor %s M=%3.6e\n", true, 0},
    {21, "Inductor %s V=%3.6e\n", true, 0},
    {22, "Inductor %s Value=%3.6e\n", true, 0},
    {23, "Poly source %s failed iterative check, value=%3.6e\n", true, 0},
    {24, "Poly source %s failed input check.\n", false, 0},
    {25, "Failed On node %d %3.6e\n", false, 0},
    {26, "Resistor %s Value=%3.6e\n", true, 0},
    {27, "Capacitor %s Value=%3.6e\n", true, 0},
    {28, "Laplace Source %s\n", false, 0},
    {29, "Table %s\n", false, 0},
    {30, "Table3 %s\n", false, 0},
    {31, "Function Source %s\n", false, 0},
    {32, "Sample And Hold %s\n", false, 0},
};

const ReportLine* FindReportLine(int kind) {
  for (const ReportLine& line : kReportLines)
    if (line.kind == kind) return &line;
  return nullptr;
}

void Append(const NonConvergenceRecord& record) {
  // Once the array is full, further failures are dropped and the failure time stays that of the
  // last stored record.
  if (Engine.NonConvergenceRecordCount >= kMaxNonConvergenceRecords) return;
  NonConvergence.Records[Engine.NonConvergenceRecordCount++] = record;
  NonConvergence.LastFailureTime = Engine.CurrentTime;
}

std::string NodeLine(const ReportLine& line, int node) {
  // The value printed is what PreviousIterate holds when the report is written, not RecordValue.
  // The bounds check prints 0 for a node outside the vector.
  const bool inRange = node >= 0 && node < static_cast<int>(Engine.PreviousIterate.size());
  return FormatText(line.format, node, inRange ? Engine.PreviousIterate[node] : 0.0);
}

std::string DeviceLine(const ReportLine& line, const NonConvergenceRecord& record) {
  std::vector<FormatArg> args;
  const std::string name = record.Device ? DevicePartName(*record.Device) : std::string();
  args.emplace_back(name);
  if (line.recordValue) args.emplace_back(record.RecordValue);
  // Four slots cover the largest deviceValues in the table, the pn check of kind 1; a row asking
  // for more would need a larger array. They start at zero, so a record without a device still
  // fills its placeholders.
  std::array<double, 4> values{};
  if (record.Device) record.Device->ReportValues(record.RecordKind, values.data());
  for (int i = 0; i < line.deviceValues; ++i) args.emplace_back(values[i]);
  return FormatText(line.format, std::span<const FormatArg>(args));
}

}  // namespace

void RecordNonConvergence(const DeviceRecord* device, int kind, double value) {
  Append({device, 0, kind, value});
}

void RecordNodeNonConvergence(int node, double value) { Append({nullptr, node, kNodeRecordKind, value}); }

void ReportNonConvergence() {
  if (Engine.NonConvergenceRecordCount == 0) return;
  MessageTextSink* target = OpenBatchLog();
  // The message log is opened only when there is no batch log, and this flag also decides whether
  // the heading with the time is written.
  const bool toMessageLog = target == nullptr;
  if (toMessageLog) target = OpenMessageLog();
  if (!target) return;
  if (toMessageLog)
    target->Write(FormatText("At Time= %g the following devices failed to converge.\n",
                             NonConvergence.LastFailureTime));
  for (int i = 0; i < Engine.NonConvergenceRecordCount; ++i) {
    const NonConvergenceRecord& record = NonConvergence.Records[i];
    const ReportLine* line = FindReportLine(record.RecordKind);
    // A kind without a table row is skipped, so a new kind stays out of the report until
    // kReportLines has a row for it.
    if (!line) continue;
    target->Write(record.RecordKind == kNodeRecordKind ? NodeLine(*line, record.Node) : DeviceLine(*line, record));
  }
}
