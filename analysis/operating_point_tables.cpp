/*
 * Prints the DC operating point report in one call of WriteOperatingPointTables: node voltages and
 * inductor currents first, then digital states, then the device families. Text goes to the stream
 * through CellLines for the simple name and value tables and through ReportWriter for the family
 * tables. The family tables are walked twice with the same code, first only to measure texts and
 * then to print them, so one column width fits every family. Values come from the solution and the
 * device records, and pass through Formatted, which reads the shared OperatingPointFormat. Scoped
 * names depend on the active circuit, which is set before the first table and put back after the
 * last.
 */
#include "analysis/operating_point_tables.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "analysis/analysis_defaults.h"
#include "analysis/analysis_view.h"
#include "analysis/internal_node_names.h"
#include "analysis/numeric_output.h"
#include "analysis/operating_point_family.h"
#include "circuit/attribute_kind.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "core/format_number.h"
#include "core/format_text.h"
#include "core/report_width.h"
#include "core/text_stream.h"
#include "engine/device_lists.h"
#include "expr/define_circuit.h"
#include "netlist/model_circuit.h"
#include "engine/digital/digital_circuit.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "engine/run_helpers.h"

namespace {

constexpr int kValueFlags = kFormatSecondSuffixSet | kFormatFixedDecimals | kFormatLeadingBlank;
constexpr int kStartWidth = 10;
// Prints as N\A with a single backslash. It fills the cell of a device without a model when the
// group still gets a model row.
constexpr std::string_view kNoModel = "N\\A";

// Takes a branch row as well as a node, which is how the inductor currents are read below.
double V(int node) { return SolutionValue(node); }

// Used both for measuring and for printing, so a value has the same length in both passes as long
// as the format is not changed between them.
std::string Formatted(double value) {
  const NumberFormat& f = OperatingPointFormat();
  std::string text;
  FormatNumberKeepingDigits(text, value, f.digits, f.style, kValueFlags);
  return text;
}

// The node's name in the circuit's top level (domain 0 analog, 1 digital);
// an analog node the netlist made without a name is named after the device
// it lies in, since its bare number may be the name of another node.
std::string NodeName(int node, int domain = 0) {
  // Two top-level lookups come first, then the internal name for analog nodes only. A node still
  // without a name is shown by its number, so the result is not empty: digital node 12 without a
  // name prints as "12".
  std::string name = FindTopLevelNodeName(node, domain, true);
  if (name.empty()) name = FindTopLevelNodeName(node, domain, false);
  if (name.empty() && domain == 0) name = InternalNodeName(node);
  return name.empty() ? FormatText("%d", node) : name;
}

std::string ModelOf(const DeviceRecord& record) {
  return record.Part ? std::string(GetPartAttribute(record.Part, kAttrModel)) : std::string();
}

// The part's name in its scope; the bare name attribute when no circuit is
// active to give the scope.
std::string PartName(const DeviceRecord& record) {
  std::string name = DevicePartName(record);
  if (name.empty() && record.Part) name = GetPartAttribute(record.Part, kAttrPart);
  return name;
}

// The range test must come first, since Kind is used as an index into DeviceKinds. A negative
// modelType means the kind takes no model.
bool KindHasModelType(const DeviceRecord& record) {
  return record.Kind >= 0 && record.Kind < kDeviceKindCount && DeviceKinds[record.Kind].modelType >= 0;
}

// The order of calls matters: Pass(0), Table for every family, then Pass(1) and Table for the same
// families again. A family left out of the first pass would not be counted in the width, and its
// names could be cut.
class ReportWriter {
 public:
  ReportWriter(TextStream& out, char separator) : out_(out), separator_(separator) {}

  void Pass(int pass) {
    pass_ = pass;
    if (pass == 1) {
      width_ = std::max(width_, kStartWidth);
      // Each column takes width_ + 4 characters. With a ReportWidth of 100 and a width_ of 12 this
      // gives 94 / 16 = 5 columns. The lower limit of 1 also keeps Table's loop moving, since a
      // step of 0 would never end.
      columns_ = std::max((ReportWidth - 6) / (width_ + 4), 1);
    }
  }

  void Table(const OperatingPointFamily& family) {
    std::vector<const DeviceRecord*> devices;
    for (const DeviceRecord& r : family.list->Records) devices.push_back(&r);
    // A family without devices leaves no trace, not even its title.
    if (devices.empty()) return;
    if (Writing()) {
      out_.Printf("\n");
      out_.PrintfCentered("%s", family.title);
    }
    // Measuring goes device by device, because the column count is not known until the widths are.
    const std::size_t step = static_cast<std::size_t>(Writing() ? columns_ : 1);
    // With five columns and the last named model at index 6, the end is 7: the groups starting at
    // 0 and 5 may show a model row, the one starting at 10 does not. Only the kind of a group's
    // first device is checked.
    const std::size_t modelsEnd = EndOfModels(devices);
    for (std::size_t from = 0; from < devices.size(); from += step) {
      const std::vector<const DeviceRecord*> group(devices.begin() + static_cast<std::ptrdiff_t>(from),
                                                   devices.begin() + static_cast<std::ptrdiff_t>(std::min(from + step, devices.size())));
      Group(family, group, from < modelsEnd && KindHasModelType(*devices[from]));
    }
  }

 private:
  bool Writing() const { return pass_ == 1; }

  // The width only grows and is shared by all families, so one long part name widens the columns
  // of every table.
  void Measure(const std::string& text) { width_ = std::max(width_, static_cast<int>(text.size())); }

  // A group gets the model row when its kind has a model type and a device
  // from the group's first to the end of the list names a model: a group
  // that starts before the end returned here, one past the last device that
  // names a model.
  static std::size_t EndOfModels(const std::vector<const DeviceRecord*>& devices) {
    for (std::size_t end = devices.size(); end > 0; --end)
      if (!ModelOf(*devices[end - 1]).empty()) return end;
    return 0;
  }

  // Value cells have a minimum width but no cut, so a number is never shortened. They line up
  // because the first pass measured the same texts.
  void Rows(const std::vector<OperatingPointRow>& rows, const std::vector<const DeviceRecord*>& group) {
    for (const OperatingPointRow& row : rows) {
      if (Writing()) out_.Printf("\n%s", row.label);
      for (const DeviceRecord* r : group) {
        const std::string text = Formatted(row.value(*r));
        if (Writing()) out_.Printf("  %c%*s ", separator_, width_, text);
        else Measure(text);
      }
    }
  }

  void Group(const OperatingPointFamily& family, const std::vector<const DeviceRecord*>& group, bool modelRow) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      const std::string name = PartName(*group[i]);
      // The first name field also spans the row labels. At width_ 10 it ends at 1 + 19 = 20
      // characters, like a seven-character label plus two blanks, separator and value. Each later
      // name takes 1 + 13 = 14, the size of a value cell.
      if (!Writing()) Measure(name);
      else if (i == 0) out_.Printf("%c%*.*s", ' ', width_ + 9, width_ + 9, name);
      else out_.Printf("%c%*.*s", separator_, width_ + 3, width_ + 3, name);
    }
    if (modelRow) {
      // "Model " is one character shorter than a row label; the blank and the field of width_ + 3
      // after it bring the first cell to the same right edge.
      if (Writing()) out_.Printf("\nModel ");
      for (std::size_t i = 0; i < group.size(); ++i) {
        std::string model = ModelOf(*group[i]);
        if (model.empty()) model = kNoModel;
        if (Writing()) out_.Printf("%c%*.*s", i == 0 ? ' ' : separator_, width_ + 3, width_ + 3, model);
        else Measure(model);
      }
    }
    Rows(family.values, group);
    // The pin currents hang on the power rows: a family with no power rows prints no currents
    // either.
    if (!family.power.empty()) {
      if (Writing()) out_.Printf(family.semiconductor ? "\n\nPower Terms:" : "\nPower Terms:");
      Rows(family.power, group);
      if (Writing()) out_.Printf("\n\nPin Currents:");
      Rows(family.currents, group);
    }
    if (family.condition) {
      // The op-amps, which have no rows above, start their condition at once.
      if (Writing()) out_.Printf(family.power.empty() ? "\nCondition:\nState  " : "\n\nCondition:\nState  ");
      for (const DeviceRecord* r : group) {
        // A code outside 1..7 gives an empty text, which still prints as a blank cell, so the
        // columns after it stay in place.
        const std::string text = ConditionName(family.condition(*r));
        if (Writing()) out_.Printf("  %c%*.*s ", separator_, width_, width_, text);
        else Measure(text);
      }
    }
    if (Writing()) out_.Printf("\n\n");
  }

  TextStream& out_;
  char separator_;
  int pass_ = 0;
  int width_ = kStartWidth;
  int columns_ = 1;
};

// A table of name and value cells, `columns` cells a line.
class CellLines {
 public:
  CellLines(TextStream& out, char separator, int columns) : out_(out), separator_(separator), columns_(columns) {}
  template <class... Args>
  void Cell(std::string_view format, const Args&... args) {
    // The separator stands only between cells of one line. With three columns, five cells give a
    // full line and a line of two, which End closes.
    if (count_ % columns_ != 0) out_.Printf("%c", separator_);
    out_.Printf(format, args...);
    if (++count_ % columns_ == 0) out_.Printf("\n");
  }
  void End() {
    // A full last line has already been ended by Cell, so only a partly filled one needs its own
    // line end. The second line end is the blank line after the table.
    if (count_ % columns_ != 0) out_.Printf("\n");
    out_.Printf("\n");
  }

 private:
  TextStream& out_;
  char separator_;
  int columns_;
  int count_ = 0;
};

// A header line of `count` name and value cells, the separator before every
// cell after the first.
void HeaderCells(TextStream& out, char separator, int count, std::string_view format, int nameWidth,
                 std::string_view name, int valueWidth, std::string_view value) {
  // The format must take width, precision and text for the name, then the separator, then the same
  // three for the value. Callers pass the smaller of item count and columns, so no heading stands
  // over an empty column.
  for (int i = 0; i < count; ++i) {
    if (i > 0) out.Printf("%c", separator);
    out.Printf(format, nameWidth, nameWidth, name, separator, valueWidth, valueWidth, value);
  }
  out.Printf("\n");
}

// The pointers lead into the device list itself, so they hold only while that list is unchanged.
std::vector<const InductorRecord*> Inductors() {
  std::vector<const InductorRecord*> list;
  for (const InductorRecord& r : Devices.InductorList.As<InductorRecord>()) list.push_back(&r);
  return list;
}

void WriteDigitalStateTable(TextStream& out, char separator) {
  const int nodes = Digital.CircuitNodeCount;
  if (nodes <= 0) return;
  int nameWidth = 8;
  // Nodes are numbered from 1 here, and NodeState is indexed by the same number, without a shift.
  for (int n = 1; n <= nodes; ++n) nameWidth = std::max(nameWidth, static_cast<int>(NodeName(n, 1).size()));
  const int columns = std::max(ReportWidth / (nameWidth + 8), 1);
  out.PrintfCentered("%s", "DC Operating Point Digital States\n");
  HeaderCells(out, separator, std::min(nodes, columns), "%-*.*s%c%*.*s", nameWidth, "Node", 5, "State");
  CellLines cells(out, separator, columns);
  for (int n = 1; n <= nodes; ++n) {
    const std::string state(1, DigitalStateChar(Digital.NodeState[static_cast<std::size_t>(n)]));
    cells.Cell("%-*.*s%c%-*.*s", nameWidth, nameWidth, NodeName(n, 1), separator, 5, 5, state);
  }
  cells.End();
}

void WriteNodeVoltageTables(TextStream& out, char separator) {
  const int nodes = Engine.NodeCount;
  const std::vector<const InductorRecord*> inductors = Inductors();
  int nameWidth = 8, valueWidth = 0;
  for (int n = 1; n <= nodes; ++n) {
    nameWidth = std::max(nameWidth, static_cast<int>(NodeName(n).size()));
    valueWidth = std::max(valueWidth, static_cast<int>(Formatted(V(n)).size()));
  }
  for (const InductorRecord* l : inductors) {
    nameWidth = std::max(nameWidth, static_cast<int>(PartName(*l).size()));
    valueWidth = std::max(valueWidth, static_cast<int>(Formatted(V(l->BranchRow)).size()));
  }
  // Makes 11 the smallest value width: a longest value of 9 characters gives 11, one of 12 stays
  // 12. Both tables below share the widths, so their columns line up.
  if (valueWidth <= 10) valueWidth = 11;
  // The 3 covers the separator inside a cell, the blank after the value and the separator before
  // the next cell. A ReportWidth of 80 with widths 8 and 11 gives 80 / 22 = 3 columns.
  const int columns = std::max(ReportWidth / (nameWidth + valueWidth + 3), 1);
  out.Printf("\n");
  if (nodes > 0) {
    out.PrintfCentered("%s", "DC Operating Point Voltages\n");
    HeaderCells(out, separator, std::min(nodes, columns), "%-*.*s%c%*.*s ", nameWidth, "Node", valueWidth, "Voltage");
    CellLines cells(out, separator, columns);
    for (int n = 1; n <= nodes; ++n) cells.Cell("%-*.*s%c%*s ", nameWidth, nameWidth, NodeName(n), separator, valueWidth, Formatted(V(n)));
    cells.End();
  }
  if (!inductors.empty()) {
    out.PrintfCentered("%s", "DC Operating Point Inductor Current\n");
    HeaderCells(out, separator, std::min(static_cast<int>(inductors.size()), columns), "%*.*s%c%*.*s ", nameWidth,
                "Inductor", valueWidth, "Current");
    CellLines cells(out, separator, columns);
    for (const InductorRecord* l : inductors)
      cells.Cell("%-*.*s%c%*.*s ", nameWidth, nameWidth, PartName(*l), separator, valueWidth, valueWidth,
                 Formatted(V(l->BranchRow)));
    cells.End();
  }
  WriteDigitalStateTable(out, separator);
}

}  // namespace

NumberFormat& OperatingPointFormat() {
  // One object for the whole program, returned by reference: a change made through it applies to
  // the next value formatted.
  static NumberFormat format;
  return format;
}

std::string ConditionName(int condition) {
  // Codes start at 1 and the array at 0, so code 1 reads entry 0, "SAT", and code 7 reads entry 6,
  // "WEAK".
  constexpr std::array<std::string_view, 7> kNames = {"SAT", "ON", "OFF", "HOT", "ZENER", "LIN", "WEAK"};
  return condition >= 1 && condition <= 7 ? std::string(kNames[static_cast<std::size_t>(condition - 1)]) : std::string();
}

void WriteOperatingPointTables(AnalysisView& view) {
  TextStream& out = NumericOutputStream();
  if (out.Mode() != TextStream::kWriting) return;
  const char separator = static_cast<char>(view.Document().window.numOutDelimiter);
  // The part names are scoped names in the run's circuit.
  DefineCircuit* previous =
      view.modelCircuit ? SetActiveDefineCircuit(view.modelCircuit) : ActiveDefineCircuit();
  out.Printf("\n");
  out.PrintfCentered("%s", "DC Operating Point Values");
  WriteNodeVoltageTables(out, separator);
  // Built once and used in both passes, so that what is measured is what gets printed.
  const std::vector<OperatingPointFamily> families = OperatingPointFamilies();
  ReportWriter writer(out, separator);
  for (int pass = 0; pass < 2; ++pass) {
    writer.Pass(pass);
    for (const OperatingPointFamily& family : families) writer.Table(family);
  }
  // Part names are looked up up to the last table, so the former circuit may come back only here.
  SetActiveDefineCircuit(previous);
}
