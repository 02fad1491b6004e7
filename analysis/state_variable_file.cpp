/*
 * Stores the engine's analog and digital state in one byte image and restores it into the same
 * circuit. ReadWriteStateFile is the entry: writing gathers pending digital events and the image
 * before opening the file, reading checks the file against the present circuit before spreading
 * it. WalkImage fixes the order of the sections for counting, gathering and spreading alike, so a
 * change there alters the format in all three. Ticks are stored as distances from TMAX, and a
 * TickFrame turns them back into ticks of the present run.
 */
#include "analysis/state_variable_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "analysis/written_files.h"
#include "core/binary_stream.h"
#include "core/file_names.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/stdio_file.h"
#include "devices/magnetic_cores.h"
#include "engine/digital/analog_digital.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/event_list.h"
#include "engine/digital/flip_flops.h"
#include "engine/engine_state.h"

namespace {

constexpr int kObsoleteStateFile = 13659;
constexpr int kTooFarForTheFormat = 16000 + EOVERFLOW;
// Four int32 fields and two single bytes, 4 * 4 + 2 = 18, as Events walks them. LoadImage computes
// the expected size from this, so both must change together.
constexpr std::size_t kEventBytes = 18;
// An output needs three values, its event tick and two delay adjustments; an input is given the
// same number of slots.
constexpr int kTimesPerPin = 3;

// A pending digital event as the file keeps it.
struct StoredEvent {
  std::int32_t tick = 0;  // relative to TMAX
  std::int32_t node = 0, driver = 0, state = 0;
  std::uint8_t kind = 0, option = 0;
};

enum class Transfer { kCount, kGather, kSpread };

// One walk over the image: counts its bytes, gathers it from the engine or
// spreads it back, so that the three always agree.
class ImageWalk {
 public:
  ImageWalk(Transfer transfer, std::vector<unsigned char>& image) : transfer_(transfer), image_(image) {}

  bool Spreading() const { return transfer_ == Transfer::kSpread; }
  std::size_t Size() const { return at_; }

  // The lowest byte goes first: 0x0102 in two bytes is stored as 02 01. Spreading indexes image_
  // directly, so the image's length must have been checked before. The position advances in all
  // three transfers, which is why Size() also works for a mere count.
  void Unsigned(std::uint64_t& value, int bytes) {
    if (transfer_ == Transfer::kGather)
      for (int i = 0; i < bytes; ++i) image_.push_back(static_cast<unsigned char>(value >> (8 * i)));
    if (transfer_ == Transfer::kSpread) {
      value = 0;
      for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(image_[at_ + static_cast<std::size_t>(i)]) << (8 * i);
    }
    at_ += static_cast<std::size_t>(bytes);
  }
  template <class Integer>
  void Int(Integer& value, int bytes = sizeof(Integer)) {
    std::uint64_t bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    Unsigned(bits, bytes);
    // Sign-extend what was read from fewer bytes than 8.
    if (Spreading()) {
      // For 2 bytes the shift is 48: the stored bytes FE FF read as 0xFFFE and become -2. For 8
      // bytes it is 0 and nothing changes.
      const int shift = 64 - 8 * bytes;
      value = static_cast<Integer>(static_cast<std::int64_t>(bits << shift) >> shift);
    }
  }
  void Double(double& value) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    Unsigned(bits, 8);
    if (Spreading()) value = std::bit_cast<double>(bits);
  }
  // An int kept as a double.
  void IntAsDouble(int& value) {
    double stored = value;
    Double(stored);
    if (Spreading()) value = static_cast<int>(stored);
  }
  // `count` elements; a vector that is shorter holds zeros in the image and
  // is grown when spread.
  template <class Value>
  void Vector(std::vector<Value>& values, std::size_t count) {
    if (Spreading() && values.size() < count) values.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      Value zero{};
      // A missing element is walked through a temporary zero, so counting and gathering leave the
      // engine's vector at its length.
      Value& value = i < values.size() ? values[i] : zero;
      if constexpr (std::is_same_v<Value, double>)
        Double(value);
      else
        Int(value);
    }
  }

 private:
  Transfer transfer_;
  std::vector<unsigned char>& image_;
  std::size_t at_ = 0;
};

// Times in ticks are kept relative to TMAX and carried over to the present
// tick length when the file was written with another one.
struct TickFrame {
  double storedTickLength = 0;
  std::int64_t tmaxTick = 0;

  std::int64_t Relative(std::uint32_t tick) const { return static_cast<std::int64_t>(tick) - tmaxTick; }
  // A relative tick of -3 written at 2 ns per tick becomes -6 at 1 ns. Fractions round up: -3
  // written at 1 ns and read at 2 ns gives -1.5 and so -1. A stored length of 0 means no
  // conversion.
  std::int64_t Absolute(std::int64_t relative) const {
    const double present = TickSeconds();
    if (storedTickLength > 0 && storedTickLength != present)
      relative = static_cast<std::int64_t>(std::ceil(static_cast<double>(relative) * storedTickLength / present));
    return tmaxTick + relative;
  }
};

std::uint32_t ClampTick(std::int64_t tick) {
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(tick, 0, UINT32_MAX));
}

std::size_t VectorSize() { return static_cast<std::size_t>(Engine.UnknownCount) + 3; }

void AnalogStates(ImageWalk& walk) {
  for (std::vector<double>* v : {&Engine.Solution, &Engine.AcceptedSolution, &Engine.OlderAcceptedSolution})
    walk.Vector(*v, VectorSize());
  std::vector<double> cores;
  if (!walk.Spreading()) ExchangeCoreStateVariables(cores, 0);
  // The core count comes from the present circuit in every transfer, with five doubles for each
  // core. When spreading, cores is still empty here; Vector grows it and the exchange below hands
  // the values back.
  const std::size_t coreValues = static_cast<std::size_t>(ExchangeCoreStateVariables(cores, 2)) * 5;
  walk.Vector(cores, coreValues);
  if (walk.Spreading()) ExchangeCoreStateVariables(cores, 1);
  // No length is stored for these two: they are walked at their present size, so they must already
  // be sized for the circuit before a file is read.
  for (std::vector<double>* v : {&Engine.ChargeStates, &Engine.CurrentStates}) walk.Vector(*v, v->size());
}

// The file holds neither counts nor names for these records, so their order and number must be the
// same when reading. Field widths differ and belong to the format: a DAC record takes 3 * 8 + 4 *
// 4 = 40 bytes.
void InterfaceStates(ImageWalk& walk) {
  for (DtoaRecord& r : Interfaces.dtoas) {
    walk.IntAsDouble(r.present);
    walk.IntAsDouble(r.previous);
    for (double* value : {&r.tsw, &r.changeTime, &r.rloTarget, &r.rloStart, &r.rhiTarget, &r.rhiStart})
      walk.Double(*value);
  }
  for (AtodRecord& r : Interfaces.atods)
    for (int* value : {&r.present, &r.next, &r.hazardReported}) walk.IntAsDouble(*value);
  for (DacRecord& r : Interfaces.dacs) {
    walk.Double(r.lastChange);
    walk.Double(r.changeBefore);
    walk.IntAsDouble(r.inputCode);
    for (int* code : {&r.previousCode, &r.presentCode, &r.olderCode, &r.codeBefore}) walk.Int(*code, 4);
  }
  for (AdcRecord& r : Interfaces.adcs)
    for (int* value : {&r.code, &r.previousCode}) walk.IntAsDouble(*value);
}

int OutputSlotCount() { return Digital.DeviceCount > 0 ? Digital.OutputSlotEnd[Digital.DeviceCount] : 0; }

void DigitalStates(ImageWalk& walk) {
  const auto nodes = static_cast<std::size_t>(Digital.NodeCount) + 1;
  for (std::vector<int16_t>* v : {&Digital.NodeState, &Digital.ProjectedState, &Digital.PriorState})
    walk.Vector(*v, nodes);
  // The extra element covers index 0, so one slot is walked even without a digital device.
  const auto slots = static_cast<std::size_t>(OutputSlotCount()) + 1;
  for (std::vector<int16_t>* v : {&Digital.OutputDriveValue, &Digital.OutputProjectedValue}) walk.Vector(*v, slots);
}

void StepHistory(ImageWalk& walk) {
  walk.Double(Engine.TimeStep);
  for (double& step : Engine.PreviousSteps) walk.Double(step);
  walk.Double(Engine.StepRatio);
}

// Ticks stay relative here, because the tick length needed to convert them comes later in the
// image, with DigitalTiming.
void Events(ImageWalk& walk, std::vector<StoredEvent>& events) {
  for (StoredEvent& event : events) {
    for (std::int32_t* value : {&event.tick, &event.node, &event.driver, &event.state}) walk.Int(*value);
    walk.Int(event.kind);
    walk.Int(event.option);
  }
}

// The tick fields of a device's pins: per output its event tick and its two
// delay adjustments; the flip-flop check times fill the input blocks.
struct PinTimes {
  std::vector<std::uint32_t*> ticks;   // relative to TMAX in the file
  std::vector<std::int32_t*> values;   // stored as they are
};

// Returns pointers into the live records, so that the same list serves gathering and spreading.
// The order of the entries is their order in the file. Devices without a flip-flop record pass
// null and get no ticks.
PinTimes TimesOf(int device, FlipFlopCheckRecord* checks) {
  PinTimes times;
  if (checks)
    times.ticks = {&checks->presetFall, &checks->presetRelease, &checks->clearFall, &checks->clearRelease,
                   &checks->lastFalling, &checks->lastRising, &checks->dataChange, &checks->kChange};
  for (int i = 1; i <= Digital.Outputs(device); ++i) {
    const auto slot = static_cast<std::size_t>(Digital.OutputSlot(device, i));
    times.values.push_back(&Digital.FallDelayAdjust[slot]);
    times.values.push_back(&Digital.RiseDelayAdjust[slot]);
  }
  return times;
}

void DeviceTimes(ImageWalk& walk, const TickFrame& frame, int device) {
  auto* checks = dynamic_cast<FlipFlopCheckRecord*>(Digital.DeviceAux[static_cast<std::size_t>(device)].get());
  const PinTimes times = TimesOf(device, checks);
  // A device with 4 inputs has 12 slots of 8 bytes. With a flip-flop record the first 8 carry its
  // check times and the other 4 hold zeros; without one all 12 are zeros, which are skipped over
  // when spreading.
  const int inputSlots = (Digital.Pins(device) - Digital.Outputs(device)) * kTimesPerPin;
  for (int k = 0; k < inputSlots; ++k) {
    std::uint32_t* tick = k < static_cast<int>(times.ticks.size()) ? times.ticks[static_cast<std::size_t>(k)] : nullptr;
    std::int64_t relative = tick ? frame.Relative(*tick) : 0;
    walk.Int(relative);
    if (walk.Spreading() && tick) *tick = ClampTick(frame.Absolute(relative));
  }
  for (int i = 1; i <= Digital.Outputs(device); ++i) {
    std::int32_t& eventTick = Digital.OutputEventTick[static_cast<std::size_t>(Digital.OutputSlot(device, i))];
    std::int64_t relative = frame.Relative(static_cast<std::uint32_t>(eventTick));
    walk.Int(relative);
    // The field is a signed 32-bit integer, so a later tick is capped at INT32_MAX instead of
    // wrapping.
    if (walk.Spreading()) eventTick = static_cast<std::int32_t>(std::min<std::int64_t>(frame.Absolute(relative), INT32_MAX));
    for (int j = 0; j < 2; ++j) {
      // Widened to 8 bytes like the ticks. Output 2 finds its pair at entries 2 and 3 of the list.
      std::int64_t value = *times.values[static_cast<std::size_t>(2 * (i - 1) + j)];
      walk.Int(value);
      if (walk.Spreading()) *times.values[static_cast<std::size_t>(2 * (i - 1) + j)] = static_cast<std::int32_t>(value);
    }
  }
}

void DigitalTiming(ImageWalk& walk, TickFrame& frame) {
  double tickLength = TickSeconds();
  double tmax = Engine.Tmax;
  walk.Double(tickLength);
  walk.Double(tmax);
  // Has to be set before the devices are walked, since their ticks are converted with it; the
  // caller's event scheduling uses the same frame afterwards. The TMAX read from the file is not
  // applied: times are anchored at the present one.
  frame.storedTickLength = walk.Spreading() ? tickLength : 0;
  for (int device = 1; device <= Digital.DeviceCount; ++device) DeviceTimes(walk, frame, device);
}

// The whole image but the events.
void WalkImage(ImageWalk& walk, std::vector<StoredEvent>& events, TickFrame& frame) {
  // The count leads the image because spreading must size the event list before it reaches the
  // event section, and LoadImage reads it ahead to compute the expected size. A negative count is
  // taken as 0.
  auto count = static_cast<std::int32_t>(events.size());
  walk.Int(count);
  if (walk.Spreading()) events.resize(static_cast<std::size_t>(std::max(count, 0)));
  AnalogStates(walk);
  InterfaceStates(walk);
  DigitalStates(walk);
  StepHistory(walk);
  Events(walk, events);
  DigitalTiming(walk, frame);
}

TickFrame PresentFrame() { return {0, static_cast<std::int64_t>(TimeToTick(Engine.Tmax))}; }

// The image's size for the present circuit with no events.
std::size_t BaseImageSize() {
  std::vector<unsigned char> none;
  std::vector<StoredEvent> events;
  TickFrame frame = PresentFrame();
  ImageWalk walk(Transfer::kCount, none);
  WalkImage(walk, events, frame);
  return walk.Size();
}

// Entries that are not digital are left out. A distance from TMAX beyond the int32 range fails the
// whole write, since the file could not hold it.
int GatherEvents(std::vector<StoredEvent>& events) {
  const TickFrame frame = PresentFrame();
  for (EventEntry* e = ::Events.Head(); e; e = e->next) {
    if (!e->IsDigital) continue;
    const std::int64_t relative = frame.Relative(e->Tick);
    if (relative < INT32_MIN || relative > INT32_MAX) return kTooFarForTheFormat;
    events.push_back({static_cast<std::int32_t>(relative), e->Node, e->Driver, e->NewState, e->Kind, e->Option});
  }
  return status::kOk;
}

// Zero entries take the largest step: 2, 0, 1 becomes 2, 2, 1. When all are zero, each becomes
// maxStep.
void FillStepHistory(double maxStep) {
  double largest = 0;
  for (double step : Engine.PreviousSteps) largest = std::max(largest, step);
  if (largest == 0) largest = maxStep;
  for (double& step : Engine.PreviousSteps)
    if (step == 0) step = largest;
}

// Reports here and returns the code for an already reported error, so callers pass it on without a
// second message.
int Fail(std::string_view path, int code) {
  ReportMessage("EM", code, "File:", path);
  return status::kAlreadyReported;
}

int WriteStateFile(std::string_view path) {
  std::vector<StoredEvent> events;
  // Gathering comes before the file is opened, so an event too far away or an image above
  // INT32_MAX bytes leaves an earlier file as it was.
  if (const int st = GatherEvents(events)) return Fail(path, st);
  std::vector<unsigned char> image;
  TickFrame frame = PresentFrame();
  ImageWalk walk(Transfer::kGather, image);
  WalkImage(walk, events, frame);
  if (image.size() > INT32_MAX) return Fail(path, kTooFarForTheFormat);
  BinaryStream stream;
  int st = stream.OpenReplace(path);
  if (st == 0) st = stream.WriteHeader("TOP", kStateFileVersion);
  if (st == 0) st = stream.WriteInt32(static_cast<std::int32_t>(image.size()));
  if (st == 0) st = stream.Write(image.data(), image.size());
  // Closes after a failure too, but the first error is the one reported.
  if (const int closed = stream.Close(); st == 0) st = closed;
  return st ? Fail(path, st) : status::kOk;
}

// The image of the file, when its header and its size fit the present
// circuit: its size word, the size its event count makes and the file's
// length must all agree.
int LoadImage(std::string_view path, std::vector<unsigned char>& image) {
  BinaryStream stream;
  std::int32_t version = 0;
  int st = stream.OpenRead(path);
  if (st == 0) st = stream.ReadHeader("TOP", version);
  if (st) return Fail(path, st);
  const std::int64_t size = stream.ReadInt32();
  const std::int64_t events = stream.ReadInt32();
  // With a base size of 1000 and 2 events the size word must be 1036 and the file 24 + 4 + 1036 =
  // 1064 bytes long. Nothing has been spread yet, so a refused file does not leave the engine half
  // restored.
  const std::int64_t expected = static_cast<std::int64_t>(BaseImageSize()) + events * static_cast<std::int64_t>(kEventBytes);
  const std::int64_t length = FileLength(stream.File());
  const bool fits = stream.Error() == 0 && version == kStateFileVersion && events >= 0 && size == expected &&
                    length == static_cast<std::int64_t>(BinaryStream::kHeaderSize) + 4 + size;
  if (!fits) return Fail(path, kObsoleteStateFile);
  image.resize(static_cast<std::size_t>(size));
  // The event count was read to check the size; the image starts with it.
  fseeko(stream.File(), static_cast<off_t>(BinaryStream::kHeaderSize) + 4, SEEK_SET);
  if ((st = stream.Read(image.data(), image.size()))) return Fail(path, st);
  return status::kOk;
}

int ReadStateFile(std::string_view path, bool transient) {
  std::vector<unsigned char> image;
  if (const int st = LoadImage(path, image)) return st;
  std::vector<StoredEvent> events;
  TickFrame frame = PresentFrame();
  ImageWalk walk(Transfer::kSpread, image);
  // Must run before the events are scheduled: it fills both the list and the stored tick length
  // that Absolute needs.
  WalkImage(walk, events, frame);
  // Other analyses get the restored states, but the file's pending events are dropped.
  if (!transient) return status::kOk;
  for (const StoredEvent& event : events) {
    const std::int64_t tick = frame.Absolute(event.tick);
    // An event whose converted tick does not fit 32 bits is skipped without failing the read.
    if (tick < 0 || tick > UINT32_MAX) continue;
    if (const int st = ::Events.ScheduleEvent(static_cast<std::uint32_t>(tick), event.kind, event.option, 1, event.node,
                                              event.driver, event.state))
      return Fail(path, st);
  }
  return status::kOk;
}

}  // namespace

std::string StateFileName(std::string_view documentPath) {
  std::string path(documentPath);
  return ReplaceExtension(path, "TOP");
}

// The step history is filled after either direction and even after a failure. A written file
// therefore holds the history as it was before the zeros were replaced, while the engine goes on
// with the filled one.
int ReadWriteStateFile(bool write, std::string_view path, double maxStep, bool transient) {
  const int st = write ? WriteStateFile(path) : ReadStateFile(path, transient);
  if (write && st == status::kOk) NoteWrittenFile(path);
  FillStepHistory(maxStep);
  return st;
}
