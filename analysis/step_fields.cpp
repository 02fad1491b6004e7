/*
 * Connects field names such as "value.w" to the numbers inside a device record. FindInstanceField
 * picks a table by the record's dynamic type, finds the row by name and stores a target that reads
 * and writes the member the row points to. InstanceFieldNames walks the same tables with the same
 * waveform filter and naming, so a name it offers is one the lookup accepts for that record. The
 * targets hold references into the record, which must therefore outlive them; after a rebuild that
 * replaces records the slot has to be resolved again.
 */
#include "analysis/step_fields.h"

#include <array>
#include <memory>

#include "core/text_search.h"
#include "devices/mosfet_instance.h"
#include "engine/coupling_devices.h"
#include "engine/source_devices.h"

namespace {

// MOSFET sizes: the part's values as written (the nominal sizes that every
// temperature update starts from) and, for L and W, the words that say they
// were given.
struct MosfetField {
  std::string_view name;
  double MosfetInstance::*value;
  int MosfetInstance::*given;
  // Both flag pointers are set or both are null: the target tests only `given` and then uses the
  // two together.
  int MosfetInstance::*nominalGiven;
};

// Targets keep a reference to their row, which works because the table lives as long as the
// program. Row order is also the order in which the names are offered.
constexpr std::array kMosfetFields = {
    MosfetField{"value.m", &MosfetInstance::M, nullptr, nullptr},
    MosfetField{"value.l", &MosfetInstance::NominalL, &MosfetInstance::LGiven, &MosfetInstance::NominalLGiven},
    MosfetField{"value.w", &MosfetInstance::NominalW, &MosfetInstance::WGiven, &MosfetInstance::NominalWGiven},
    MosfetField{"value.ad", &MosfetInstance::NominalAD, nullptr, nullptr},
    MosfetField{"value.as", &MosfetInstance::NominalAS, nullptr, nullptr},
    MosfetField{"value.pd", &MosfetInstance::NominalPD, nullptr, nullptr},
    MosfetField{"value.ps", &MosfetInstance::NominalPS, nullptr, nullptr},
    MosfetField{"value.nrd", &MosfetInstance::NRD, nullptr, nullptr},
    MosfetField{"value.nrs", &MosfetInstance::NRS, nullptr, nullptr},
    MosfetField{"value.nrb", &MosfetInstance::NRB, nullptr, nullptr},
    MosfetField{"value.nrg", &MosfetInstance::NRG, nullptr, nullptr},
};

// Each row pairs a name with a pointer to a GivenValue member, the shape from which FindLineField
// deduces its line type and row count.
constexpr std::array kLosslessLineFields = {
    std::pair{std::string_view("value.z0"), &TlineRecord::Z0},
    std::pair{std::string_view("value.td"), &TlineRecord::TD},
    std::pair{std::string_view("value.f"), &TlineRecord::F},
    std::pair{std::string_view("value.nl"), &TlineRecord::NL},
};

constexpr std::array kLossyLineFields = {
    std::pair{std::string_view("value.r"), &LossyLineRecord::R},
    std::pair{std::string_view("value.l"), &LossyLineRecord::L},
    std::pair{std::string_view("value.g"), &LossyLineRecord::G},
    std::pair{std::string_view("value.c"), &LossyLineRecord::C},
    std::pair{std::string_view("value.len"), &LossyLineRecord::LEN},
};

// Source fields by waveform: the DC and AC rows apply to every source, the
// others to sources of their waveform. The parameters of every waveform
// share the record's parameter slots in order.
constexpr int kEverySource = 7;
// Both markers must differ from every waveform kind, as FitsSource accepts a row that carries
// either of them for any source.
constexpr int kEverySourceAc = 6;
// Negative, so that they cannot be mistaken for an index into the record's Parameters;
// SourceFieldName also uses the sign to tell waveform values from the DC and AC ones.
enum SourceSlot : int { kDcSlot = -1, kAcMagnitudeSlot = -2, kAcPhaseSlot = -3 };

struct SourceField {
  int waveform;
  std::string_view name;
  int slot;
};

// Slots are reused between waveforms: slot 2 is "pulse.td" for a pulse but "sin.freq" for a sine.
// A row must therefore pass FitsSource before its slot is used, or the wrong parameter would be
// stepped.
constexpr std::array kSourceFields = {
    SourceField{kEverySource, "dc.value", kDcSlot},
    SourceField{kEverySourceAc, "ac.magval", kAcMagnitudeSlot},
    SourceField{kEverySourceAc, "ac.phaseval", kAcPhaseSlot},
    SourceField{kWavePulse, "pulse.v1", 0},
    SourceField{kWavePulse, "pulse.v2", 1},
    SourceField{kWavePulse, "pulse.td", 2},
    SourceField{kWavePulse, "pulse.tr", 3},
    SourceField{kWavePulse, "pulse.tf", 4},
    SourceField{kWavePulse, "pulse.pw", 5},
    SourceField{kWavePulse, "pulse.per", 6},
    SourceField{kWaveSin, "sin.vo", 0},
    SourceField{kWaveSin, "sin.va", 1},
    SourceField{kWaveSin, "sin.freq", 2},
    SourceField{kWaveSin, "sin.td", 3},
    SourceField{kWaveSin, "sin.df", 4},
    SourceField{kWaveExp, "exp.v1", 0},
    SourceField{kWaveExp, "exp.v2", 1},
    SourceField{kWaveExp, "exp.td1", 2},
    SourceField{kWaveExp, "exp.tc1", 3},
    SourceField{kWaveExp, "exp.td2", 4},
    SourceField{kWaveExp, "exp.tc2", 5},
    SourceField{kWaveSffm, "sffm.vo", 0},
    SourceField{kWaveSffm, "sffm.va", 1},
    SourceField{kWaveSffm, "sffm.freq", 2},
    SourceField{kWaveSffm, "sffm.mi", 3},
    SourceField{kWaveSffm, "sffm.fm", 4},
};

bool FitsSource(const SourceField& field, const SpiceSourceRecord& source) {
  return field.waveform == kEverySource || field.waveform == kEverySourceAc || field.waveform == source.WaveformKind;
}

// A current source's waveform values are currents: "pulse.i1", "sin.io".
std::string SourceFieldName(const SourceField& field, const SpiceSourceRecord& source) {
  std::string name(field.name);
  const std::size_t dot = name.find('.');
  // The slot test protects "dc.value", which also has a "v" after its dot and would become
  // "dc.ialue". Names such as "sin.freq" stay as they are because their letter is not "v". The
  // index is valid since every name in the table has a dot.
  if (!source.IsVoltageSource() && field.slot >= 0 && name[dot + 1] == 'v') name[dot + 1] = 'i';
  return name;
}

// A size of one MOSFET: written where the temperature update of every run
// starts from, L and W marked as given.
class MosfetFieldTarget : public StepTarget {
 public:
  MosfetFieldTarget(MosfetInstance& device, const MosfetField& field) : device_(device), field_(field) {
    // The flags are saved when the target is made, before any SetValue can change them. Sizes
    // without flags leave the array at zero and never read it.
    if (field.given) savedGiven_ = {device.*field.given, device.*field.nominalGiven};
  }
  double Value() const override { return device_.*field_.value; }
  int SetValue(double value) override {
    device_.*field_.value = value;
    // Both flags are raised with every write, even when the saved value is put back, which is why
    // RestoreArmed has to run after the last SetValue.
    if (field_.given) device_.*field_.given = device_.*field_.nominalGiven = 1;
    return 0;
  }
  void RestoreArmed() override {
    // Only the flags return here; the size itself is put back by an ordinary SetValue with the
    // saved value.
    if (!field_.given) return;
    device_.*field_.given = savedGiven_[0];
    device_.*field_.nominalGiven = savedGiven_[1];
  }

 private:
  MosfetInstance& device_;
  const MosfetField& field_;
  std::array<int, 2> savedGiven_{};
};

// A value of a transmission line, marked as given; every run writes the
// line's given values over its model values. Each case builds the netlist
// anew.
class LineFieldTarget : public StepTarget {
 public:
  // Copies the whole field when the target is made, though only its Given mark is used later.
  explicit LineFieldTarget(GivenValue& field) : field_(field), saved_(field) {}
  double Value() const override { return field_.Value; }
  int SetValue(double value) override {
    field_.Value = value;
    field_.Given = 1;
    return 0;
  }
  // Suppose a line does not give its delay: stepping marks it as given, and writing the old value
  // back marks it again. Clearing the mark last lets the model's delay count again in the next
  // run.
  void RestoreArmed() override { field_.Given = saved_.Given; }

 private:
  GivenValue& field_;
  GivenValue saved_;
};

// A value of a SPICE source; the source's load reads it as it is.
class SourceFieldTarget : public StepTarget {
 public:
  SourceFieldTarget(SpiceSourceRecord& source, int slot) : source_(source), slot_(slot) {}
  double Value() const override { return Field(); }
  int SetValue(double value) override {
    Field() = value;
    // The DC value is held in two members that must agree, so both are written; AC and waveform
    // values have only one. A source has no given marks here, so RestoreArmed is not overridden.
    if (slot_ == kDcSlot) source_.NominalDcValue = value;
    return 0;
  }

 private:
  // Can hand out a writable reference from a const method because source_ is a reference member,
  // whose target does not become const. That lets Value and SetValue share one mapping from slot
  // to member.
  double& Field() const {
    if (slot_ == kDcSlot) return source_.DcValue;
    if (slot_ == kAcMagnitudeSlot) return source_.AcMagnitude;
    if (slot_ == kAcPhaseSlot) return source_.AcPhase;
    return source_.Parameters[slot_];
  }
  SpiceSourceRecord& source_;
  int slot_;
};

// Sets nothing but the target; on kUnknown the slot is untouched, and marking it active is left to
// the caller.
FieldLookup FindMosfetField(MosfetInstance& device, std::string_view param, SteppedSlot& stepped) {
  for (const MosfetField& field : kMosfetFields) {
    if (!EqualsNoCase(field.name, param)) continue;
    stepped.target = std::make_unique<MosfetFieldTarget>(device, field);
    return FieldLookup::kFound;
  }
  return FieldLookup::kUnknown;
}

template <class Line, std::size_t N>
FieldLookup FindLineField(Line& line, const std::array<std::pair<std::string_view, GivenValue Line::*>, N>& fields,
                          std::string_view param, SteppedSlot& stepped) {
  for (const auto& [name, member] : fields) {
    if (!EqualsNoCase(name, param)) continue;
    stepped.target = std::make_unique<LineFieldTarget>(line.*member);
    // NextStepValues reads this flag and asks for a rebuild in each case in which this slot's
    // value moves.
    stepped.rebuildEachCase = 1;
    return FieldLookup::kFound;
  }
  return FieldLookup::kUnknown;
}


FieldLookup FindSourceField(SpiceSourceRecord& source, std::string_view param, SteppedSlot& stepped) {
  for (const SourceField& field : kSourceFields) {
    // The name compared is the one shown for this source, so on a current source "pulse.i2" is
    // found while "pulse.v2" is unknown, and a pulse name on a sine source is unknown too.
    if (!FitsSource(field, source) || !EqualsNoCase(SourceFieldName(field, source), param)) continue;
    stepped.target = std::make_unique<SourceFieldTarget>(source, field.slot);
    return FieldLookup::kFound;
  }
  return FieldLookup::kUnknown;
}

}  // namespace

// The result keeps two kinds of miss apart: kUnknown when the record's table lacks the name,
// kNoTable when no table applies and the caller must handle the parameter itself. For a MOSFET or
// a line an empty parameter matches no row and is unknown.
FieldLookup FindInstanceField(DeviceRecord& record, std::string_view param, SteppedSlot& stepped) {
  if (auto* device = dynamic_cast<MosfetInstance*>(&record)) return FindMosfetField(*device, param, stepped);
  if (auto* line = dynamic_cast<TlineRecord*>(&record)) return FindLineField(*line, kLosslessLineFields, param, stepped);
  if (auto* line = dynamic_cast<LossyLineRecord*>(&record)) return FindLineField(*line, kLossyLineFields, param, stepped);
  // An empty parameter steps a source's first value, its DC value.
  if (auto* source = dynamic_cast<SpiceSourceRecord*>(&record))
    return FindSourceField(*source, param.empty() ? std::string_view("dc.value") : param, stepped);
  return FieldLookup::kNoTable;
}

// dcOnly narrows sources only; the names of a MOSFET or a line come out in full either way. A
// record of another kind gives an empty list.
std::vector<std::string> InstanceFieldNames(const DeviceRecord& record, bool dcOnly) {
  std::vector<std::string> names;
  if (dynamic_cast<const MosfetInstance*>(&record)) {
    for (const MosfetField& field : kMosfetFields) names.emplace_back(field.name);
  } else if (dynamic_cast<const TlineRecord*>(&record)) {
    for (const auto& field : kLosslessLineFields) names.emplace_back(field.first);
  } else if (dynamic_cast<const LossyLineRecord*>(&record)) {
    for (const auto& field : kLossyLineFields) names.emplace_back(field.first);
  } else if (const auto* source = dynamic_cast<const SpiceSourceRecord*>(&record)) {
    for (const SourceField& field : kSourceFields)
      if (FitsSource(field, *source) && (!dcOnly || field.slot == kDcSlot))
        names.push_back(SourceFieldName(field, *source));
  }
  return names;
}
