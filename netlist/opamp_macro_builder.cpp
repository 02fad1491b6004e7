/*
 * Builds the macro model as ordinary devices in the run's device lists, joined by 15 new internal
 * nodes. BuildOpampMacro creates the sources first, because the polynomial sources take pointers
 * to those whose current they sense, then the passive parts, the diodes and the input pair.
 * Pointers to the elements are kept by role in one OpampMacroElements, which also owns the model
 * blocks and is handed to the op-amp record at the end.
 */
#include "netlist/opamp_macro_builder.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/status_codes.h"
#include "devices/bjt.h"
#include "devices/device_conventions.h"
#include "devices/diode.h"
#include "devices/jfet.h"
#include "engine/opamp_macro.h"
#include "netlist/model.h"
#include "netlist/netlist_build.h"
#include "netlist/part_registration.h"

namespace {

// Model types and device kinds are separate numberings: an NPN transistor has model type 2 but
// kind 6.
constexpr int kDiodeModelType = 1, kNpnModelType = 2, kPnpModelType = 15, kPjfModelType = 17;
constexpr int kNpnKind = 6, kPnpKind = 7, kPjfetKind = 24, kDiodeKind = 5;
constexpr int kVoltageSourceKind = 30, kCurrentSourceKind = 11;
constexpr int kPolyG = 50, kPolyF = 51, kPolyE = 52, kPolyH = 53;
constexpr int kNodeCount = 15;
constexpr int kModelBlockSlots = 256;
constexpr int kOpaType = 1;
constexpr double kInputCriticalVoltage = 0.7;

// A new value block of a model type with its defaults, owned by the macro.
double* NewModelBlock(OpampMacroElements& macro, int modelType) {
  Model model;
  AllocModelParams(model, modelType);
  SetModelDefaults(model, modelType, true);
  // Devices keep the returned pointer, so a block must not be resized later. Adding further blocks
  // does no harm, since moving a vector keeps its buffer. Slots beyond the model's own values stay
  // 0.
  std::vector<double>& block = macro.ModelBlocks.emplace_back(kModelBlockSlots, 0.0);
  for (std::size_t i = 0; i < model.working.size() && i < block.size(); ++i) block[i] = model.working[i].number;
  return block.data();
}

struct ControlPair {
  int plus, minus;
};

// A polynomial source whose inputs are node pairs (E, G) or the branch
// currents of sources (F, H); it starts from a last output of 1.
PolySourceRecord* NewPoly(int kind, int outPlus, int outMinus, std::initializer_list<ControlPair> pairs,
                          std::initializer_list<DeviceRecord*> sources, std::vector<double> coefficients) {
  auto* record = Devices.PolySourceList.AddNew<PolySourceRecord>();
  record->Kind = kind;
  record->OutputPlus = outPlus;
  record->OutputMinus = outMinus;
  record->Coefficients = std::move(coefficients);
  record->OutputValue = 1.0;
  for (const ControlPair& pair : pairs) {
    PolyControlEntry& entry = record->Controls.emplace_back();
    entry.NodePlus = pair.plus;
    entry.NodeMinus = pair.minus;
  }
  // Sources are numbered from 0 in ControlSources while each also adds an empty entry to Controls.
  // The two line up only when a call passes either pairs or sources, not both, as the calls below
  // do.
  int slot = 0;
  for (DeviceRecord* source : sources) {
    record->Controls.emplace_back();
    record->ControlSources[slot++] = source;
  }
  record->Dimension = static_cast<int>(record->Controls.size());
  return record;
}

DiodeRecord* NewDiode(int anode, int cathode, double* model) {
  // A diode with both ends on one node is left out, so callers must expect null.
  if (anode == cathode) return nullptr;
  auto* record = Devices.DiodeList.AddNew<DiodeRecord>();
  record->Kind = kDiodeKind;
  record->ModelValues = model;
  // The internal anode is the outer node itself; no extra node is made. The primed nodes of the
  // transistors and JFETs below are set the same way.
  record->Anode = record->InternalAnode = anode;
  record->Cathode = cathode;
  return record;
}

void NewTransistor(int base, int emitter, int collector, int kind, int modelType, double* model) {
  auto* record = Devices.BjtList.AddNew<BjtRecord>();
  record->Kind = kind;
  record->ModelType = modelType;
  record->ModelValues = model;
  record->Base = record->BasePrime = base;
  record->Emitter = record->EmitterPrime = emitter;
  record->Collector = record->CollectorPrime = collector;
  record->Polarity = kind == kNpnKind ? kNType : kPType;
}

void NewJfet(int gate, int drain, int source, double* model) {
  auto* record = Devices.JfetList.AddNew<JfetRecord>();
  record->Kind = kPjfetKind;
  record->ModelValues = model;
  record->Gate = gate;
  record->Drain = record->DrainPrime = drain;
  record->Source = record->SourcePrime = source;
  record->Polarity = kPType;
}

// The two input transistors (TYPE 1 and 2) or JFETs (TYPE 3), each with a
// model of its own.
void BuildInputPair(const OpampPins& pins, OpampMacroElements& m, const std::array<int, kNodeCount>& n,
                    const std::array<double, 25>& v) {
  // Drains and sources take the places that collectors and emitters have in the bipolar pair
  // (n[0], n[1] and n[2], n[3]), so the network around the pair is the same for all input types.
  // The minus input drives the first device.
  if (m.InputType == 3) {
    m.FirstInputModel = NewModelBlock(m, kPjfModelType);
    m.SecondInputModel = NewModelBlock(m, kPjfModelType);
    m.FirstInputModel[jfet_model::kBeta] = m.SecondInputModel[jfet_model::kBeta] = v[23];
    NewJfet(pins.minus, n[0], n[2], m.FirstInputModel);
    NewJfet(pins.plus, n[1], n[3], m.SecondInputModel);
    return;
  }
  const bool npn = m.InputType == 1;
  const int modelType = npn ? kNpnModelType : kPnpModelType;
  m.FirstInputModel = NewModelBlock(m, modelType);
  m.SecondInputModel = NewModelBlock(m, modelType);
  // The two transistors differ on purpose: each has its own gain, and only the second takes its
  // saturation current from the macro values, the first keeping the default. This is why each
  // needs a separate block.
  m.FirstInputModel[bjt_model::kBf] = v[23];
  m.SecondInputModel[bjt_model::kBf] = v[24];
  m.SecondInputModel[bjt_model::kIs] = v[1];
  for (double* model : {m.FirstInputModel, m.SecondInputModel})
    model[bjt_model::kBeCriticalVoltage] = model[bjt_model::kBcCriticalVoltage] = kInputCriticalVoltage;
  const int kind = npn ? kNpnKind : kPnpKind;
  NewTransistor(pins.minus, n[2], n[0], kind, modelType, m.FirstInputModel);
  NewTransistor(pins.plus, n[3], n[1], kind, modelType, m.SecondInputModel);
}

}  // namespace

int BuildOpampMacro(const OpampPins& pins, OpampRecord& opamp, const std::array<double, 25>& v) {
  auto macro = std::make_shared<OpampMacroElements>();
  OpampMacroElements& m = *macro;
  m.InputType = static_cast<int>(opamp.ModelValues[kOpaType]);
  std::array<int, kNodeCount> n{};
  // The nodes are consecutive: with a node count of 40 before the loop they are 41 to 55.
  for (int& node : n) node = ++NetlistBuild().nodeCount;
  // NPN inputs have their load resistors at VCC and their tail current at VEE; PNP and P-channel
  // JFET inputs have them the other way round.
  const bool npnInputs = m.InputType == 1;
  const int load = npnInputs ? pins.vcc : pins.vee;
  const int tail = npnInputs ? pins.vee : pins.vcc;

  m.Iee = NewSourceDevice(n[4], tail, kCurrentSourceKind, v[2]);
  // A source of 0 V that serves to sense the current through R2. vlim does the same for the
  // current on its way to the output, between n[7] and n[9].
  SpiceSourceRecord* vb = NewSourceDevice(n[5], 0, kVoltageSourceKind, 0);
  m.Vc = NewSourceDevice(pins.vcc, n[10], kVoltageSourceKind, v[3]);
  m.Ve = NewSourceDevice(n[11], pins.vee, kVoltageSourceKind, v[4]);
  m.Vlp = NewSourceDevice(n[13], 0, kVoltageSourceKind, std::fabs(v[5]));
  m.Vln = NewSourceDevice(0, n[14], kVoltageSourceKind, std::fabs(v[6]));
  SpiceSourceRecord* vlim = NewSourceDevice(n[7], n[9], kVoltageSourceKind, 0);
  // The coefficients are a constant 0 and then one gain per source in list order, so the sources
  // and the v values must be reordered together.
  m.Fb = NewPoly(kPolyF, n[7], n[8], {}, {vb, m.Vc, m.Ve, m.Vlp, m.Vln}, {0, v[7], v[8], v[9], v[9], v[8]});
  // Holds n[8] at the mean of the two supplies: 15 V and -15 V give 0 V, 12 V and 0 V give 6 V.
  NewPoly(kPolyE, n[8], 0, {{pins.vcc, 0}, {pins.vee, 0}}, {}, {0, 0.5, 0.5});
  // Turns the output current sensed by vlim into a voltage on n[12] at 1000 V per ampere, so 20 mA
  // becomes 20 V. The last two diodes compare it with the levels set by Vlp and Vln.
  NewPoly(kPolyH, n[12], 0, {}, {vlim}, {0, 1000});
  m.Gcm = NewPoly(kPolyG, 0, n[6], {{n[4], 0}}, {}, {0, v[10]});
  m.Ga = NewPoly(kPolyG, n[6], 0, {{n[0], n[1]}}, {}, {0, v[11]});
  m.C1 = NewCapacitorDevice(n[0], n[1], v[12]);
  m.Ce = NewCapacitorDevice(n[4], n[8], v[14]);
  m.C2 = NewCapacitorDevice(n[6], n[7], v[13]);
  m.Rc1 = NewResistorDevice(load, n[0], v[15], 0);
  m.Rc2 = NewResistorDevice(load, n[1], v[16], 0);
  m.Re1 = NewResistorDevice(n[2], n[4], v[17], 0);
  m.Re2 = NewResistorDevice(n[3], n[4], v[18], 0);
  m.Ree = NewResistorDevice(n[4], n[8], v[19], 0);
  m.Rp = NewResistorDevice(pins.vcc, pins.vee, v[20], 0);
  m.R2 = NewResistorDevice(n[6], n[5], v[21], 0);
  m.Ro2 = NewResistorDevice(n[7], n[8], v[0], 0);
  m.Ro1 = NewResistorDevice(n[9], pins.output, v[22], 0);

  m.DiodeModel = NewModelBlock(m, kDiodeModelType);
  const DiodeRecord* rails = NewDiode(pins.vee, pins.vcc, m.DiodeModel);
  const DiodeRecord* clampHigh = NewDiode(pins.output, n[10], m.DiodeModel);
  const DiodeRecord* clampLow = NewDiode(n[11], pins.output, m.DiodeModel);
  // Conducts when n[12] rises above |v[5]| by a diode drop; the next one conducts when it falls
  // below -|v[6]| by a drop.
  NewDiode(n[12], n[13], m.DiodeModel);
  NewDiode(n[14], n[12], m.DiodeModel);
  m.HasDiode = rails || clampHigh || clampLow || n[12] != n[13];
  // These point into the diode records, so the records must stay in place for as long as the
  // op-amp record is used.
  opamp.ClampCurrent1 = clampHigh ? &clampHigh->Id : nullptr;
  opamp.ClampCurrent2 = clampLow ? &clampLow->Id : nullptr;

  BuildInputPair(pins, m, n, v);
  // Has to follow BuildInputPair, which sets FirstInputModel. A JFET block has a different slot
  // layout, so type 3 leaves the pointer alone.
  if (m.InputType != 3) opamp.FirstInputIs = &m.FirstInputModel[bjt_model::kIs];
  // The devices hold raw pointers into the model blocks, so from here the op-amp record must keep
  // the macro alive for them.
  opamp.Macro = std::move(macro);
  return status::kOk;
}
