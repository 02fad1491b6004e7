#pragma once
// The forty program-wide device lists, one per family, and the common head of
// every device record. The netlist builder fills the lists; the set-up and
// load passes walk them in list order. A family's own record derives from
// DeviceRecord and is created in its list with AddNew<Record>(), which keeps
// a list's records side by side in memory (DeviceRecordChain).

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/device_record_chain.h"

class CircuitObject;

struct DeviceRecord : ListNode<DeviceRecord> {
  virtual ~DeviceRecord() = default;
  const CircuitObject* Part = nullptr;  // the part the device was made from; null for internal devices
  int Kind = 0;                         // row of the device-kind table
  int BranchRow = 0;                    // first branch unknown, 0 when the device has none

  // The device's present values that a non-convergence report line of the
  // given kind prints after the recorded value (at most four); families with
  // such lines fill them.
  virtual void ReportValues(int /*recordKind*/, double* /*values*/) const {}
};

// The head of a polynomial source as branch numbering sees it: the sources
// whose branch currents control it, and the rows copied from them.
struct PolySourceHead : DeviceRecord {
  static constexpr int kControlSlots = 5;
  DeviceRecord* ControlSources[kControlSlots] = {};
  int ControlBranchRows[kControlSlots] = {};
};

struct DeviceList {
  DeviceRecordChain<DeviceRecord> Records;
  unsigned char OutputRequest = 0;  // the load computes terminal currents and charges
  unsigned char PowerRequest = 0;   // the load computes power figures

  int Count() const { return Records.Count(); }
  bool Empty() const { return Records.Empty(); }

  template <class Record>
  Record* AddNew() {
    return Records.AddNew<Record>(Records.Count() + 1);
  }

  // The records seen as the family's own type, in list order.
  template <class Record>
  class Range {
   public:
    explicit Range(DeviceRecord* first) : first_(first) {}
    class Iterator {
     public:
      explicit Iterator(DeviceRecord* node) : node_(node) {}
      Record& operator*() const { return static_cast<Record&>(*node_); }
      Iterator& operator++() {
        DeviceRecord* const next = node_->next;
        if (next) FetchAhead(reinterpret_cast<std::uintptr_t>(node_), reinterpret_cast<std::uintptr_t>(next));
        node_ = next;
        return *this;
      }
      bool operator==(const Iterator& other) const { return node_ == other.node_; }

     private:
      // The records of a list lie side by side in memory (DeviceRecordChain),
      // so the record kAhead steps on most likely lies as far again from the
      // next as the next lies from this one; its lines are asked for now, so
      // that a load pass over a list larger than the caches does not wait
      // for each record in turn. A wrong guess costs a fetch, never a fault.
      static constexpr std::uintptr_t kAhead = 4;
      static constexpr std::size_t kLine = 64;
      static constexpr std::size_t kFetched = sizeof(Record) < 8 * kLine ? sizeof(Record) : 8 * kLine;
      // The lines are asked for one by one, written out: a loop over them
      // would cost more instructions than the fetches themselves.
      static constexpr std::size_t kLines = (kFetched + kLine - 1) / kLine;
      template <std::size_t... Line>
      static void FetchLines(std::uintptr_t ahead, std::index_sequence<Line...>) {
        (__builtin_prefetch(reinterpret_cast<const void*>(ahead + Line * kLine)), ...);
      }
      static void FetchAhead(std::uintptr_t here, std::uintptr_t next) {
        FetchLines(next + kAhead * (next - here), std::make_index_sequence<kLines>());
      }

      DeviceRecord* node_;
    };
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(nullptr); }

   private:
    DeviceRecord* first_;
  };
  template <class Record>
  Range<Record> As() const {
    return Range<Record>(Records.Head());
  }
};

struct DeviceLists {
  DeviceList ResistorList, CapacitorList, InductorList, DiodeList, SineSourceList, TransformerList, BjtList,
      MosfetList, JfetList, OpampList, SPortList, PulseSourceList, ControlledSourceList, LaplaceSourceList,
      FunctionSourceList, TableSourceList, LaplaceTableList, SwitchList, TlineList, UserSourceList,
      CouplingList, GaAsFetList, VoltageSwitchList, CurrentSwitchList, PolySourceList, SpiceSourceList,
      EventList, AtoDList, DtoAList, LogicExpList, PinDelayList, LtraList, DigitalAuxList, ConstraintList,
      SevenSegmentList, DigitalLedList, SampleHoldList, PldList, AdcList, DacList;
};

inline DeviceLists Devices;

// The forty lists in the order of the program-wide table.
constexpr int kDeviceListCount = 40;
extern DeviceList DeviceLists::* const kDeviceListTable[kDeviceListCount];

// Empties the forty lists in table order (records destroyed in list order),
// then drops the per-circuit state kept outside the records.
void ClearAllDeviceLists();

// State that a layer above keeps for the circuit's devices outside their
// records (found by a record, or by a model block the records read) must go
// with the records: a later circuit's record may take a freed one's address.
// The dropper runs after every emptying of the lists; a dropper added twice
// runs once.
using CircuitStateDropper = void (*)();
void AddCircuitStateDropper(CircuitStateDropper drop);

// ORs bits into the output-request (or power-request) byte of the list of the
// kind's family; kind 15 also into the lossy-line list. Nothing for a kind
// without a list.
void RequestDeviceOutputs(int kind, unsigned char bits);
void RequestDeviceOutputsAlt(int kind, unsigned char bits);
// Sets both request bytes of every list that a device kind names.
void MarkAllDeviceOutputs();

// The first record of the list whose Part is the key, or null.
DeviceRecord* FindStateEntry(const DeviceList& list, const CircuitObject* key);

// Gives every device that needs branch unknowns its rows after the node rows
// (NodeCount); returns the number of unknowns. Repeated calls number alike.
int NumberBranchEquations();
// NumberBranchEquations, doubled while the current analysis is AC.
int MatrixUnknownCount();

// The scoped name of the device's part in the active circuit, as messages
// name it; "" for a device without a part.
std::string DevicePartName(const DeviceRecord& device);
