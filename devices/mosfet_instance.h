#pragma once
// The one record of the MOSFET list, shared by every model level, and the
// helpers the levels share: device preparation (multiplier and series
// conductances), the checked square root and the junction temperature rule.

#include <array>
#include <complex>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "devices/device_conventions.h"
#include "devices/mosfet_bsim_record.h"
#include "devices/mosfet_size_record.h"
#include "engine/matrix_reservation.h"
#include "expr/complex_value.h"

// Slots of the level 1-3 model block (types NMOS, PMOS of 58 parameters).
namespace mos_model {
inline constexpr int kLevel = 0, kVto = 1, kKp = 2, kL = 3, kW = 4, kGamma = 5, kPhi = 6, kLambda = 7, kRd = 8,
                     kRs = 9, kCbd = 10, kCbs = 11, kIs = 12, kPb = 13, kCgso = 14, kCgdo = 15, kCgbo = 16,
                     kRsh = 17, kCj = 18, kMj = 19, kCjsw = 20, kMjsw = 21, kJs = 22, kTox = 23, kNsub = 24,
                     kNss = 25, kNfs = 26, kTpg = 27, kXj = 28, kLd = 29, kWd = 30, kUo = 31, kUcrit = 32,
                     kUexp = 33, kUtra = 34, kVmax = 35, kNeff = 36, kXqc = 37, kKf = 38, kAf = 39, kFc = 40,
                     kDelta = 41, kTheta = 42, kEta = 43, kKappa = 44, kRg = 45, kRb = 46, kRds = 47, kJssw = 48,
                     kN = 49, kPbsw = 50, kTt = 51, kTMeasured = 54;
// Derived slots.
inline constexpr int kDeviceTemperature = 58, kThermalVoltage = 59, kChannelSign = 60, kBuiltInVoltage = 62,
                     kDepletionCoefficient = 63;
inline constexpr int kSlotCount = 64;
}  // namespace mos_model

// Per-device values of levels 1 to 3 prepared by the temperature update.
struct MosfetExtension {
  // Meyer half-capacitances gate-source, gate-drain, gate-bulk: present point
  // (0..2) and previous accepted point (3..5).
  double Meyer[6] = {};
  double DrainF2 = 0, DrainF3 = 0, DrainF4 = 0;
  double SourceF2 = 0, SourceF3 = 0, SourceF4 = 0;
  double DepletionThreshold = 0;  // FC x PB
  double BuiltInVoltage = 0;      // tVbi x polarity sign as the load reads it
  double Phi = 0;                 // surface potential at the device temperature
  double OxideCapacitance = 0;    // of the whole gate
  double Beta = 0;                // KP x Weff / Leff
  // Model values every load pass reads, copied from the device's model block
  // at the end of the temperature update: read here, beside the values above,
  // they spare a pass five cache lines of the block per device.
  double ChannelSign = 1;        // +1 NMOS, -1 PMOS
  double ThermalVoltage = 0;
  double Temperature = 0;        // of the device, Celsius
  double ShuntConductance = 0;   // of RDS
  double TransitTime = 0;        // TT
  double Pb = 0, Mj = 0, Mjsw = 0;
  double ModelLevel = 1;         // LEVEL, which picks the drain-current equations
  double Gamma = 0, Lambda = 0;  // GAMMA, LAMBDA (level 1)
};

struct MosfetLevelRecords {
  SizeRecord Size;
  BsimExtension Bsim;
};

struct MosfetInstance : DeviceRecord {
  // First the values every load pass reads or writes, together, so that a
  // pass over many devices touches few cache lines per device; the set-up
  // values and those of single levels and of the AC load follow.
  //
  // The device's own copy of its model block, which the updates rewrite:
  // per-device scalings never reach a model another device reads.
  std::vector<double> ModelValues;
  int ModelStatement = -1;  // for the model warnings
  int GatePrime = 0, DrainPrime = 0, SourcePrime = 0, BulkPrime = 0;
  int Off = 0;
  int ReversalCount = 0;
  int OperatingState = kCutOff;
  // Levels 1 to 3 reserved the device's elements at set-up, so their load
  // stamps it (the level is not read again from the model copy every pass).
  bool LoadedByLevels1To3 = false;
  double Mode = 1;
  double Vdsat = 0, Von = 0;
  double Vbs = 0, Vgs = 0, Vds = 0, Vbd = 0;
  double LastVgs = 0, LastVbs = 0, LastVds = 0;     // at the last accepted point
  double OlderVgs = 0, OlderVbs = 0, OlderVds = 0;  // at the point before
  double Cd = 0, Cbs = 0, Cbd = 0;
  double Gm = 0, Gds = 0, Gmbs = 0, Gbd = 0, Gbs = 0;
  double DrainConductance = 0, SourceConductance = 0, GateConductance = 0, BulkConductance = 0;
  double SourceVcrit = 0, DrainVcrit = 0;
  double SourceSatCurrent = 0, DrainSatCurrent = 0;
  double DrainBottomCap = 0, SourceBottomCap = 0;
  double DrainSidewallCap = 0, SourceSidewallCap = 0;
  double CapGb = 0, CapGd = 0, CapGs = 0;  // totals, overlap included
  double OverlapGs = 0, OverlapGd = 0, OverlapGb = 0;
  double CapBd = 0, CapBs = 0;
  double GateCurrent = 0, DrainCurrent = 0, SourceCurrent = 0, BulkCurrent = 0;
  DevicePower Power;
  MosfetExtension Extension;

  // The circuit's model block the copy is made from; the first value after
  // the per-pass ones (PrefetchPassValues stops here).
  const double* SharedModelValues = nullptr;
  int Gate = 0, Drain = 0, Source = 0, Bulk = 0;
  int NqsNode = 0;
  int Level = 1;
  double L = 0, W = 0;
  int LGiven = 0, WGiven = 0;
  double AD = 0, AS = 0, PD = 0, PS = 0;
  double NRD = 1, NRS = 1, NRG = 0, NRB = 0;
  double M = 1;
  double NominalW = 0, NominalL = 0;
  int NominalWGiven = 0, NominalLGiven = 0;
  double NominalAD = 0, NominalAS = 0, NominalPD = 0, NominalPS = 0;
  int IcGiven = 0;
  double IcVds = 0, IcVgs = 0, IcVbs = 0;
  double Threshold = 0;  // zero-bias threshold at the device temperature
  double EmissionVt = 0;
  double Leff = 0, Weff = 0;
  // Level 8: gate-edge sidewall capacitances, the bias-dependent overlap
  // capacitances and the total drain current of the last failed drain-current
  // test.
  double DrainGateEdgeCap = 0, SourceGateEdgeCap = 0;
  double Level8OverlapGb = 0, Level8OverlapGd = 0, Level8OverlapGs = 0;
  double FailedDrainCurrent = 0;
  // The records of level 8 and of levels 4 and 5 live apart, so that the
  // device records stay small and lie close together in memory.
  std::unique_ptr<MosfetLevelRecords> LevelRecords = std::make_unique<MosfetLevelRecords>();
  SizeRecord& Size = LevelRecords->Size;    // level 8 only
  BsimExtension& Bsim = LevelRecords->Bsim;  // levels 4 and 5
  // AC terminal currents of the last AC solution.
  ComplexValue AcGateCurrent, AcDrainCurrent, AcSourceCurrent, AcBulkCurrent;

  // The drain-current test line of level 8 shows the total drain current.
  void ReportValues(int recordKind, double* values) const override {
    if (recordKind == kDrainCurrentTestRecord) values[0] = FailedDrainCurrent;
  }
  static constexpr int kDrainCurrentTestRecord = 4;
};

// own when positive, else sheet / squares when squares is positive, else 0.
double SeriesConductance(double own, double sheet, double squares);

// sqrt(x) for x > 0; 0.001 otherwise, and for x < 0 one model warning of
// kind 3 per model statement with the temperature (Celsius).
double CheckedSquareRoot(int modelStatement, double x, double temperature);

// The working W, L (with their flags), AD, AS, PD, PS from the nominal copies.
void RestoreNominalGeometry(MosfetInstance& d);

// Multiplier and series conductances of every MOSFET (all levels), from the
// conductances held in each device's model copy at the given slots.
struct MosfetResistanceSlots {
  int rg, rds, rd, rs, rb, rsh;
};
void PrepareMosfetDevice(MosfetInstance& d, const MosfetResistanceSlots& slots);

// The junction potentials and capacitances of a model copy at temperature.
struct MosfetJunctionSlots {
  int pb, pbsw, cbd, cbs, cj, cjsw, mj, mjsw;
};
struct MosfetJunctionCaps {
  double Cj = 0, Cjsw = 0, Cjswg = 0;
};
MosfetJunctionCaps AdjustMosfetJunctions(double* values, double tref, double tn, double t, double pbfact,
                                         double pbfact1, double fact1, const MosfetJunctionSlots& slots);

// The same, and the gate-edge sidewall triple (PBSWG, CJSWG, MJSWG) treated
// like the sidewall one, giving CJSWG(T).
MosfetJunctionCaps AdjustMosfetJunctionsWithGateEdge(double* values, double tref, double tn, double t,
                                                     double pbfact, double pbfact1, double fact1,
                                                     const MosfetJunctionSlots& slots, int pbswg, int cjswg,
                                                     int mjswg);

// Limits new voltages against the device's present ones: the gate voltage
// around von, the drain-source voltage, then the junction on the side the
// new vds makes the source with the thermal voltage vt. True when the
// junction limiting acted.
bool LimitMosfetVoltages(const MosfetInstance& d, double von, double vt, double& vbs, double& vgs, double& vds);

// The drain current (cd of the stored state plus the stored conductances
// times the voltage changes) and the bulk current predicted at new voltages.
struct MosfetPrediction {
  double cd = 0, cb = 0;
};
MosfetPrediction PredictMosfetCurrents(const MosfetInstance& d, double vbs, double vgs, double vds);

// The AC stamps of the gate, bulk, drain and source series conductances and
// of the drain-source shunt conductance.
int StampMosfetSeriesAc(const MosfetInstance& d, double shunt);

// Keeps the AC currents into the gate, drain, source and bulk, in that order.
void StoreMosfetAcCurrents(MosfetInstance& d, const std::complex<double> (&currents)[4]);

// True when no device before this one in the MOSFET list uses the same
// model: every device holds a private copy of its model's values, so a check
// of the model reports through the first of its devices only.
bool FirstDeviceOfModel(const MosfetInstance& d);

// At an accepted time point: the voltage history moves one point back and
// the present Meyer capacitances become the previous ones; level 8 keeps its
// NQS charge variable's history, levels 4 and 5 their capacitances and the
// currents and conductances of the point.
void AcceptMosfetPoint();

// Asks the memory for the lines of the device's per-pass values (the head of
// its record) ahead of its load: a record is about a kilobyte, beyond what
// the processor fetches ahead of a walk on its own, so nothing else fetches
// them before the load stalls on them.
void PrefetchPassValues(const MosfetInstance& d);

// A MOSFET's nodes by role, for the tables of its matrix elements: the four
// terminals, the four inner nodes and level 8's NQS charge node.
enum MosfetNode : unsigned char { kG, kD, kS, kB, kGp, kDp, kSp, kBp, kQ };
struct MosfetElementPosition {
  MosfetNode row, col;
};
template <std::size_t N>
using MosfetElementTable = std::array<MosfetElementPosition, N>;

// The 32 matrix elements of a MOSFET of levels 1 to 5, in the order their
// loads stamp them; level 8 keeps the first 21 and orders the rest its own way.
constexpr int kMosfetElementCount = 32;
inline constexpr MosfetElementTable<kMosfetElementCount> kMosfetElements = {{
    {kDp, kSp}, {kSp, kDp}, {kDp, kDp}, {kSp, kSp}, {kD, kD},   {kGp, kGp}, {kGp, kG},  {kG, kGp},
    {kG, kG},   {kS, kS},   {kBp, kBp}, {kBp, kB},  {kB, kBp},  {kB, kB},   {kDp, kDp}, {kSp, kSp},
    {kD, kDp},  {kGp, kBp}, {kGp, kDp}, {kGp, kSp}, {kS, kSp},  {kBp, kDp}, {kBp, kSp}, {kDp, kSp},
    {kDp, kD},  {kBp, kGp}, {kDp, kGp}, {kSp, kGp}, {kSp, kS},  {kDp, kBp}, {kSp, kBp}, {kSp, kDp},
}};

// The elements of a table for one device, each with its value, as (row,
// column, value) in the table's order: the set-up reserves them
// (ElementReserver, no values) and the load stamps them (StampElement, one
// value per element), so that the two passes cannot fall out of step.
template <std::size_t N, class Element, class... Values>
void MosfetElements(const MosfetInstance& d, const MosfetElementTable<N>& table, Element&& element,
                    Values... values) {
  static_assert(sizeof...(Values) == N || sizeof...(Values) == 0, "one value for each element of the table");
  const std::array<double, N> value = {static_cast<double>(values)...};
  const int node[] = {d.Gate,       d.Drain,       d.Source,      d.Bulk,   d.GatePrime,
                      d.DrainPrime, d.SourcePrime, d.BulkPrime, d.NqsNode};
  for (std::size_t i = 0; i < N; ++i) element(node[table[i].row], node[table[i].col], value[i]);
}

// The elements of a MOSFET without series resistances, whose inner nodes are
// its terminals: the 32 elements of kMosfetElements fall on these 16 (row by
// row, gate, drain, source, bulk), so the load adds the values that share an
// element before it stamps, instead of adding to one element several times.
inline constexpr MosfetElementTable<16> kMosfetTerminalElements = {{
    {kG, kG}, {kG, kD}, {kG, kS}, {kG, kB}, {kD, kG}, {kD, kD}, {kD, kS}, {kD, kB},
    {kS, kG}, {kS, kD}, {kS, kS}, {kS, kB}, {kB, kG}, {kB, kD}, {kB, kS}, {kB, kB},
}};

// True when each inner node of the device is its terminal.
inline bool HasNoSeriesResistances(const MosfetInstance& d) {
  return d.GatePrime == d.Gate && d.DrainPrime == d.Drain && d.SourcePrime == d.Source && d.BulkPrime == d.Bulk;
}

// Reserves the device's elements: those of kMosfetTerminalElements without
// series resistances, else those of kMosfetElements. 0 or the failure.
int ReserveMosfetTerminalOrAllElements(const MosfetInstance& d);
// How many elements that reserved.
int MosfetTerminalOrAllElementCount(const MosfetInstance& d);

namespace mosfet_stamps {

// The element of kMosfetTerminalElements on which each element of
// kMosfetElements falls: an inner node is its terminal (the roles' order
// repeats every four).
inline constexpr std::array<int, kMosfetElementCount> kTerminalElementOf = [] {
  std::array<int, kMosfetElementCount> index{};
  for (std::size_t i = 0; i < index.size(); ++i)
    index[i] = 4 * (kMosfetElements[i].row % 4) + kMosfetElements[i].col % 4;
  return index;
}();

// The sums written out element by element, so that they stay in registers.
template <std::size_t... I>
[[gnu::always_inline]] inline std::array<double, kMosfetTerminalElements.size()> TerminalSums(
    const std::array<double, kMosfetElementCount>& values, std::index_sequence<I...>) {
  std::array<double, kMosfetTerminalElements.size()> sums{};
  ((sums[kTerminalElementOf[I]] += values[I]), ...);
  return sums;
}

// The values into the elements under the cursor, written out with the
// cursor in a register. Debug builds check each element's place, as
// StampAt does.
template <std::size_t N>
[[gnu::always_inline]] inline void StampTable(const MosfetInstance& d,
                                              [[maybe_unused]] const MosfetElementTable<N>& table,
                                              const std::array<double, N>& values) {
  [[maybe_unused]] const int node[] = {d.Gate,       d.Drain,       d.Source,      d.Bulk,   d.GatePrime,
                                       d.DrainPrime, d.SourcePrime, d.BulkPrime, d.NqsNode};
  MatrixElementRef* cursor = Engine.ElementCursor;
#pragma GCC unroll 32
  for (std::size_t i = 0; i < N; ++i) {
    assert(cursor->Row == node[table[i].row] && cursor->Col == node[table[i].col]);
    *(cursor++)->Value += values[i];
  }
  Engine.ElementCursor = cursor;
}

}  // namespace mosfet_stamps

// Stamps the 32 values, in the order of kMosfetElements, into the elements
// that ReserveMosfetTerminalOrAllElements reserved. Inlined into each load,
// so that the values stay in registers instead of going through an array.
[[gnu::always_inline]] inline void StampMosfetValues(const MosfetInstance& d,
                                                     const std::array<double, kMosfetElementCount>& values) {
  if (!HasNoSeriesResistances(d)) {
    mosfet_stamps::StampTable(d, kMosfetElements, values);
    return;
  }
  mosfet_stamps::StampTable(d, kMosfetTerminalElements,
                            mosfet_stamps::TerminalSums(values, std::make_index_sequence<kMosfetElementCount>()));
}

// Reserves a table's elements for the device. 0 or the reservation's failure.
template <std::size_t N>
int ReserveMosfetElements(const MosfetInstance& d, const MosfetElementTable<N>& table) {
  ElementReserver reserve;
  MosfetElements(d, table, reserve);
  return reserve.status;
}

// The load of the MOSFETs of one level: each device that picks(d) chooses is
// loaded with the first of its state slots (every MOSFET of the list has its
// own, in list order). The structure pass (SetupDone still 0) only moves the
// element cursor past the device's elementCount(d) elements: it runs in the
// mode of the coming analysis, and loading there would start the device
// states from the voltages of a point never solved.
template <class Picks, class Load, class ElementCount>
int LoadMosfetsOfLevel(Picks picks, Load load, ElementCount elementCount) {
  const int stride = 4 * StateQuantities(StateFamily::Mosfets);
  int state = FirstStateSlot(StateFamily::Mosfets);
  for (MosfetInstance& d : Devices.MosfetList.As<MosfetInstance>()) {
    if (picks(d)) {
      if (Engine.SetupDone)
        load(d, state);
      else
        SkipReservations(elementCount(d));
    }
    state += stride;
  }
  return 0;
}
