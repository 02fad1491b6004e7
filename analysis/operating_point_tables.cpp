#include "analysis/operating_point_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>
#include <vector>

#include "analysis/analysis_defaults.h"
#include "analysis/analysis_view.h"
#include "analysis/numeric_output.h"
#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "core/format_number.h"
#include "core/format_text.h"
#include "core/report_width.h"
#include "core/text_stream.h"
#include "devices/bjt.h"
#include "devices/diode.h"
#include "devices/jfet.h"
#include "devices/mosfet_instance.h"
#include "engine/device_lists.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "engine/source_devices.h"

namespace {

constexpr int kValueFlags = kFormatSecondSuffixSet | kFormatFixedDecimals | kFormatLeadingBlank;
constexpr int kStartWidth = 10;
constexpr std::string_view kNoModel = "N\\A";

// The device kinds whose ISource value is their branch current; the current
// sources show their own value.
constexpr std::array<int, 3> kBranchCurrentKinds = {1, 30, 129};
constexpr std::array<int, 2> kStoredCurrentKinds = {11, 21};

double V(int node) {
  return node > 0 && node < static_cast<int>(Engine.Solution.size()) ? Engine.Solution[static_cast<std::size_t>(node)]
                                                                     : 0.0;
}

double Branch(int row) { return V(row); }

double Reciprocal(double g) { return g != 0.0 ? 1.0 / g : 0.0; }

std::string Formatted(double value) {
  const NumberFormat& f = OperatingPointFormat();
  std::string text;
  FormatNumber(text, value, f.digits, f.style, kValueFlags);
  return text;
}

std::string NodeName(int node) {
  std::string name = FindTopLevelNodeName(node, 0, true);
  if (name.empty()) name = FindTopLevelNodeName(node, 0, false);
  return name.empty() ? FormatText("%d", node) : name;
}

std::string PartName(const DeviceRecord& record) {
  return record.Part ? std::string(GetPartAttribute(record.Part, kAttrPart)) : std::string();
}

std::string ModelOf(const DeviceRecord& record) {
  return record.Part ? std::string(GetPartAttribute(record.Part, kAttrModel)) : std::string();
}

template <class Record>
struct ValueRow {
  std::string_view label;  // seven characters
  std::function<double(const Record&)> value;
};

template <class Record>
struct Family {
  std::string_view title;
  const DeviceList* list;
  bool semiconductor = false;  // a blank line before "Power Terms:"
  bool modelRow = false;       // the kind has a model type
  std::vector<ValueRow<Record>> values, power, currents;
  std::function<int(const Record&)> condition;
};

class ReportWriter {
 public:
  ReportWriter(TextStream& out, char separator) : out_(out), separator_(separator) {}

  void Pass(int pass) {
    pass_ = pass;
    if (pass == 1) {
      width_ = std::max(width_, kStartWidth);
      columns_ = std::max((ReportWidth - 6) / (width_ + 4), 1);
    }
  }

  template <class Record>
  void Table(const Family<Record>& family) {
    std::vector<const Record*> devices;
    for (const Record& r : family.list->template As<Record>()) devices.push_back(&r);
    if (devices.empty()) return;
    if (Writing()) {
      out_.Printf("\n");
      out_.PrintfCentered("%s", family.title);
    }
    const std::size_t step = static_cast<std::size_t>(Writing() ? columns_ : 1);
    for (std::size_t from = 0; from < devices.size(); from += step) {
      const std::vector<const Record*> group(devices.begin() + static_cast<std::ptrdiff_t>(from),
                                             devices.begin() + static_cast<std::ptrdiff_t>(std::min(from + step, devices.size())));
      Group(family, group, HasLaterModel(family, devices, from));
    }
  }

 private:
  bool Writing() const { return pass_ == 1; }

  void Measure(const std::string& text) { width_ = std::max(width_, static_cast<int>(text.size())); }

  template <class Record>
  static bool HasLaterModel(const Family<Record>& family, const std::vector<const Record*>& devices, std::size_t from) {
    if (!family.modelRow) return false;
    return std::any_of(devices.begin() + static_cast<std::ptrdiff_t>(from), devices.end(),
                       [](const Record* r) { return !ModelOf(*r).empty(); });
  }

  template <class Record>
  void Rows(const std::vector<ValueRow<Record>>& rows, const std::vector<const Record*>& group) {
    for (const ValueRow<Record>& row : rows) {
      if (Writing()) out_.Printf("\n%s", row.label);
      for (const Record* r : group) {
        const std::string text = Formatted(row.value(*r));
        if (Writing()) out_.Printf("  %c%*s ", separator_, width_, text);
        else Measure(text);
      }
    }
  }

  template <class Record>
  void Group(const Family<Record>& family, const std::vector<const Record*>& group, bool modelRow) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      const std::string name = PartName(*group[i]);
      if (!Writing()) Measure(name);
      else if (i == 0) out_.Printf("%c%*.*s", ' ', width_ + 9, width_ + 9, name);
      else out_.Printf("%c%*.*s", separator_, width_ + 3, width_ + 3, name);
    }
    if (modelRow) {
      if (Writing()) out_.Printf("\nModel ");
      for (std::size_t i = 0; i < group.size(); ++i) {
        std::string model = ModelOf(*group[i]);
        if (model.empty()) model = kNoModel;
        if (Writing()) out_.Printf("%c%*.*s", i == 0 ? ' ' : separator_, width_ + 3, width_ + 3, model);
        else Measure(model);
      }
    }
    Rows(family.values, group);
    if (!family.power.empty()) {
      if (Writing()) out_.Printf(family.semiconductor ? "\n\nPower Terms:" : "\nPower Terms:");
      Rows(family.power, group);
      if (Writing()) out_.Printf("\n\nPin Currents:");
      Rows(family.currents, group);
    }
    if (family.condition) {
      if (Writing()) out_.Printf("\n\nCondition:\nState  ");
      for (const Record* r : group) {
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
    if (count_ % columns_ != 0) out_.Printf("%c", separator_);
    out_.Printf(format, args...);
    if (++count_ % columns_ == 0) out_.Printf("\n");
  }
  void End() {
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
  for (int i = 0; i < count; ++i) {
    if (i > 0) out.Printf("%c", separator);
    out.Printf(format, nameWidth, nameWidth, name, separator, valueWidth, valueWidth, value);
  }
  out.Printf("\n");
}

std::vector<const InductorRecord*> Inductors() {
  std::vector<const InductorRecord*> list;
  for (const InductorRecord& r : Devices.InductorList.As<InductorRecord>()) list.push_back(&r);
  return list;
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
    valueWidth = std::max(valueWidth, static_cast<int>(Formatted(Branch(l->BranchRow)).size()));
  }
  if (valueWidth <= 10) valueWidth = 11;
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
                 Formatted(Branch(l->BranchRow)));
    cells.End();
  }
}

Family<DiodeRecord> Diodes() {
  Family<DiodeRecord> f{"Diodes", &Devices.DiodeList, true, true, {}, {}, {}, {}};
  f.values = {{"ID     ", [](const DiodeRecord& d) { return d.Id; }},
              {"VD     ", [](const DiodeRecord& d) { return V(d.Anode) - V(d.Cathode); }},
              {"REQ    ", [](const DiodeRecord& d) { return Reciprocal(d.Gd); }},
              {"CAP    ", [](const DiodeRecord& d) { return d.Capacitance; }}};
  f.power = {{"PD     ", [](const DiodeRecord& d) { return d.Power.Dissipated; }},
             {"PS     ", [](const DiodeRecord& d) { return d.Power.Stored; }}};
  f.currents = {{"Id     ", [](const DiodeRecord& d) { return d.Id; }}};
  f.condition = [](const DiodeRecord& d) { return d.Region; };
  return f;
}

Family<BjtRecord> Bipolars() {
  using B = const BjtRecord&;
  Family<BjtRecord> f{"Bipolar Junction Transistors", &Devices.BjtList, true, true, {}, {}, {}, {}};
  f.values = {
      {"IB     ", [](B b) { return b.BaseCurrent; }},
      {"IC     ", [](B b) { return b.CollectorCurrent; }},
      {"VBE    ", [](B b) { return V(b.Base) - V(b.Emitter); }},
      {"VBC    ", [](B b) { return V(b.Base) - V(b.Collector); }},
      {"VCE    ", [](B b) { return V(b.Collector) - V(b.Emitter); }},
      {"BETADC ", [](B b) { return b.BaseCurrent != 0.0 ? b.CollectorCurrent / b.BaseCurrent : 0.0; }},
      {"GM     ", [](B b) { return b.Gm; }},
      {"RPI    ", [](B b) { return Reciprocal(b.Gpi); }},
      {"RX     ", [](B b) { return Reciprocal(b.Gx); }},
      {"RO     ", [](B b) { return Reciprocal(b.Go); }},
      {"CPI    ", [](B b) { return b.CapBe; }},
      {"CMU    ", [](B b) { return b.CapBc; }},
      {"CBX    ", [](B b) { return b.CapBx; }},
      {"CJS    ", [](B b) { return b.CapCs; }},
      {"BETAAC ", [](B b) { return b.Gpi != 0.0 ? b.Gm / b.Gpi : 0.0; }},
      {"FT     ", [](B b) { return b.Gm / (2 * std::numbers::pi * std::max(b.CapBe + b.CapBc + b.CapBx, 1e-20)); }},
  };
  f.power = {{"PD     ", [](B b) { return b.Power.Dissipated; }}, {"PS     ", [](B b) { return b.Power.Stored; }}};
  f.currents = {{"Ib     ", [](B b) { return b.BaseCurrent; }},
                {"Ic     ", [](B b) { return b.CollectorCurrent; }},
                {"Ie     ", [](B b) { return b.EmitterCurrent; }},
                {"Is     ", [](B b) { return b.SubstrateTerminalCurrent; }}};
  f.condition = [](B b) { return b.OperatingState; };
  return f;
}

Family<JfetRecord> Jfets() {
  using J = const JfetRecord&;
  Family<JfetRecord> f{"JFET Devices", &Devices.JfetList, true, true, {}, {}, {}, {}};
  f.values = {{"ID     ", [](J j) { return j.DrainCurrent; }},
              {"VGS    ", [](J j) { return V(j.Gate) - V(j.Source); }},
              {"VDS    ", [](J j) { return V(j.Drain) - V(j.Source); }},
              {"GM     ", [](J j) { return j.Stored.gm; }},
              {"GDS    ", [](J j) { return j.Stored.gds; }},
              {"CGS    ", [](J j) { return j.CapGs; }},
              {"CGD    ", [](J j) { return j.CapGd; }}};
  f.power = {{"PD     ", [](J j) { return j.Power.Dissipated; }}, {"PS     ", [](J j) { return j.Power.Stored; }}};
  f.currents = {{"Ig     ", [](J j) { return j.GateCurrent; }},
                {"Id     ", [](J j) { return j.DrainCurrent; }},
                {"Is     ", [](J j) { return j.SourceCurrent; }}};
  f.condition = [](J j) { return j.OperatingState; };
  return f;
}

Family<MosfetInstance> Mosfets() {
  using M = const MosfetInstance&;
  Family<MosfetInstance> f{"MOSFET Devices", &Devices.MosfetList, true, true, {}, {}, {}, {}};
  f.values = {{"ID     ", [](M m) { return m.DrainCurrent; }},
              {"VGS    ", [](M m) { return V(m.Gate) - V(m.Source); }},
              {"VDS    ", [](M m) { return V(m.Drain) - V(m.Source); }},
              {"VBS    ", [](M m) { return V(m.Bulk) - V(m.Source); }},
              {"VTH    ", [](M m) { return m.Von; }},
              {"VDSAT  ", [](M m) { return m.Vdsat; }},
              {"GM     ", [](M m) { return m.Gm; }},
              {"GDS    ", [](M m) { return m.Gds; }},
              {"GMB    ", [](M m) { return m.Gmbs; }},
              {"CBD    ", [](M m) { return m.CapBd; }},
              {"CBS    ", [](M m) { return m.CapBs; }},
              {"CGSOVL ", [](M m) { return m.OverlapGs; }},
              {"CGDOVL ", [](M m) { return m.OverlapGd; }},
              {"CGBOVL ", [](M m) { return m.OverlapGb; }},
              {"CGS    ", [](M m) { return m.CapGs - m.OverlapGs; }},
              {"CGD    ", [](M m) { return m.CapGd - m.OverlapGd; }},
              {"CGB    ", [](M m) { return m.CapGb - m.OverlapGb; }}};
  f.power = {{"PD     ", [](M m) { return m.Power.Dissipated; }}, {"PS     ", [](M m) { return m.Power.Stored; }}};
  f.currents = {{"Ig     ", [](M m) { return m.GateCurrent; }},
                {"Id     ", [](M m) { return m.DrainCurrent; }},
                {"Is     ", [](M m) { return m.SourceCurrent; }},
                {"Ib     ", [](M m) { return m.BulkCurrent; }}};
  f.condition = [](M m) { return m.OperatingState; };
  return f;
}

// The sine and pulse sources: generated power and the branch current.
template <class Record>
Family<Record> BranchSources(std::string_view title, const DeviceList& list) {
  Family<Record> f{title, &list, false, false, {}, {}, {}, {}};
  f.power = {{"PG     ", [](const Record& s) { return s.Power; }}};
  f.currents = {{"ISource", [](const Record& s) { return Branch(s.BranchRow); }}};
  return f;
}

Family<ResistorRecord> Resistors() {
  Family<ResistorRecord> f{"Resistor Devices", &Devices.ResistorList, false, false, {}, {}, {}, {}};
  f.power = {{"PD     ", [](const ResistorRecord& r) { return r.Power; }}};
  f.currents = {{"Ir     ", [](const ResistorRecord& r) {
                   return r.EffectiveValue != 0.0 ? (V(r.NodePlus) - V(r.NodeMinus)) / r.EffectiveValue : 0.0;
                 }}};
  return f;
}

Family<InductorRecord> InductorTable() {
  Family<InductorRecord> f{"Inductor Devices", &Devices.InductorList, false, false, {}, {}, {}, {}};
  f.power = {{"PS     ", [](const InductorRecord& l) { return l.Power; }}};
  f.currents = {{"Il     ", [](const InductorRecord& l) { return Branch(l.BranchRow); }}};
  return f;
}

// A SPICE source of an unlisted kind shows 0.
double SpiceSourceCurrent(const SpiceSourceRecord& s) {
  if (std::find(kBranchCurrentKinds.begin(), kBranchCurrentKinds.end(), s.Kind) != kBranchCurrentKinds.end())
    return Branch(s.BranchRow);
  if (std::find(kStoredCurrentKinds.begin(), kStoredCurrentKinds.end(), s.Kind) != kStoredCurrentKinds.end())
    return s.Value;
  return 0.0;
}

Family<SpiceSourceRecord> SpiceSources() {
  Family<SpiceSourceRecord> f{"SPICE Source Devices", &Devices.SpiceSourceList, false, false, {}, {}, {}, {}};
  f.power = {{"PG     ", [](const SpiceSourceRecord& s) { return s.Power; }}};
  f.currents = {{"ISource", SpiceSourceCurrent}};
  return f;
}

}  // namespace

NumberFormat& OperatingPointFormat() {
  static NumberFormat format;
  return format;
}

std::string ConditionName(int condition) {
  constexpr std::array<std::string_view, 7> kNames = {"SAT", "ON", "OFF", "HOT", "ZENER", "LIN", "WEAK"};
  return condition >= 1 && condition <= 7 ? std::string(kNames[static_cast<std::size_t>(condition - 1)]) : std::string();
}

void WriteOperatingPointTables(AnalysisView& view) {
  TextStream& out = NumericOutputStream();
  if (out.Mode() != TextStream::kWriting) return;
  const char separator = static_cast<char>(view.Document().window.numOutDelimiter);
  out.Printf("\n");
  out.PrintfCentered("%s", "DC Operating Point Values");
  WriteNodeVoltageTables(out, separator);
  const Family<DiodeRecord> diodes = Diodes();
  const Family<BjtRecord> bipolars = Bipolars();
  const Family<JfetRecord> jfets = Jfets();
  const Family<MosfetInstance> mosfets = Mosfets();
  const auto sines = BranchSources<SineSourceRecord>("Sine Source Devices", Devices.SineSourceList);
  const auto pulses = BranchSources<PulseSourceRecord>("Pulse Source Devices", Devices.PulseSourceList);
  const Family<ResistorRecord> resistors = Resistors();
  const Family<InductorRecord> inductors = InductorTable();
  const Family<SpiceSourceRecord> sources = SpiceSources();
  ReportWriter writer(out, separator);
  for (int pass = 0; pass < 2; ++pass) {
    writer.Pass(pass);
    writer.Table(diodes);
    writer.Table(bipolars);
    writer.Table(jfets);
    writer.Table(mosfets);
    writer.Table(resistors);
    writer.Table(inductors);
    writer.Table(sines);
    writer.Table(pulses);
    writer.Table(sources);
  }
}
