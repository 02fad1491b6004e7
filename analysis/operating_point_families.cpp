/*
 * Describes, for each kind of device, what the operating point tables show: a title, the device
 * list and rows that pair a label with a function reading one device record. Building the families
 * computes no values; the functions do that when they are called with a record. They take
 * currents, conductances and powers from the record, and node voltages and branch currents from
 * the solution vector through SolutionValue, so both have to stem from the same solved point.
 * Small builders such as PowerAndCurrents and ControlledSources cover the families that differ
 * just in record type and title, and OperatingPointFamilies puts the families in order.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "analysis/operating_point_family.h"
#include "devices/bjt.h"
#include "devices/diode.h"
#include "devices/gaasfet.h"
#include "devices/jfet.h"
#include "devices/mosfet_instance.h"
#include "engine/behavioural_devices.h"
#include "engine/coupling_devices.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "engine/poly_source_device.h"
#include "engine/source_devices.h"

namespace {

// Despite the short name this reads branch currents too: the solution vector holds them in rows of
// their own beside the node voltages.
double V(int node) { return SolutionValue(node); }
// Turns a conductance into the resistance shown, 0.001 into 1000. A conductance of 0 shows as 0
// instead of infinity.
double Reciprocal(double g) { return g != 0.0 ? 1.0 / g : 0.0; }

// Where the "ISource" value of a controlled or table-driven source comes
// from, by device kind: the output current kept in its record, its branch
// row, or the row after it (the current-controlled voltage sources, whose
// first row is the controlling branch copy).
constexpr std::array kStoredCurrentKinds = {11, 21, 26, 27, 31, 32, 35, 39, 40, 43, 44, 50, 51, 131, 132};
// The three lists share no kind. A new source kind has to be entered in one of them, or its
// ISource row shows 0; the array sizes follow from the entries.
constexpr std::array kBranchCurrentKinds = {1, 28, 30, 33, 37, 41, 45, 52, 53, 129, 133};
constexpr std::array kNextBranchCurrentKinds = {29, 34, 42, 46, 134};

template <std::size_t N>
bool Has(const std::array<int, N>& kinds, int kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// A kind outside the three lists shows 0.
double SourceCurrent(const DeviceRecord& device, double stored) {
  // The caller passes the stored current because the record types keep it in different fields.
  // Kind 11 returns it, kind 28 reads the row BranchRow, and kind 29 the row BranchRow + 1.
  if (Has(kStoredCurrentKinds, device.Kind)) return stored;
  if (Has(kBranchCurrentKinds, device.Kind)) return V(device.BranchRow);
  if (Has(kNextBranchCurrentKinds, device.Kind)) return V(device.BranchRow + 1);
  return 0.0;
}

// The families whose only rows are a power and one or two currents.
OperatingPointFamily PowerAndCurrents(std::string_view title, const DeviceList& list, OperatingPointRow power,
                                      std::vector<OperatingPointRow> currents) {
  // The values and the condition are left as the constructor sets them; a family that needs a
  // condition adds it to the result, as Switches does.
  OperatingPointFamily f(title, list);
  f.power = {std::move(power)};
  f.currents = std::move(currents);
  return f;
}

// The controlled and table-driven sources: generated power and ISource.
template <class Record, class Stored>
OperatingPointFamily ControlledSources(std::string_view title, const DeviceList& list, Stored stored) {
  // The reader is captured by value because the row's function is called after this builder has
  // returned. Record needs a Power field and has to be a DeviceRecord, from which SourceCurrent
  // takes the kind and branch row.
  return PowerAndCurrents(title, list, RowOf<Record>("PG     ", [](const Record& s) { return s.Power; }),
                          {RowOf<Record>("ISource", [stored](const Record& s) { return SourceCurrent(s, stored(s)); })});
}

OperatingPointFamily Diodes() {
  using D = const DiodeRecord&;
  // The blanks in the labels are part of the text: they pad the value labels to seven characters,
  // so the values after them line up. The diode current appears twice, as ID among the values and
  // as Id among the currents, from the same field.
  OperatingPointFamily f("Diodes", Devices.DiodeList, true);
  f.values = {RowOf<DiodeRecord>("ID     ", [](D d) { return d.Id; }),
              RowOf<DiodeRecord>("VD     ", [](D d) { return V(d.Anode) - V(d.Cathode); }),
              RowOf<DiodeRecord>("REQ    ", [](D d) { return Reciprocal(d.Gd); }),
              RowOf<DiodeRecord>("CAP    ", [](D d) { return d.Capacitance; })};
  f.power = {RowOf<DiodeRecord>("PD     ", [](D d) { return d.Power.Dissipated; }),
             RowOf<DiodeRecord>("PS     ", [](D d) { return d.Power.Stored; })};
  f.currents = {RowOf<DiodeRecord>("Id     ", [](D d) { return d.Id; })};
  f.condition = ConditionOf<DiodeRecord>([](D d) { return d.Region; });
  return f;
}

OperatingPointFamily Bipolars() {
  using B = const BjtRecord&;
  // The voltages are plain differences of node voltages with no correction for polarity, so a PNP
  // transistor in forward conduction shows a negative VBE. BETADC is the ratio of the currents, 1
  // mA over 10 uA giving 100, and BETAAC is Gm / Gpi; both show 0 when their divisor is 0. RPI, RX
  // and RO are reciprocals of the record's conductances.
  OperatingPointFamily f("Bipolar Junction Transistors", Devices.BjtList, true);
  f.values = {
      RowOf<BjtRecord>("IB     ", [](B b) { return b.BaseCurrent; }),
      RowOf<BjtRecord>("IC     ", [](B b) { return b.CollectorCurrent; }),
      RowOf<BjtRecord>("VBE    ", [](B b) { return V(b.Base) - V(b.Emitter); }),
      RowOf<BjtRecord>("VBC    ", [](B b) { return V(b.Base) - V(b.Collector); }),
      RowOf<BjtRecord>("VCE    ", [](B b) { return V(b.Collector) - V(b.Emitter); }),
      RowOf<BjtRecord>("BETADC ", [](B b) { return b.BaseCurrent != 0.0 ? b.CollectorCurrent / b.BaseCurrent : 0.0; }),
      RowOf<BjtRecord>("GM     ", [](B b) { return b.Gm; }),
      RowOf<BjtRecord>("RPI    ", [](B b) { return Reciprocal(b.Gpi); }),
      RowOf<BjtRecord>("RX     ", [](B b) { return Reciprocal(b.Gx); }),
      RowOf<BjtRecord>("RO     ", [](B b) { return Reciprocal(b.Go); }),
      RowOf<BjtRecord>("CPI    ", [](B b) { return b.CapBe; }),
      RowOf<BjtRecord>("CMU    ", [](B b) { return b.CapBc; }),
      RowOf<BjtRecord>("CBX    ", [](B b) { return b.CapBx; }),
      RowOf<BjtRecord>("CJS    ", [](B b) { return b.CapCs; }),
      RowOf<BjtRecord>("BETAAC ", [](B b) { return b.Gpi != 0.0 ? b.Gm / b.Gpi : 0.0; }),
      RowOf<BjtRecord>("FT     ", [](B b) {
        // The transit frequency is Gm over 2 pi times the base capacitances: 0.04 S and 10 pF in
        // total give about 637 MHz. CJS is not part of the sum. The floor of 1e-20 keeps a model
        // without capacitances from dividing by zero; its FT then comes out as a huge number.
        return b.Gm / (2 * std::numbers::pi * std::max(b.CapBe + b.CapBc + b.CapBx, 1e-20));
      }),
  };
  f.power = {RowOf<BjtRecord>("PD     ", [](B b) { return b.Power.Dissipated; }),
             RowOf<BjtRecord>("PS     ", [](B b) { return b.Power.Stored; })};
  f.currents = {RowOf<BjtRecord>("Ib     ", [](B b) { return b.BaseCurrent; }),
                RowOf<BjtRecord>("Ic     ", [](B b) { return b.CollectorCurrent; }),
                RowOf<BjtRecord>("Ie     ", [](B b) { return b.EmitterCurrent; }),
                RowOf<BjtRecord>("Is     ", [](B b) { return b.SubstrateTerminalCurrent; })};
  f.condition = ConditionOf<BjtRecord>([](B b) { return b.OperatingState; });
  return f;
}

OperatingPointFamily Jfets() {
  using J = const JfetRecord&;
  // VGS and VDS come from the solution and keep their sign, so a P-channel device in normal
  // operation shows a negative VDS. GM and GDS are the small-signal values kept in the record's
  // Stored part.
  OperatingPointFamily f("JFET Devices", Devices.JfetList, true);
  f.values = {RowOf<JfetRecord>("ID     ", [](J j) { return j.DrainCurrent; }),
              RowOf<JfetRecord>("VGS    ", [](J j) { return V(j.Gate) - V(j.Source); }),
              RowOf<JfetRecord>("VDS    ", [](J j) { return V(j.Drain) - V(j.Source); }),
              RowOf<JfetRecord>("GM     ", [](J j) { return j.Stored.gm; }),
              RowOf<JfetRecord>("GDS    ", [](J j) { return j.Stored.gds; }),
              RowOf<JfetRecord>("CGS    ", [](J j) { return j.CapGs; }),
              RowOf<JfetRecord>("CGD    ", [](J j) { return j.CapGd; })};
  f.power = {RowOf<JfetRecord>("PD     ", [](J j) { return j.Power.Dissipated; }),
             RowOf<JfetRecord>("PS     ", [](J j) { return j.Power.Stored; })};
  f.currents = {RowOf<JfetRecord>("Ig     ", [](J j) { return j.GateCurrent; }),
                RowOf<JfetRecord>("Id     ", [](J j) { return j.DrainCurrent; }),
                RowOf<JfetRecord>("Is     ", [](J j) { return j.SourceCurrent; })};
  f.condition = ConditionOf<JfetRecord>([](J j) { return j.OperatingState; });
  return f;
}

OperatingPointFamily Mosfets() {
  using M = const MosfetInstance&;
  OperatingPointFamily f("MOSFET Devices", Devices.MosfetList, true);
  // The record's gate capacitances include the overlap, so the table splits them: a CapGs of 5 fF
  // with 2 fF of overlap shows CGSOVL as 2 fF and CGS as 3 fF. The two rows add up to the record's
  // value, and a change to one needs the matching change to the other.
  f.values = {RowOf<MosfetInstance>("ID     ", [](M m) { return m.DrainCurrent; }),
              RowOf<MosfetInstance>("VGS    ", [](M m) { return V(m.Gate) - V(m.Source); }),
              RowOf<MosfetInstance>("VDS    ", [](M m) { return V(m.Drain) - V(m.Source); }),
              RowOf<MosfetInstance>("VBS    ", [](M m) { return V(m.Bulk) - V(m.Source); }),
              RowOf<MosfetInstance>("VTH    ", [](M m) { return m.Von; }),
              RowOf<MosfetInstance>("VDSAT  ", [](M m) { return m.Vdsat; }),
              RowOf<MosfetInstance>("GM     ", [](M m) { return m.Gm; }),
              RowOf<MosfetInstance>("GDS    ", [](M m) { return m.Gds; }),
              RowOf<MosfetInstance>("GMB    ", [](M m) { return m.Gmbs; }),
              RowOf<MosfetInstance>("CBD    ", [](M m) { return m.CapBd; }),
              RowOf<MosfetInstance>("CBS    ", [](M m) { return m.CapBs; }),
              RowOf<MosfetInstance>("CGSOVL ", [](M m) { return m.OverlapGs; }),
              RowOf<MosfetInstance>("CGDOVL ", [](M m) { return m.OverlapGd; }),
              RowOf<MosfetInstance>("CGBOVL ", [](M m) { return m.OverlapGb; }),
              RowOf<MosfetInstance>("CGS    ", [](M m) { return m.CapGs - m.OverlapGs; }),
              RowOf<MosfetInstance>("CGD    ", [](M m) { return m.CapGd - m.OverlapGd; }),
              RowOf<MosfetInstance>("CGB    ", [](M m) { return m.CapGb - m.OverlapGb; })};
  f.power = {RowOf<MosfetInstance>("PD     ", [](M m) { return m.Power.Dissipated; }),
             RowOf<MosfetInstance>("PS     ", [](M m) { return m.Power.Stored; })};
  f.currents = {RowOf<MosfetInstance>("Ig     ", [](M m) { return m.GateCurrent; }),
                RowOf<MosfetInstance>("Id     ", [](M m) { return m.DrainCurrent; }),
                RowOf<MosfetInstance>("Is     ", [](M m) { return m.SourceCurrent; }),
                RowOf<MosfetInstance>("Ib     ", [](M m) { return m.BulkCurrent; })};
  f.condition = ConditionOf<MosfetInstance>([](M m) { return m.OperatingState; });
  return f;
}

OperatingPointFamily GaAsFets() {
  using G = const GaAsFetRecord&;
  OperatingPointFamily f("GaAsFET Devices", Devices.GaAsFetList, true);
  // The same readings as for the JFETs, from a record of another type, with the drain-source
  // capacitance added.
  f.values = {RowOf<GaAsFetRecord>("ID     ", [](G g) { return g.DrainCurrent; }),
              RowOf<GaAsFetRecord>("VGS    ", [](G g) { return V(g.Gate) - V(g.Source); }),
              RowOf<GaAsFetRecord>("VDS    ", [](G g) { return V(g.Drain) - V(g.Source); }),
              RowOf<GaAsFetRecord>("GM     ", [](G g) { return g.Stored.gm; }),
              RowOf<GaAsFetRecord>("GDS    ", [](G g) { return g.Stored.gds; }),
              RowOf<GaAsFetRecord>("CGS    ", [](G g) { return g.CapGs; }),
              RowOf<GaAsFetRecord>("CGD    ", [](G g) { return g.CapGd; }),
              RowOf<GaAsFetRecord>("CDS    ", [](G g) { return g.CapDs; })};
  f.power = {RowOf<GaAsFetRecord>("PD     ", [](G g) { return g.Power.Dissipated; }),
             RowOf<GaAsFetRecord>("PS     ", [](G g) { return g.Power.Stored; })};
  f.currents = {RowOf<GaAsFetRecord>("Ig     ", [](G g) { return g.GateCurrent; }),
                RowOf<GaAsFetRecord>("Id     ", [](G g) { return g.DrainCurrent; }),
                RowOf<GaAsFetRecord>("Is     ", [](G g) { return g.SourceCurrent; })};
  f.condition = ConditionOf<GaAsFetRecord>([](G g) { return g.OperatingState; });
  return f;
}

OperatingPointFamily Resistors() {
  using R = const ResistorRecord&;
  return PowerAndCurrents("Resistor Devices", Devices.ResistorList, RowOf<ResistorRecord>("PD     ", [](R r) { return r.Power; }),
                          {RowOf<ResistorRecord>("Ir     ", [](R r) {
                            // The current is worked out here from the node voltages, 5 V across 1
                            // kOhm giving 5 mA, while the power comes from the record. A value of
                            // 0 would divide by zero and shows a current of 0.
                            return r.EffectiveValue != 0.0 ? (V(r.NodePlus) - V(r.NodeMinus)) / r.EffectiveValue : 0.0;
                          })});
}

// The lines keep no power of their own: what their two port sources
// generate, from the port voltages and branch currents.
double PortPower(int plus, int minus, int branchRow) { return -(V(plus) - V(minus)) * V(branchRow); }

OperatingPointFamily LosslessLines() {
  using T = const TlineRecord&;
  return PowerAndCurrents(
      "TransmissionLine Devices", Devices.TlineList, RowOf<TlineRecord>("PG     ", [](T t) {
        // Port 1 has its current in BranchRow and port 2 in the row after it. PortPower counts
        // generated power as positive: 5 V with a branch current of -2 mA gives +10 mW, and a
        // positive current at the same voltage gives -10 mW, power taken in.
        return PortPower(t.Port1Plus, t.Port1Minus, t.BranchRow) + PortPower(t.Port2Plus, t.Port2Minus, t.BranchRow + 1);
      }),
      {RowOf<TlineRecord>("Input ", [](T t) { return V(t.BranchRow); }),
       RowOf<TlineRecord>("Output", [](T t) { return V(t.BranchRow + 1); })});
}

OperatingPointFamily LossyLines() {
  using L = const LossyLineRecord&;
  return PowerAndCurrents(
      "Ltra Devices", Devices.LtraList, RowOf<LossyLineRecord>("PG     ", [](L l) {
        // Pins 0 and 1 are the plus and minus node of the input port, pins 2 and 3 those of the
        // output port; the two branch rows follow the same order as for the lossless lines.
        return PortPower(l.Pins[0], l.Pins[1], l.BranchRow) + PortPower(l.Pins[2], l.Pins[3], l.BranchRow + 1);
      }),
      {RowOf<LossyLineRecord>("Input ", [](L l) { return V(l.BranchRow); }),
       RowOf<LossyLineRecord>("Output", [](L l) { return V(l.BranchRow + 1); })});
}

OperatingPointFamily Inductors() {
  using I = const InductorRecord&;
  // An inductor's current is an unknown of the solution, so it is read from the branch row and not
  // derived from the voltage. Its power is labelled PS, as for the capacitors, since it is stored
  // and not dissipated.
  return PowerAndCurrents("Inductor Devices", Devices.InductorList, RowOf<InductorRecord>("PS     ", [](I l) { return l.Power; }),
                          {RowOf<InductorRecord>("Il     ", [](I l) { return V(l.BranchRow); })});
}

// A capacitor's current is the current entry of its four integration state
// slots (capacitors hold the first slots, in list order).
double CapacitorCurrent(const CapacitorRecord& c) {
  // Ordinals count from 1: the first capacitor reads slot 0 and the third slot 4 * 2 = 8. This
  // holds only while the capacitors come first in the state vector with four slots each. An
  // ordinal below 1 is treated as 1, which keeps the unsigned index from wrapping around.
  const std::size_t slot = 4 * static_cast<std::size_t>(std::max(c.Ordinal - 1, 0));
  // The state vector may be shorter than the slot asks for, or empty; the current then shows as 0.
  return slot < Engine.CurrentStates.size() ? Engine.CurrentStates[slot] : 0.0;
}

OperatingPointFamily Capacitors() {
  using C = const CapacitorRecord&;
  return PowerAndCurrents("Capacitor Devices", Devices.CapacitorList, RowOf<CapacitorRecord>("PS     ", [](C c) { return c.Power; }),
                          {RowOf<CapacitorRecord>("Ic     ", CapacitorCurrent)});
}

OperatingPointFamily Opamps() {
  // An op amp shows just its condition, taken from LimitState; the family gets no value, power or
  // current rows.
  OperatingPointFamily f("Opamp Devices", Devices.OpampList);
  f.condition = ConditionOf<OpampRecord>([](const OpampRecord& o) { return o.LimitState; });
  return f;
}

OperatingPointFamily SampleHolds() {
  using S = const SampleHoldRecord&;
  // Built like the ControlledSources families, but the current is read from the branch row
  // directly, without a look at the device's kind.
  return PowerAndCurrents("Sample and Hold Devices", Devices.SampleHoldList,
                          RowOf<SampleHoldRecord>("PG     ", [](S s) { return s.Power; }),
                          {RowOf<SampleHoldRecord>("ISource", [](S s) { return V(s.BranchRow); })});
}

template <class Record>
OperatingPointFamily Switches(std::string_view title, const DeviceList& list) {
  // Record needs the fields Power, Current and Region. The current comes from the record, not from
  // a branch row as for the BranchSources families, and the region becomes the condition.
  OperatingPointFamily f = PowerAndCurrents(title, list, RowOf<Record>("PD     ", [](const Record& s) { return s.Power; }),
                                            {RowOf<Record>("ISource", [](const Record& s) { return s.Current; })});
  f.condition = ConditionOf<Record>([](const Record& s) { return s.Region; });
  return f;
}

// The sine, pulse and user sources: generated power and the branch current.
template <class Record>
OperatingPointFamily BranchSources(std::string_view title, const DeviceList& list, std::string_view currentLabel) {
  // The label is a parameter because the user sources show theirs as "nISource" where the others
  // use "ISource".
  return PowerAndCurrents(title, list, RowOf<Record>("PG     ", [](const Record& s) { return s.Power; }),
                          {RowOf<Record>(currentLabel, [](const Record& s) { return V(s.BranchRow); })});
}

// One reader for three families: the Laplace, table and CTable3 records all convert to
// FourTerminalSourceRecord, so it can be passed in place of a lambda.
double FourTerminalOutput(const FourTerminalSourceRecord& s) { return s.PreviousOutput; }

}  // namespace

double SolutionValue(int row) {
  // Row 0 is ground and reads as 0 whatever the vector holds there. Rows beyond the vector read as
  // 0 too, so the tables can be built before a solution exists.
  return row > 0 && row < static_cast<int>(Engine.Solution.size()) ? Engine.Solution[static_cast<std::size_t>(row)] : 0.0;
}

std::vector<OperatingPointFamily> OperatingPointFamilies() {
  // The order here is the order of the returned list, built anew at each call. The
  // ControlledSources entries differ in the field that holds the stored current: OutputValue,
  // Value or, through FourTerminalOutput, PreviousOutput.
  return {
      Diodes(),
      Bipolars(),
      Jfets(),
      Mosfets(),
      GaAsFets(),
      Resistors(),
      LosslessLines(),
      LossyLines(),
      Inductors(),
      Capacitors(),
      Opamps(),
      SampleHolds(),
      Switches<RangeSwitchRecord>("Switch Devices", Devices.SwitchList),
      Switches<CurrentSwitchRecord>("W Devices", Devices.CurrentSwitchList),
      Switches<VoltageSwitchRecord>("S Devices", Devices.VoltageSwitchList),
      BranchSources<SineSourceRecord>("Sine Source Devices", Devices.SineSourceList, "ISource"),
      BranchSources<PulseSourceRecord>("Pulse Source Devices", Devices.PulseSourceList, "ISource"),
      BranchSources<UserSourceRecord>("User Source Devices", Devices.UserSourceList, "nISource"),
      ControlledSources<ControlledSourceRecord>("Dependent Source Devices", Devices.ControlledSourceList,
                                                [](const ControlledSourceRecord& s) { return s.OutputValue; }),
      ControlledSources<FunctionSourceRecord>("Function Source Devices", Devices.FunctionSourceList,
                                              [](const FunctionSourceRecord& s) { return s.Value; }),
      ControlledSources<LaplaceSourceRecord>("Laplace Source Devices", Devices.LaplaceSourceList, FourTerminalOutput),
      ControlledSources<PolySourceRecord>("SPICE Poly Devices", Devices.PolySourceList,
                                          [](const PolySourceRecord& s) { return s.OutputValue; }),
      ControlledSources<SpiceSourceRecord>("SPICE Source Devices", Devices.SpiceSourceList,
                                           [](const SpiceSourceRecord& s) { return s.Value; }),
      ControlledSources<TableSourceRecord>("Table Source Devices", Devices.TableSourceList, FourTerminalOutput),
      ControlledSources<LaplaceTableRecord>("CTable3 Source Devices", Devices.LaplaceTableList, FourTerminalOutput),
  };
}
