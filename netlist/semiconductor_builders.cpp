/*
 * Turns the semiconductor parts of a circuit into device records for the engine. Each builder adds
 * a record to its family's list, finds the part's model, reads the value text, adds the nodes
 * behind the series resistances and registers the part. The diode, BJT and JFET builders are given
 * nodes and text and report through a status argument, while the GaAsFET and MOSFET builders take
 * both from the build's current part and return the status. A record joins its list before
 * anything can fail, so after an error a partly filled one is still there.
 */
#include "netlist/semiconductor_builders.h"

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/part_attributes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "devices/bjt.h"
#include "devices/diode.h"
#include "devices/gaasfet.h"
#include "devices/jfet.h"
#include "devices/mosfet_instance.h"
#include "expr/define_table.h"
#include "netlist/model.h"
#include "netlist/model_blocks.h"
#include "netlist/model_circuit.h"
#include "netlist/netlist_build.h"
#include "netlist/part_registration.h"
#include "netlist/spice_circuit.h"
#include "netlist/value_template.h"

namespace {

constexpr int kAreaMustBePositive = 10840;
// Block sizes that leave room for every family's derived slots.
constexpr int kModelBlockSlots = 256;

// MOSFET model types and the slots of their series resistances.
constexpr int kNmosType = 3;
constexpr int kPmosType = 16;
constexpr int kMosLevel8Nmos = 36;
constexpr int kMosLevel8Pmos = 37;
// Slot in the level 8 model block; a value of 1 there gives the MOSFET one more node.
constexpr int kMosNqsmod = 50;
struct MosResistanceSlots {
  int rg, rd, rs, rb, rsh;
};
// The same resistances sit at different slots in the two block layouts, so a table must be paired
// with the model type: the gate resistance is slot 45 here but slot 5 in the table below.
constexpr MosResistanceSlots kBasicMosSlots = {45, mos_model::kRd, mos_model::kRs, 46, mos_model::kRsh};
constexpr MosResistanceSlots kBsimMosSlots = {5, 3, 4, 6, 8};

Model* PartModel(CircuitObject& part, int& status) {
  Model* model = FindPartModel(part);
  // A missing model is passed on as already reported, and no message is sent from here.
  status = model ? status::kOk : status::kAlreadyReported;
  return model;
}

int AreaError(const CircuitObject& part) {
  ReportMessage("NE", &part, kAreaMustBePositive);
  return status::kAlreadyReported;
}

// Area, OFF and one or two initial values.
struct SemiconductorValues {
  // Defaults for a value text that leaves the items out: unit area, not OFF, initial values of 0.
  double area = 1.0;
  int off = 0;
  double ic1 = 0;
  double ic2 = 0;
};

int ParseSemiconductorValue(const CircuitObject& part, SemiconductorValues& v, bool twoInitialValues,
                            std::string_view text) {
  // With one initial value the second target is null, so a diode's IC fills ic1 alone. The unnamed
  // item takes the bare number: "2 OFF IC=0.6" gives area 2, sets off and puts 0.6 in ic1.
  ValueTemplateItem ic{"IC", {&v.ic1, twoInitialValues ? &v.ic2 : nullptr}};
  return ReadValueTemplate(&part, {{"", {&v.area}}, {"OFF", {}, &v.off}, ic}, text);
}

// Area, OFF and two initial values; an area of 0 is refused.
int ReadAreaValues(const CircuitObject& part, std::string_view text, SemiconductorValues& v) {
  if (const int s = ParseSemiconductorValue(part, v, true, text)) return s;
  return v.area == 0.0 ? AreaError(part) : status::kOk;
}

int CurrentPin(int pin) { return PartPinNode(*NetlistBuild().currentPart, pin); }

std::string ExpandedValue(CircuitObject& part, int& status) {
  const std::optional<std::string> text = ExpandPartAttribute(*NetlistBuild().circuit, &part, kAttrValue, status);
  // A part without the attribute yields empty text; a failure shows only in status, which the
  // caller must test before using the text.
  return text.value_or("");
}

}  // namespace

DiodeRecord* BuildDiode(int anode, int cathode, std::string_view value, CircuitObject& part, int& status) {
  status = status::kOk;
  // A diode with both ends on one node is left out: null with an OK status is not an error, and no
  // record has been added yet.
  if (anode == cathode) return nullptr;
  auto* record = Devices.DiodeList.AddNew<DiodeRecord>();
  record->Kind = 5;
  Model* model = PartModel(part, status);
  if (status) return record;
  record->ModelValues = ModelBlock(*model, kModelBlockSlots);
  SemiconductorValues v;
  if ((status = ParseSemiconductorValue(part, v, false, value))) return record;
  record->Cathode = cathode;
  record->Area = v.area;
  record->Off = v.off;
  record->Ic = v.ic1;
  if ((status = RegisterNetlistPart(record, 5, model, nullptr, part))) return record;
  // Must come before the division by the area below. The part is already registered at this point,
  // unlike in the other builders, where an area of 0 stops the build before registration.
  if (v.area == 0.0) {
    status = AreaError(part);
    return record;
  }
  // The series resistance shrinks as the area grows: 10 ohms in the model and an area of 2 pass 5
  // ohms on.
  record->InternalAnode = AddInternalNode(part, "_Pside", record->ModelValues[diode_model::kRs] / v.area, anode);
  record->Anode = anode;
  return record;
}

BjtRecord* BuildBjt(int base, int emitter, int collector, int substrate, std::string_view value, int kind,
                    CircuitObject& part, int& status) {
  auto* record = Devices.BjtList.AddNew<BjtRecord>();
  record->Kind = kind;
  Model* model = PartModel(part, status);
  if (status) return record;
  double* values = ModelBlock(*model, kModelBlockSlots);
  record->ModelValues = values;
  record->ModelType = model->modelType;
  // The resistances go in as the model gives them, without the area, which has not been read yet.
  record->BasePrime = AddInternalNode(part, "_base", values[bjt_model::kRb], base);
  record->EmitterPrime = AddInternalNode(part, "_emitter", values[bjt_model::kRe], emitter);
  record->CollectorPrime = AddInternalNode(part, "_collector", values[bjt_model::kRc], collector);
  record->Base = base;
  record->Emitter = emitter;
  record->Collector = collector;
  // Kinds 36 and 38 keep their substrate pin; for the others the substrate is node 0, ground,
  // whatever was passed in.
  record->Substrate = kind == 36 || kind == 38 ? substrate : 0;
  // Kinds 6 and 36 are N type and the rest P type, so kind 38 has a substrate pin and P polarity.
  record->Polarity = kind == 6 || kind == 36 ? kNType : kPType;
  SemiconductorValues v;
  if ((status = ReadAreaValues(part, value, v))) return record;
  record->Area = v.area;
  record->Off = v.off;
  // The order of the initial values depends on the family: the first is Vbe and the second Vce
  // here, but Vds and Vgs for the JFET and GaAsFET.
  record->IcVbe = v.ic1;
  record->IcVce = v.ic2;
  status = RegisterNetlistPart(record, kind, model, nullptr, part);
  return record;
}

JfetRecord* BuildJfet(int gate, int drain, int source, int kind, std::string_view value, CircuitObject& part,
                      int& status) {
  auto* record = Devices.JfetList.AddNew<JfetRecord>();
  record->Kind = kind;
  Model* model = PartModel(part, status);
  if (status) return record;
  double* values = ModelBlock(*model, kModelBlockSlots);
  record->ModelValues = values;
  SemiconductorValues v;
  // Read before the series nodes are added, so a refused value text leaves no extra nodes behind.
  if ((status = ReadAreaValues(part, value, v))) return record;
  record->Area = v.area;
  record->Off = v.off;
  record->IcVds = v.ic1;
  record->IcVgs = v.ic2;
  record->DrainPrime = AddSeriesNode(drain, values[jfet_model::kRd]);
  record->SourcePrime = AddSeriesNode(source, values[jfet_model::kRs]);
  record->Gate = gate;
  record->Drain = drain;
  record->Source = source;
  record->Polarity = kind == 25 ? kNType : kPType;
  status = RegisterNetlistPart(record, kind, model, nullptr, part);
  return record;
}

int BuildGaAsFet() {
  CircuitObject& part = *NetlistBuild().currentPart;
  // The pin order is drain, gate, source, the same as for the MOSFET, which has the body as its
  // fourth pin.
  const int drain = CurrentPin(0), gate = CurrentPin(1), source = CurrentPin(2);
  auto* record = Devices.GaAsFetList.AddNew<GaAsFetRecord>();
  record->Kind = 48;
  int status = status::kOk;
  Model* model = PartModel(part, status);
  if (status) return status;
  double* values = ModelBlock(*model, kModelBlockSlots);
  record->ModelValues = values;
  record->GatePrime = AddSeriesNode(gate, values[gaasfet_model::kRg]);
  record->DrainPrime = AddSeriesNode(drain, values[gaasfet_model::kRd]);
  record->SourcePrime = AddSeriesNode(source, values[gaasfet_model::kRs]);
  const std::string text = ExpandedValue(part, status);
  if (status) return status;
  SemiconductorValues v;
  if (const int s = ReadAreaValues(part, text, v)) return s;
  record->Area = v.area;
  record->Off = v.off;
  record->IcVds = v.ic1;
  record->IcVgs = v.ic2;
  record->Gate = gate;
  record->Drain = drain;
  record->Source = source;
  return RegisterNetlistPart(record, 48, model, nullptr, part);
}

namespace {

int ParseMosfetValue(const CircuitObject& part, MosfetInstance& m, std::string_view text) {
  int lGiven = 0, wGiven = 0;
  // A negative count marks NRD and NRS as not given; BuildMosfet turns it into 1. A written 0
  // therefore stays 0, while a written negative number also becomes 1.
  m.NRD = m.NRS = -1.0;
  const int s = ReadValueTemplate(&part,
                                  {{"M", {&m.M}},
                                   {"L", {&m.L}, &lGiven},
                                   {"W", {&m.W}, &wGiven},
                                   {"AD", {&m.AD}},
                                   {"AS", {&m.AS}},
                                   {"PD", {&m.PD}},
                                   {"PS", {&m.PS}},
                                   {"NRD", {&m.NRD}},
                                   {"NRS", {&m.NRS}},
                                   {"NRB", {&m.NRB}},
                                   {"NRG", {&m.NRG}},
                                   {"OFF", {}, &m.Off},
                                   {"IC", {&m.IcVds, &m.IcVgs, &m.IcVbs}, &m.IcGiven}},
                                  text);
  // One flag from the text feeds two fields, and the sizes as written are copied to the Nominal
  // fields. This happens even when the parse failed, so the returned status must be checked.
  m.LGiven = m.NominalLGiven = lGiven;
  m.WGiven = m.NominalWGiven = wGiven;
  m.NominalL = m.L;
  m.NominalW = m.W;
  m.NominalAD = m.AD;
  m.NominalAS = m.AS;
  m.NominalPD = m.PD;
  m.NominalPS = m.PS;
  return s;
}

int MosfetLevel(int modelType, const double* values) {
  if (modelType == kNmosType || modelType == kPmosType) {
    // The fraction is cut off, so 2.7 runs as level 2, and 0.5 becomes 0 and then level 1, as does
    // a negative level.
    const int level = static_cast<int>(values[mos_model::kLevel]);
    // Levels 4, 5 and 8 read the parameters of their own rows, which this
    // row's block does not hold (a LEVEL the statement's text did not show,
    // as in 0.8E1): the device runs as level 1.
    if (level == 4 || level == 5 || level == 8) return 1;
    return level > 0 ? level : 1;
  }
  // For the other model types the type alone settles the level, and the block's level slot is not
  // read.
  if (modelType == 32 || modelType == 33) return 4;
  if (modelType == 34 || modelType == 35) return 5;
  return 8;
}

}  // namespace

int BuildMosfet(int kind) {
  CircuitObject& part = *NetlistBuild().currentPart;
  const int drain = CurrentPin(0), gate = CurrentPin(1), source = CurrentPin(2), body = CurrentPin(3);
  auto* m = Devices.MosfetList.AddNew<MosfetInstance>();
  m->Kind = kind;
  int status = status::kOk;
  Model* model = PartModel(part, status);
  if (status) return status;
  double* values = ModelBlock(*model, kModelBlockSlots);
  m->SharedModelValues = values;
  m->ModelStatement = model->statement;
  const std::string text = ExpandedValue(part, status);
  if (status) return status;
  if (const int s = ParseMosfetValue(part, *m, text)) return s;
  // These defaults must be in place before the series nodes are made, or the -1 marker would be
  // passed on as a number of squares.
  if (m->NRD < 0.0) m->NRD = 1.0;
  if (m->NRS < 0.0) m->NRS = 1.0;
  if (m->M <= 0.0) m->M = 1.0;
  m->Level = MosfetLevel(model->modelType, values);
  const bool basic = model->modelType == kNmosType || model->modelType == kPmosType;
  // Only model types 3 and 16 use the basic layout; the others read their resistances through the
  // second table.
  const MosResistanceSlots& r = basic ? kBasicMosSlots : kBsimMosSlots;
  const double rsh = values[r.rsh];
  m->GatePrime = AddSeriesNode3(gate, values[r.rg], rsh, m->NRG);
  m->DrainPrime = AddSeriesNode3(drain, values[r.rd], rsh, m->NRD);
  m->SourcePrime = AddSeriesNode3(source, values[r.rs], rsh, m->NRS);
  m->BulkPrime = AddSeriesNode3(body, values[r.rb], rsh, m->NRB);
  const bool level8 = model->modelType == kMosLevel8Nmos || model->modelType == kMosLevel8Pmos;
  // The type is tested first because slot 50 has this meaning only in a level 8 block. The node is
  // asked for from ground with a fixed resistance of 1, not one from the model.
  if (level8 && values[kMosNqsmod] == 1.0) m->NqsNode = AddSeriesNode(0, 1.0);
  m->Gate = gate;
  m->Drain = drain;
  m->Source = source;
  m->Bulk = body;
  // The MOSFET record is passed a second time as the instance, where the other families pass null.
  return RegisterNetlistPart(m, kind, model, m, part);
}
