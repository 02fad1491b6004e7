/*
 * Keeps the order of the program-wide device lists, finds the list for a device kind, and gives
 * devices their branch rows. A kind leads to its row in the device-kind table, that row to a
 * family, and the family to a list in the global Devices; output requests take this path.
 * NumberBranchEquations walks the filled lists in a fixed order and writes BranchRow into the
 * records, so NodeCount and the lists have to be complete before it runs.
 */
#include "engine/device_lists.h"

#include <algorithm>
#include <vector>

#include "circuit/device_kind.h"
#include "core/analysis_kinds.h"
#include "engine/engine_state.h"
#include "expr/define_names.h"

// ClearAllDeviceLists reaches the lists through this table, so one missing here would keep its
// records, and an initializer shorter than kDeviceListCount would leave null member pointers at
// the end.
DeviceList DeviceLists::* const kDeviceListTable[kDeviceListCount] = {
    &DeviceLists::ResistorList,       &DeviceLists::CapacitorList,   &DeviceLists::InductorList,
    &DeviceLists::DiodeList,          &DeviceLists::SineSourceList,  &DeviceLists::TransformerList,
    &DeviceLists::BjtList,            &DeviceLists::MosfetList,      &DeviceLists::JfetList,
    &DeviceLists::OpampList,          &DeviceLists::SPortList,       &DeviceLists::PulseSourceList,
    &DeviceLists::ControlledSourceList, &DeviceLists::LaplaceSourceList, &DeviceLists::FunctionSourceList,
    &DeviceLists::TableSourceList,    &DeviceLists::LaplaceTableList, &DeviceLists::SwitchList,
    &DeviceLists::TlineList,          &DeviceLists::UserSourceList,  &DeviceLists::CouplingList,
    &DeviceLists::GaAsFetList,        &DeviceLists::VoltageSwitchList, &DeviceLists::CurrentSwitchList,
    &DeviceLists::PolySourceList,     &DeviceLists::SpiceSourceList, &DeviceLists::EventList,
    &DeviceLists::AtoDList,           &DeviceLists::DtoAList,        &DeviceLists::LogicExpList,
    &DeviceLists::PinDelayList,       &DeviceLists::LtraList,        &DeviceLists::DigitalAuxList,
    &DeviceLists::ConstraintList,     &DeviceLists::SevenSegmentList, &DeviceLists::DigitalLedList,
    &DeviceLists::SampleHoldList,     &DeviceLists::PldList,         &DeviceLists::AdcList,
    &DeviceLists::DacList,
};

namespace {

constexpr int kTlineKind = 15;

// The list that receives the records of a device-kind family.
DeviceList* ListOfFamily(DeviceFamily family) {
  // With no default label, a compiler that warns about unhandled enumerators points out a family
  // added without a list.
  switch (family) {
    case DeviceFamily::kSource: return &Devices.SpiceSourceList;
    case DeviceFamily::kResistor: return &Devices.ResistorList;
    case DeviceFamily::kInductor: return &Devices.InductorList;
    case DeviceFamily::kCapacitor: return &Devices.CapacitorList;
    case DeviceFamily::kDiode: return &Devices.DiodeList;
    case DeviceFamily::kBjt: return &Devices.BjtList;
    case DeviceFamily::kMosfet: return &Devices.MosfetList;
    case DeviceFamily::kSwitch: return &Devices.SwitchList;
    case DeviceFamily::kPulse: return &Devices.PulseSourceList;
    case DeviceFamily::kTline: return &Devices.TlineList;
    case DeviceFamily::kUserSource: return &Devices.UserSourceList;
    case DeviceFamily::kSine: return &Devices.SineSourceList;
    case DeviceFamily::kOpamp: return &Devices.OpampList;
    case DeviceFamily::kJfet: return &Devices.JfetList;
    case DeviceFamily::kControlled: return &Devices.ControlledSourceList;
    case DeviceFamily::kLaplace: return &Devices.LaplaceSourceList;
    case DeviceFamily::kFunction: return &Devices.FunctionSourceList;
    case DeviceFamily::kTable: return &Devices.TableSourceList;
    case DeviceFamily::kLaplaceTable: return &Devices.LaplaceTableList;
    case DeviceFamily::kGaAsFet: return &Devices.GaAsFetList;
    case DeviceFamily::kPoly: return &Devices.PolySourceList;
    case DeviceFamily::kSSwitch: return &Devices.VoltageSwitchList;
    case DeviceFamily::kWSwitch: return &Devices.CurrentSwitchList;
    case DeviceFamily::kCoupling: return &Devices.CouplingList;
    case DeviceFamily::kSampleHold: return &Devices.SampleHoldList;
    case DeviceFamily::kNPort: return &Devices.SPortList;
    case DeviceFamily::kNone: return nullptr;
  }
  return nullptr;
}

// Null in two cases: a kind absent from the table, and a kind whose family has no list.
DeviceList* ListOfKind(int kind) {
  const DeviceKind* row = FindDeviceKind(kind);
  return row ? ListOfFamily(row->deviceList) : nullptr;
}

// The member pointer picks the byte, so both request functions share this code. ORing keeps the
// bits of earlier requests.
void OrRequest(int kind, unsigned char bits, unsigned char DeviceList::* field) {
  if (DeviceList* list = ListOfKind(kind)) list->*field |= bits;
  if (kind == kTlineKind) Devices.LtraList.*field |= bits;
}

// Rows handed out by kind, for the families whose kinds differ in rows.
int RowsOfControlledSource(int kind) { return kind == 26 ? 0 : kind == 29 ? 2 : 1; }
int RowsOfPolySource(int kind) { return kind == 52 || kind == 53 ? 1 : 0; }
int RowsOfFunctionSource(int kind) { return kind == 37 ? 1 : 0; }
int RowsOfTableSource(int kind) { return kind == 39 ? 0 : kind == 42 ? 2 : 1; }
int RowsOfLaplaceSource(int kind) { return kind == 31 ? 0 : kind == 34 ? 2 : 1; }
int RowsOfLaplaceTable(int kind) { return kind == 43 ? 0 : kind == 46 ? 2 : 1; }
int RowsOfSpiceSource(int kind) { return kind == 30 ? 1 : 0; }
// The kind is ignored; these exist so that families with a fixed number of rows fit the same
// function-pointer parameter.
int OneRow(int) { return 1; }
int TwoRows(int) { return 2; }

// Devices of these kinds keep the BranchRow they already have; NumberBranchEquations neither
// writes it nor counts rows for them.
bool IsBuilderNumberedLaplace(int kind) { return kind >= 131 && kind <= 134; }

std::vector<CircuitStateDropper>& Droppers() {
  // A static inside a function is built on first use, so a dropper can be added during another
  // file's static initialisation.
  static std::vector<CircuitStateDropper> droppers;
  return droppers;
}

}  // namespace

void ClearAllDeviceLists() {
  for (DeviceList DeviceLists::* list : kDeviceListTable) (Devices.*list).Records.Clear();
  for (CircuitStateDropper drop : Droppers()) drop();
}

void AddCircuitStateDropper(CircuitStateDropper drop) {
  std::vector<CircuitStateDropper>& droppers = Droppers();
  if (std::find(droppers.begin(), droppers.end(), drop) == droppers.end()) droppers.push_back(drop);
}

void RequestDeviceOutputs(int kind, unsigned char bits) { OrRequest(kind, bits, &DeviceList::OutputRequest); }

void RequestDeviceOutputsAlt(int kind, unsigned char bits) { OrRequest(kind, bits, &DeviceList::PowerRequest); }

void MarkAllDeviceOutputs() {
  for (const DeviceKind& row : DeviceKinds) {
    if (DeviceList* list = ListOfFamily(row.deviceList)) list->OutputRequest = list->PowerRequest = 1;
  }
}

DeviceRecord* FindStateEntry(const DeviceList& list, const CircuitObject* key) {
  // A linear search in list order. Internal devices have a null Part, so a null key finds the
  // first of those.
  for (DeviceRecord& record : list.Records)
    if (record.Part == key) return &record;
  return nullptr;
}

int NumberBranchEquations() {
  int row = Engine.NodeCount;
  for (DeviceRecord& inductor : Devices.InductorList.Records) inductor.BranchRow = ++row;
  auto number = [&row](DeviceList& list, int (*rowsOf)(int)) {
    for (DeviceRecord& device : list.Records) {
      if (&list == &Devices.LaplaceSourceList && IsBuilderNumberedLaplace(device.Kind)) continue;
      const int rows = rowsOf(device.Kind);
      // A device without rows gets 0, which also wipes a row left by an earlier numbering.
      device.BranchRow = rows ? row + 1 : 0;
      row += rows;
    }
  };
  number(Devices.SineSourceList, OneRow);
  number(Devices.PulseSourceList, OneRow);
  number(Devices.UserSourceList, OneRow);
  number(Devices.SpiceSourceList, RowsOfSpiceSource);
  number(Devices.ControlledSourceList, RowsOfControlledSource);
  number(Devices.PolySourceList, RowsOfPolySource);
  // The copies must follow the numbering of the control sources' own lists, as a BranchRow read
  // earlier could date from a previous pass. As() casts without a check, so each record in
  // PolySourceList must derive from PolySourceHead.
  for (PolySourceHead& poly : Devices.PolySourceList.As<PolySourceHead>()) {
    for (int slot = 0; slot < PolySourceHead::kControlSlots; ++slot)
      if (poly.ControlSources[slot]) poly.ControlBranchRows[slot] = poly.ControlSources[slot]->BranchRow;
  }
  number(Devices.FunctionSourceList, RowsOfFunctionSource);
  number(Devices.SampleHoldList, OneRow);
  number(Devices.TableSourceList, RowsOfTableSource);
  number(Devices.LaplaceSourceList, RowsOfLaplaceSource);
  number(Devices.LaplaceTableList, RowsOfLaplaceTable);
  number(Devices.TlineList, TwoRows);
  number(Devices.LtraList, TwoRows);
  number(Devices.DacList, OneRow);
  return row;
}

// The count comes from a fresh numbering, so a call also rewrites the BranchRow values. A count of
// 15 becomes 30 for AC.
int MatrixUnknownCount() {
  const int count = NumberBranchEquations();
  return Engine.CurrentAnalysisKind == kAcAnalysis ? 2 * count : count;
}

std::string DevicePartName(const DeviceRecord& device) { return PartScopedName(device.Part); }
