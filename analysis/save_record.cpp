/*
 * Moves one simulation point between the engine, the device records and a flat array of doubles.
 * TransferSaveRecord drives a RecordWalk through the header values, the solution, the digital
 * states and then the device families, and the same visiting code serves counting, gathering and
 * spreading. Slots carry no tags: a value is known by its position alone, so a record can be read
 * back only with the same circuit, unknowns, level and AC setting it was gathered with. Moving,
 * adding or dropping a visit changes the layout of the records.
 */
#include "analysis/save_record.h"

#include <cstdint>
#include <cstring>

#include "devices/bjt.h"
#include "devices/diode.h"
#include "devices/gaasfet.h"
#include "devices/jfet.h"
#include "devices/mosfet_instance.h"
#include "engine/behavioural_devices.h"
#include "engine/device_lists.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/event_list.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "engine/poly_source_device.h"
#include "engine/source_devices.h"

namespace {

// Keeps the position in the record. It moves on by the same amount in all three transfers, which
// makes the count match what is written and read. The record is held by reference and must outlive
// the walk.
class RecordWalk {
 public:
  RecordWalk(RecordTransfer transfer, std::vector<double>& record, int level, bool ac)
      : transfer_(transfer), record_(record), level_(level), ac_(ac) {}

  bool All() const { return level_ == kSaveAll; }
  bool Ac() const { return ac_; }
  std::size_t Size() const { return at_; }

  // Counting touches neither side, so the record may be empty then. Gathering and spreading index
  // without a size check: the record must already hold R doubles.
  void Value(double& value) {
    if (transfer_ == RecordTransfer::kGather) record_[at_] = value;
    if (transfer_ == RecordTransfer::kSpread) value = record_[at_];
    ++at_;
  }
  void Values(std::initializer_list<double*> values) {
    for (double* value : values) Value(*value);
  }
  // The integer travels as a double in a slot of its own and is assigned back only when spreading.
  void Integer(int& value) {
    double stored = value;
    Value(stored);
    if (transfer_ == RecordTransfer::kSpread) value = static_cast<int>(stored);
  }
  // The AC companion of a current: its real and imaginary parts.
  void Companion(ComplexValue& current) {
    // Outside AC a companion takes no slot at all, so the AC setting changes R.
    if (ac_) Values({&current.re, &current.im});
  }
  // Two-byte digital node states packed one after the other into whole slots.
  void DigitalStates(std::vector<int16_t>& states, int count) {
    // Rounded up to whole doubles: 3 states are 6 bytes in 1 slot, 5 states are 10 bytes in 2
    // slots.
    const std::size_t bytes = 2 * static_cast<std::size_t>(count);
    const std::size_t slots = (bytes + 7) / 8;
    // Element 0 is not saved, so the vector needs count + 1 elements. If it is shorter nothing is
    // copied, yet the slots are still passed over and later values keep their places.
    if (transfer_ != RecordTransfer::kCount && count > 0 && states.size() > static_cast<std::size_t>(count)) {
      char* packed = reinterpret_cast<char*>(record_.data() + at_);
      if (transfer_ == RecordTransfer::kGather) {
        // Clears the bytes behind the last state, so that equal states give equal slots.
        std::memset(packed, 0, slots * 8);
        std::memcpy(packed, states.data() + 1, bytes);
      } else {
        std::memcpy(states.data() + 1, packed, bytes);
      }
    }
    at_ += slots;
  }

 private:
  RecordTransfer transfer_;
  std::vector<double>& record_;
  int level_;
  bool ac_;
  std::size_t at_ = 0;
};

template <class Record, class Visit>
void ForEach(const DeviceList& list, Visit visit) {
  for (Record& record : list.As<Record>()) visit(record);
}

// The states lie in groups of four, of which the first is saved at either level and the second
// with everything saved; the other two are not in the record, and spreading leaves them alone.
// Eight charge states thus give 2 slots, or 4 with everything saved.
void EngineStates(RecordWalk& walk) {
  EngineState& e = Engine;
  for (std::vector<double>* states : {&e.ChargeStates, &e.CurrentStates})
    for (std::size_t i = 0; i + 1 < states->size(); i += 4) {
      walk.Value((*states)[i]);
      if (walk.All()) walk.Value((*states)[i + 1]);
    }
  if (walk.All()) walk.Values({&e.GeneratedPower, &e.DissipatedPower, &e.StoredPower});
}

// GaAsFETs and JFETs keep the same three pin currents and two capacitances.
template <class Record>
void ThreeTerminalFets(RecordWalk& walk, const DeviceList& list) {
  ForEach<Record>(list, [&](Record& f) {
    walk.Values({&f.GateCurrent, &f.DrainCurrent, &f.SourceCurrent});
    walk.Companion(f.AcGateCurrent);
    walk.Companion(f.AcDrainCurrent);
    walk.Companion(f.AcSourceCurrent);
    if (walk.All()) walk.Values({&f.CapGs, &f.CapGd});
  });
}

// The order of the families here, and of the values within a device, is the order in the record.
void Semiconductors(RecordWalk& walk) {
  ForEach<MosfetInstance>(Devices.MosfetList, [&](MosfetInstance& m) {
    walk.Values({&m.GateCurrent, &m.DrainCurrent, &m.SourceCurrent, &m.BulkCurrent});
    walk.Companion(m.AcGateCurrent);
    walk.Companion(m.AcDrainCurrent);
    walk.Companion(m.AcSourceCurrent);
    walk.Companion(m.AcBulkCurrent);
    if (walk.All()) walk.Values({&m.CapGs, &m.CapGd, &m.CapGb, &m.CapBd, &m.CapBs});
  });
  ThreeTerminalFets<GaAsFetRecord>(walk, Devices.GaAsFetList);
  ThreeTerminalFets<JfetRecord>(walk, Devices.JfetList);
  ForEach<BjtRecord>(Devices.BjtList, [&](BjtRecord& b) {
    walk.Values({&b.BaseCurrent, &b.CollectorCurrent, &b.EmitterCurrent, &b.SubstrateTerminalCurrent});
    walk.Companion(b.AcBaseCurrent);
    walk.Companion(b.AcCollectorCurrent);
    walk.Companion(b.AcEmitterCurrent);
    walk.Companion(b.AcSubstrateCurrent);
    if (walk.All()) walk.Values({&b.CapBe, &b.CapBc, &b.CapCs});
  });
  ForEach<DiodeRecord>(Devices.DiodeList, [&](DiodeRecord& d) {
    walk.Value(d.Id);
    walk.Companion(d.AcCurrent);
    if (walk.All()) walk.Value(d.Capacitance);
  });
}

void Passives(RecordWalk& walk) {
  if (walk.All()) {
    ForEach<CapacitorRecord>(Devices.CapacitorList,
                             [&](CapacitorRecord& c) { walk.Values({&c.EffectiveValue, &c.Power}); });
    // An AC record has no inductor values, even with everything saved.
    if (!walk.Ac())
      ForEach<InductorRecord>(Devices.InductorList,
                              [&](InductorRecord& l) { walk.Values({&l.EffectiveValue, &l.Power}); });
  }
  ForEach<ResistorRecord>(Devices.ResistorList, [&](ResistorRecord& r) {
    // The resistor's value is kept at both levels, unlike those of capacitors and inductors.
    walk.Value(r.EffectiveValue);
    if (walk.All()) walk.Value(r.Power);
  });
}

// A source's stored output and, with everything saved, its power.
template <class Record>
void Sources(RecordWalk& walk, const DeviceList& list, double Record::*output) {
  ForEach<Record>(list, [&](Record& s) {
    if (output) walk.Value(s.*output);
    if (walk.All()) walk.Value(s.Power);
  });
}

// The families passed with a null output would add nothing at the lower level, so the All() tests
// around them merely skip the walk over their lists.
void AllSources(RecordWalk& walk) {
  if (walk.All()) Sources<SineSourceRecord>(walk, Devices.SineSourceList, nullptr);
  Sources<SpiceSourceRecord>(walk, Devices.SpiceSourceList, &SpiceSourceRecord::Value);
  Sources<PolySourceRecord>(walk, Devices.PolySourceList, &PolySourceRecord::OutputValue);
  if (walk.All()) {
    Sources<PulseSourceRecord>(walk, Devices.PulseSourceList, nullptr);
    Sources<UserSourceRecord>(walk, Devices.UserSourceList, nullptr);
    Sources<SampleHoldRecord>(walk, Devices.SampleHoldList, nullptr);
  }
  Sources<ControlledSourceRecord>(walk, Devices.ControlledSourceList, &ControlledSourceRecord::OutputValue);
  Sources<FunctionSourceRecord>(walk, Devices.FunctionSourceList, &FunctionSourceRecord::Value);
  Sources<TableSourceRecord>(walk, Devices.TableSourceList, &TableSourceRecord::PreviousOutput);
  ForEach<LaplaceSourceRecord>(Devices.LaplaceSourceList, [&](LaplaceSourceRecord& s) {
    walk.Values({&s.PreviousOutput, &s.DcInput, &s.DcOutput});
    if (walk.All()) walk.Value(s.Power);
  });
  ForEach<LaplaceTableRecord>(Devices.LaplaceTableList, [&](LaplaceTableRecord& s) {
    walk.Values({&s.PreviousOutput, &s.DcInput, &s.DcOutput});
    if (walk.All()) walk.Value(s.Power);
  });
}

}  // namespace

// x and the solution are inputs when gathering and outputs when spreading; counting changes
// neither.
std::size_t TransferSaveRecord(RecordTransfer transfer, std::vector<double>& record, double& x,
                               std::vector<double>* solution, int unknowns, int level, bool ac) {
  // A counting walk gives the size first. Filling with zeros also defines the slots that the walk
  // passes over without writing.
  if (transfer == RecordTransfer::kGather)
    record.assign(TransferSaveRecord(RecordTransfer::kCount, record, x, solution, unknowns, level, ac), 0.0);
  // An AC point's solution is complex: the real and the imaginary part of
  // every unknown.
  std::vector<double>& vector = solution ? *solution : ac ? Engine.AcSolution : Engine.Solution;
  const std::size_t parts = ac ? 2 : 1;
  RecordWalk walk(transfer, record, level, ac);
  walk.Value(x);
  // The flag goes through a local integer, and the engine's own flag is set only when spreading.
  int pointFlag = Events.BreakpointReached ? 1 : 0;
  walk.Integer(pointFlag);
  if (transfer == RecordTransfer::kSpread) Events.BreakpointReached = pointFlag != 0;
  // Skips element 0, which takes two doubles in AC: with 2 unknowns the slots are 1..2, or 2..5 in
  // AC.
  for (std::size_t slot = parts; slot < parts * (static_cast<std::size_t>(unknowns) + 1); ++slot) {
    double zero = 0;
    // A solution shorter than the unknowns gathers zeros, and when spreading the surplus values go
    // into the local and are lost. The vector is not resized, so a caller's own must have its full
    // size before spreading.
    walk.Value(slot < vector.size() ? vector[slot] : zero);
  }
  walk.DigitalStates(Digital.NodeState, Digital.NodeCount);
  EngineStates(walk);
  Semiconductors(walk);
  Passives(walk);
  AllSources(walk);
  return walk.Size();
}
