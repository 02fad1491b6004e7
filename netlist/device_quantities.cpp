#include "netlist/device_quantities.h"

#include <vector>

#include "devices/bjt.h"
#include "devices/diode.h"
#include "devices/gaasfet.h"
#include "devices/inductors.h"
#include "devices/jfet.h"
#include "devices/mosfet_instance.h"
#include "engine/behavioural_devices.h"
#include "engine/device_lists.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "engine/poly_source_device.h"
#include "engine/source_devices.h"
#include "expr/expression_bits.h"

namespace {

struct FamilyRow {
  DeviceList DeviceLists::* list;
  uint32_t bit;
  bool searched;  // walked by the search for the part between two nodes
};

// The expression class of each list that expressions name. Of the
// controlled-source class only the two-terminal function sources lie
// between two nodes.
constexpr FamilyRow kFamilies[] = {
    {&DeviceLists::ResistorList, device_bits::kResistor, true},
    {&DeviceLists::CapacitorList, device_bits::kCapacitor, true},
    {&DeviceLists::InductorList, device_bits::kInductor, true},
    {&DeviceLists::DiodeList, device_bits::kDiode, true},
    {&DeviceLists::BjtList, device_bits::kBipolar, false},
    {&DeviceLists::MosfetList, device_bits::kMosfet, false},
    {&DeviceLists::GaAsFetList, device_bits::kGaAsFet, false},
    {&DeviceLists::JfetList, device_bits::kJfet, false},
    {&DeviceLists::PulseSourceList, device_bits::kPulseSource, true},
    {&DeviceLists::OpampList, device_bits::kOpAmp, false},
    {&DeviceLists::SineSourceList, device_bits::kSineSource, true},
    {&DeviceLists::SpiceSourceList, device_bits::kSpiceSource, true},
    {&DeviceLists::UserSourceList, device_bits::kUserSource, true},
    {&DeviceLists::TlineList, device_bits::kTransmissionLine, false},
    {&DeviceLists::FunctionSourceList, device_bits::kControlledSource, true},
    {&DeviceLists::ControlledSourceList, device_bits::kControlledSource, false},
    {&DeviceLists::PolySourceList, device_bits::kControlledSource, false},
    {&DeviceLists::LaplaceSourceList, device_bits::kControlledSource, false},
    {&DeviceLists::TableSourceList, device_bits::kControlledSource, false},
    {&DeviceLists::LaplaceTableList, device_bits::kControlledSource, false},
    {&DeviceLists::SampleHoldList, device_bits::kControlledSource, false},
};

const DeviceList* ListHolding(const DeviceRecord* record) {
  for (const FamilyRow& row : kFamilies)
    for (const DeviceRecord& device : (Devices.*row.list).Records)
      if (&device == record) return &(Devices.*row.list);
  return nullptr;
}

template <class Record>
const Record& As(const DeviceRecord& record) {
  return static_cast<const Record&>(record);
}

// The pin current fields of the transistors, by pin letter.
template <class Record>
CurrentFields FetPinCurrent(const Record& d, std::string_view pin) {
  if (pin == "D") return {&d.DrainCurrent, &d.AcDrainCurrent};
  if (pin == "G") return {&d.GateCurrent, &d.AcGateCurrent};
  if (pin == "S") return {&d.SourceCurrent, &d.AcSourceCurrent};
  return {};
}

CurrentFields BjtPinCurrent(const BjtRecord& d, std::string_view pin) {
  if (pin == "C") return {&d.CollectorCurrent, &d.AcCollectorCurrent};
  if (pin == "B") return {&d.BaseCurrent, &d.AcBaseCurrent};
  if (pin == "E") return {&d.EmitterCurrent, &d.AcEmitterCurrent};
  if (pin == "S") return {&d.SubstrateTerminalCurrent, &d.AcSubstrateCurrent};
  return {};
}

CurrentFields MosfetPinCurrent(const MosfetInstance& d, std::string_view pin) {
  return pin == "B" ? CurrentFields{&d.BulkCurrent, &d.AcBulkCurrent} : FetPinCurrent(d, pin);
}

// The output current of the current-output four-terminal sources: in AC the
// complex current of the last solution; in a transient or DC run a table
// source's output at the last load, while the frequency-domain sources keep
// no output current (their gain term is not stored).
CurrentFields FourTerminalCurrent(const FourTerminalSourceRecord& s, bool tableSource) {
  if (VoltageOutput(s.Type)) return {};
  return {tableSource ? &s.PreviousOutput : nullptr, &s.AcCurrent};
}

// The present value in a slot of the engine's integration states; none
// before the run's states exist.
RealValueRef PresentState(const std::vector<double>& states, int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= states.size()) return {};
  return RealValueRef::Entry(states, slot);
}

// The capacitors hold the first state groups, in list order: a capacitor's
// charge and its present current (the charge's time derivative) are the
// first slots of its group.
int CapacitorSlot(const CapacitorRecord& c) { return c.Ordinal > 0 ? 4 * (c.Ordinal - 1) : -1; }
RealValueRef CapacitorCurrent(const CapacitorRecord& c) {
  return PresentState(Engine.CurrentStates, CapacitorSlot(c));
}
RealValueRef CapacitorCharge(const CapacitorRecord& c) {
  return PresentState(Engine.ChargeStates, CapacitorSlot(c));
}
RealValueRef InductorFlux(const InductorRecord& l) {
  return l.Ordinal > 0 ? PresentState(Engine.ChargeStates, InductorFluxSlot(l.Ordinal - 1)) : RealValueRef();
}

constexpr int kVccsKind = 26, kCccsKind = 27;  // the linear sources' type is their kind - kVccsKind
constexpr int kPolyVccsKind = 50, kPolyCccsKind = 51;

DeviceQuantity RealValue(RealValueRef field) {
  DeviceQuantity q;
  if (field.Address() == nullptr) return q;
  q.form = DeviceQuantity::Form::kRealValue;
  q.real = field;
  return q;
}

}  // namespace

const DeviceList* SearchedDeviceList(uint32_t familyBit) {
  for (const FamilyRow& row : kFamilies)
    if (row.bit == familyBit && row.searched) return &(Devices.*row.list);
  return nullptr;
}

DeviceQuantities::DeviceQuantities(const DeviceRecord* record) : record_(record), list_(ListHolding(record)) {}

DeviceQuantities::DeviceQuantities(const DeviceRecord& record, const DeviceList& list)
    : record_(&record), list_(&list) {}

uint32_t DeviceQuantities::FamilyBit() const {
  for (const FamilyRow& row : kFamilies)
    if (&(Devices.*row.list) == list_) return row.bit;
  return 0;
}

DeviceQuantity DeviceQuantities::Quantity(DeviceQuantityKind kind, std::string_view pins, bool ac) const {
  if (record_ == nullptr) return {};
  switch (kind) {
    case DeviceQuantityKind::kCurrent:
      return Current(pins, ac);
    case DeviceQuantityKind::kCharge:
    case DeviceQuantityKind::kFlux:
      return ac || !pins.empty() ? DeviceQuantity{} : RealValue(StateField(kind));
    case DeviceQuantityKind::kCapacitance:
    case DeviceQuantityKind::kInductance:
    case DeviceQuantityKind::kResistance:
      return pins.empty() ? RealValue(ValueField(kind)) : DeviceQuantity{};
    case DeviceQuantityKind::kPowerGenerated:
    case DeviceQuantityKind::kPowerDissipated:
    case DeviceQuantityKind::kPowerStored:
      return RealValue(PowerField(kind));
    default:
      return {};
  }
}

// A family that keeps its current in the record keeps the transient or DC
// value and the AC solution's complex value apart; the others' currents are
// branch rows of the solution or a resistor's voltage over its resistance.
DeviceQuantity DeviceQuantities::Current(std::string_view pins, bool ac) const {
  const CurrentFields fields = RecordCurrent(pins);
  if (!ac && fields.real.Address()) return RealValue(fields.real);
  DeviceQuantity q;
  if (ac && fields.ac) {
    q.form = DeviceQuantity::Form::kComplexValue;
    q.complex = fields.ac;
    return q;
  }
  if (!pins.empty()) return q;
  if (list_ == &Devices.ResistorList) {
    q.form = DeviceQuantity::Form::kResistorCurrent;
    q.real = &As<ResistorRecord>(*record_).EffectiveValue;
  } else if (const int row = CurrentRow(); row > 0) {
    q.form = DeviceQuantity::Form::kSolutionRow;
    q.row = row;
  }
  return q;
}

// The solution row of the part's own current: the branch of a voltage-output
// controlled source, which comes after its control branch when it is
// current-controlled; 0 for a current-output one, whose branch row is its
// control's.
int DeviceQuantities::CurrentRow() const {
  const auto outputRow = [this](int type) {
    return VoltageOutput(type) ? OutputBranchRow(type, record_->BranchRow) : 0;
  };
  if (list_ == &Devices.ControlledSourceList)
    return outputRow(As<ControlledSourceRecord>(*record_).SourceKind - kVccsKind);
  if (IsFourTerminalList())
    return outputRow(As<FourTerminalSourceRecord>(*record_).Type);
  return record_->BranchRow;
}

bool DeviceQuantities::IsFourTerminalList() const {
  return list_ == &Devices.TableSourceList || list_ == &Devices.LaplaceSourceList ||
         list_ == &Devices.LaplaceTableList;
}

CurrentFields DeviceQuantities::RecordCurrent(std::string_view pins) const {
  const DeviceList* l = list_;
  if (l == &Devices.BjtList) return BjtPinCurrent(As<BjtRecord>(*record_), pins);
  if (l == &Devices.MosfetList) return MosfetPinCurrent(As<MosfetInstance>(*record_), pins);
  if (l == &Devices.JfetList) return FetPinCurrent(As<JfetRecord>(*record_), pins);
  if (l == &Devices.GaAsFetList) return FetPinCurrent(As<GaAsFetRecord>(*record_), pins);
  if (!pins.empty()) return {};
  if (l == &Devices.CapacitorList) {
    const auto& c = As<CapacitorRecord>(*record_);
    return {CapacitorCurrent(c), &c.AcCurrent};
  }
  if (l == &Devices.DiodeList) {
    const auto& d = As<DiodeRecord>(*record_);
    return {&d.Id, &d.AcCurrent};
  }
  if (l == &Devices.SpiceSourceList) {
    const auto& s = As<SpiceSourceRecord>(*record_);
    return s.IsVoltageSource() ? CurrentFields{} : CurrentFields{&s.Value, &s.AcCurrent};
  }
  if (l == &Devices.FunctionSourceList) {
    const auto& s = As<FunctionSourceRecord>(*record_);
    return s.IsVoltageSource() ? CurrentFields{} : CurrentFields{&s.Value, &s.AcCurrent};
  }
  if (l == &Devices.ControlledSourceList) {
    const auto& s = As<ControlledSourceRecord>(*record_);
    const bool currentOutput = s.SourceKind == kVccsKind || s.SourceKind == kCccsKind;
    return currentOutput ? CurrentFields{&s.OutputValue, &s.AcCurrent} : CurrentFields{};
  }
  if (l == &Devices.PolySourceList) {
    const auto& s = As<PolySourceRecord>(*record_);
    const bool currentOutput = s.Kind == kPolyVccsKind || s.Kind == kPolyCccsKind;
    return currentOutput ? CurrentFields{&s.OutputValue, &s.AcCurrent} : CurrentFields{};
  }
  if (IsFourTerminalList())
    return FourTerminalCurrent(As<FourTerminalSourceRecord>(*record_), l == &Devices.TableSourceList);
  return {};
}

// A capacitor's charge and an inductor's flux, the integrated states of the
// engine, hold the present transient or DC values only.
RealValueRef DeviceQuantities::StateField(DeviceQuantityKind kind) const {
  if (kind == DeviceQuantityKind::kCharge && list_ == &Devices.CapacitorList)
    return CapacitorCharge(As<CapacitorRecord>(*record_));
  if (kind == DeviceQuantityKind::kFlux && list_ == &Devices.InductorList)
    return InductorFlux(As<InductorRecord>(*record_));
  return {};
}

// The value the load works with: the part's value after its temperature
// factor, its model's multiplier and, for a nonlinear part, its present
// operating point.
const double* DeviceQuantities::ValueField(DeviceQuantityKind kind) const {
  using K = DeviceQuantityKind;
  const bool valueOfFamily = (kind == K::kCapacitance && list_ == &Devices.CapacitorList) ||
                             (kind == K::kInductance && list_ == &Devices.InductorList) ||
                             (kind == K::kResistance && list_ == &Devices.ResistorList);
  return valueOfFamily ? &As<TwoTerminalRecord>(*record_).EffectiveValue : nullptr;
}

// Passive parts keep one figure (a resistor's dissipated power, the stored
// power of capacitors and inductors), sources their generated power, and the
// semiconductors their dissipated and stored powers.
const double* DeviceQuantities::PowerField(DeviceQuantityKind kind) const {
  using K = DeviceQuantityKind;
  const DeviceList* l = list_;
  const auto semiconductor = [kind](const DevicePower& power) {
    return kind == K::kPowerDissipated ? &power.Dissipated : kind == K::kPowerStored ? &power.Stored : nullptr;
  };
  if (l == &Devices.DiodeList) return semiconductor(As<DiodeRecord>(*record_).Power);
  if (l == &Devices.BjtList) return semiconductor(As<BjtRecord>(*record_).Power);
  if (l == &Devices.MosfetList) return semiconductor(As<MosfetInstance>(*record_).Power);
  if (l == &Devices.JfetList) return semiconductor(As<JfetRecord>(*record_).Power);
  if (l == &Devices.GaAsFetList) return semiconductor(As<GaAsFetRecord>(*record_).Power);
  if (l == &Devices.ResistorList) return kind == K::kPowerDissipated ? &As<ResistorRecord>(*record_).Power : nullptr;
  if (kind == K::kPowerStored) {
    if (l == &Devices.CapacitorList) return &As<CapacitorRecord>(*record_).Power;
    if (l == &Devices.InductorList) return &As<InductorRecord>(*record_).Power;
    return nullptr;
  }
  if (kind != K::kPowerGenerated) return nullptr;
  if (l == &Devices.SpiceSourceList) return &As<SpiceSourceRecord>(*record_).Power;
  if (l == &Devices.SineSourceList) return &As<SineSourceRecord>(*record_).Power;
  if (l == &Devices.PulseSourceList) return &As<PulseSourceRecord>(*record_).Power;
  if (l == &Devices.UserSourceList) return &As<UserSourceRecord>(*record_).Power;
  if (l == &Devices.ControlledSourceList) return &As<ControlledSourceRecord>(*record_).Power;
  if (l == &Devices.FunctionSourceList) return &As<FunctionSourceRecord>(*record_).Power;
  if (l == &Devices.PolySourceList) return &As<PolySourceRecord>(*record_).Power;
  return nullptr;
}
