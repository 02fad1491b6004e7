// The analysis sections of a circuit file that the document's analysis state
// holds: "Limits" with its "WaveForm" sections, "Monte Carlo Options",
// "Stepping", "DSP" and "TF".

#include <algorithm>
#include <cmath>
#include <string>

#include "circuit/analysis_state.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/attribute_kind.h"
#include "circuit/circuit_settings.h"
#include "circuit/object_kinds.h"
#include "circuit/part_attributes.h"
#include "circuit/part_kinds.h"
#include "core/format_text.h"
#include "core/key_values.h"
#include "core/number_text_trim.h"
#include "core/parse_number.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_to_number.h"

namespace {

// Indexed by analysis kind. WriteDsp uses the first two letters as key prefixes, and ReadDsp tests
// for the same letters as literals, so a changed letter must change in both.
constexpr char kKindLetters[] = {'T', 'A', 'D'};
// These limits apply when a file is read. The writers put out whatever text the state holds,
// without cutting it.
constexpr std::size_t kRunsTextMax = 64;
constexpr std::size_t kDspTextMax = 19;
constexpr std::size_t kInputSourceMax = 49;

// The readers store each key straight into the document through this reference, so keys read
// before an error stay in the state.
AnalysisState& State(CircuitFileStream& stream) { return stream.document->analysis; }

// The analysis kind an "Analysis" key names, or null for a name of no kind
// (the keys that follow it are then skipped).
AnalysisKindState* KindNamedBy(CircuitFileStream& stream, const std::string& value) {
  // A negative result must be caught before the cast, which would turn it into a huge index into
  // the kinds array.
  const int kind = ParseAnalysisName(value);
  return kind < 0 ? nullptr : &State(stream).kinds[static_cast<std::size_t>(kind)];
}

// Asked by the "Limits" and "WaveForm" readers, which then drop their section and leave the state
// as it was.
bool SkipsAnalysis(const CircuitFileStream& stream) { return (stream.loadOptions & kLoadSkipAnalysis) != 0; }

// Uses up the section's lines without parsing them, so that no unread keys are left in the stream
// for whatever reads next.
void DropSection(CircuitFileStream& stream) {
  while (stream.NextKeyLine()) {
  }
}

// A type that is none of the three named ones means "no explicit type", which is spelled
// differently for the two sweeps. Both spellings read back as kSweepAuto.
std::string_view SweepTypeName(int sweep, int type) {
  switch (type) {
    case kSweepLinear: return "Linear";
    case kSweepLog: return "Log";
    case kSweepList: return "List";
    default: return sweep == 1 ? "Auto" : "None";
  }
}

// "Auto", "None" and unknown names all fall through to kSweepAuto, so there is no error result to
// check.
int ParseSweepType(std::string_view name) {
  if (EqualsNoCase(name, "Linear")) return kSweepLinear;
  if (EqualsNoCase(name, "Log")) return kSweepLog;
  if (EqualsNoCase(name, "List")) return kSweepList;
  return kSweepAuto;
}

// Files up to version 5.20 write a value format without "E", or with "G", as
// "5.<digits>".
void WriteNumberFormatKey(CircuitFileStream& stream, std::string_view key, const std::string& format) {
  // At version 5.20 the format "3" goes out as "5.3", and ParseOldNumberFormat turns that back
  // into "3". A format such as "3E" is written unchanged.
  const bool old = stream.Version() <= kVersion520 &&
                   (format.find_first_of("Ee") == std::string::npos || format.find_first_of("Gg") != std::string::npos);
  stream.WriteKeyText(key, old ? FormatText("5.%d", TextToInt(format)) : format);
}

// Drops everything up to the first dot: "5.3" gives "3". Text without a dot is returned whole,
// which is why the reader can call this without asking for the file's version.
std::string ParseOldNumberFormat(std::string_view value) {
  const std::size_t dot = value.find('.');
  return std::string(dot == std::string_view::npos ? value : value.substr(dot + 1));
}

// ---------------------------------------------------------------- "WaveForm"

std::string WaveformOptionsText(int options) {
  // Options 0x60 give "OUTPUT,LINEARX". Bits outside the three listed are not saved, and no bits
  // give an empty text.
  std::string text;
  // The spelled-out std::pair on the first element fixes the element type of the list; bare braces
  // alone could not be deduced.
  for (const auto& [bit, word] : {std::pair{kWaveOutput, "OUTPUT"}, {kWaveLinearX, "LINEARX"}, {kWaveLinearY, "LINEARY"}}) {
    if ((options & bit) == 0) continue;
    if (!text.empty()) text += ',';
    text += word;
  }
  return text;
}

// Leaving the key out stands for an empty text. It reads back the same only if the field was empty
// before loading, as it is in a fresh row or a cleared state.
void WriteTextIfSet(CircuitFileStream& stream, std::string_view key, const std::string& text) {
  if (!text.empty()) stream.WriteKeyText(key, text);
}

void WriteWaveForm(CircuitFileStream& stream, int kind, const CurveRow& row) {
  const int version = stream.Version();
  stream.WriteSectionHeader("WaveForm");
  // Must come before the row's other keys: ReadWaveForm creates the row at this key and ignores
  // keys that precede it.
  stream.WriteKeyAnalysis(kind);
  stream.WriteKeyText("Options", WaveformOptionsText(row.options));
  // Rows from files without this key keep the alias -1, which FixOldCurveRows replaces with a free
  // number for versions up to 6.00.
  if (version == kVersion700) stream.WriteKeyInt("AliasID", row.aliasId);
  if (row.plotGroup != 0) stream.WriteKeyText("Plt", std::string(1, row.plotGroup));
  WriteTextIfSet(stream, "XExp", row.xExpression);
  WriteTextIfSet(stream, "YExp", row.yExpression);
  WriteTextIfSet(stream, "XRng", row.xRange);
  WriteTextIfSet(stream, "YRng", row.yRange);
  if (version == kVersion700) {
    WriteTextIfSet(stream, "Range Grid X", row.rangeGridX);
    WriteTextIfSet(stream, "Range Bold X", row.rangeBoldX);
    WriteTextIfSet(stream, "Range Grid Y", row.rangeGridY);
    WriteTextIfSet(stream, "Range Bold Y", row.rangeBoldY);
  }
  if (!row.valueFormatX.empty()) WriteNumberFormatKey(stream, "VFmtX", row.valueFormatX);
  if (!row.valueFormatY.empty()) WriteNumberFormatKey(stream, "VFmtY", row.valueFormatY);
  if (!row.scaleFormatY.empty()) {
    stream.WriteKeyText("SFmtX", row.scaleFormatX);
    stream.WriteKeyText("SFmtY", row.scaleFormatY);
  }
  // Width 1 is the default of a new row, so a missing key reads back as 1.
  if (row.lineWidth > 1) stream.WriteKeyInt("LWdth", row.lineWidth);
  if (version == kVersion700) {
    // 1 is Polar and any other non-zero type is written as Smith; the reader makes the same split.
    // Type 0 is expressed by leaving the key out.
    if (row.chartType != 0) stream.WriteKeyText("Chart Type", row.chartType == 1 ? "Polar" : "Smith");
    if (row.showDataPoints) stream.WriteKeyText("SHOW DATA POINTS", "True");
    WriteTextIfSet(stream, "Data Points", row.dataPoints);
  }
  // Before 6.00 a single "Color" key carries the line colour, and the row ends here: pattern,
  // rainbow, separate text colour and slope are not written.
  if (version < kVersion600) {
    if (row.lineColour > 0) stream.WriteKeyInt("Color", row.lineColour);
    return;
  }
  stream.WriteKeyPattern("Pattern", row.linePattern);
  if (row.rainbow) stream.WriteKeyText("Rainbow", "True");
  if (row.lineColour > 0) stream.WriteKeyColor("Line Color", row.lineColour);
  if (row.textColour > 0) stream.WriteKeyColor("Text Color", row.textColour);
  if (row.slope != 0) stream.WriteKeySlope("Slope Calculation", row.slope);
}

// Keys are compared exactly with upper-case literals, so a new key must be entered here in upper
// case even though the writer spells it in mixed case. Unknown keys are ignored.
void ReadWaveFormKey(CurveRow& row, const std::string& key, const std::string& value) {
  struct TextKey {
    const char* key;
    // A member pointer lets one loop fill every field that takes its value unchanged. Keys that
    // need converting belong in the chain below.
    std::string CurveRow::*field;
  };
  static const TextKey kTexts[] = {
      {"XEXP", &CurveRow::xExpression},        {"YEXP", &CurveRow::yExpression},
      {"XRNG", &CurveRow::xRange},             {"YRNG", &CurveRow::yRange},
      {"RANGE GRID X", &CurveRow::rangeGridX}, {"RANGE GRID Y", &CurveRow::rangeGridY},
      {"RANGE BOLD X", &CurveRow::rangeBoldX}, {"RANGE BOLD Y", &CurveRow::rangeBoldY},
      {"DATA POINTS", &CurveRow::dataPoints},  {"SFMTX", &CurveRow::scaleFormatX},
      {"SFMTY", &CurveRow::scaleFormatY},
  };
  for (const TextKey& text : kTexts) {
    if (key == text.key) {
      row.*text.field = value;
      return;
    }
  }
  if (key == "OPTIONS") {
    row.options = ParseWaveformOptions(value);
  } else if (key == "PLT") {
    // The group is a single character: the rest of a longer value is dropped, and an empty value
    // means no group.
    row.plotGroup = value.empty() ? 0 : value[0];
  } else if (key == "ALIASID") {
    row.aliasId = TextToInt(value);
  } else if (key == "LWDTH") {
    // A width outside 1..kMaxCurveLineWidth becomes 1, which keeps the range that CurveRow
    // promises.
    row.lineWidth = TextToIntInRange(value, 1, kMaxCurveLineWidth, 1);
  } else if (key == "VFMTX") {
    row.valueFormatX = ParseOldNumberFormat(value);
  } else if (key == "VFMTY") {
    row.valueFormatY = ParseOldNumberFormat(value);
  } else if (key == "PATTERN") {
    row.linePattern = ParsePatternName(value);
  } else if (key == "RAINBOW") {
    row.rainbow = ParseTrue(value);
  } else if (key == "SHOW DATA POINTS") {
    row.showDataPoints = ParseTrue(value);
  } else if (key == "CHART TYPE") {
    row.chartType = EqualsNoCase(value, "Polar") ? 1 : 2;
  } else if (key == "COLOR") {
    // The old key has one colour for both uses, so the text colour follows the line colour.
    row.lineColour = row.textColour = ParseColorIndex(value);
  } else if (key == "LINE COLOR") {
    row.lineColour = ParseColorIndex(value);
  } else if (key == "TEXT COLOR") {
    row.textColour = ParseColorIndex(value);
  } else if (key == "SLOPE CALCULATION") {
    row.slope = ParseSlopeName(value);
  }
}

int ReadWaveForm(CircuitFileStream& stream) {
  if (SkipsAnalysis(stream)) {
    DropSection(stream);
    return stream.Error();
  }
  // Points into a vector that may reallocate when it grows. Within this loop it grows only at an
  // "Analysis" key, and that same step replaces the pointer.
  CurveRow* row = nullptr;
  bool ignored = false;  // an "Analysis" that names no kind ends the section's use
  std::string key, value;
  while (stream.NextKey(key, value)) {
    // The loop goes on without using the keys, so that the section is still read to its end.
    if (ignored) continue;
    if (key == "ANALYSIS") {
      const int kind = ParseAnalysisName(value);
      ignored = kind < 0;
      // Each section adds one row at the end, so the order of the sections in the file becomes the
      // order of the curves.
      if (!ignored) row = &State(stream).kinds[static_cast<std::size_t>(kind)].curveRows.emplace_back();
    } else if (row) {
      ReadWaveFormKey(*row, key, value);
    }
  }
  return stream.Error();
}

// ---------------------------------------------------------------- "Limits"

void WriteLimits(CircuitFileStream& stream, int kind) {
  const int version = stream.Version();
  const AnalysisKindState& state = State(stream).kinds[static_cast<std::size_t>(kind)];
  const AnalysisLimits& limits = state.limits;
  stream.WriteSectionHeader("Limits");
  stream.WriteKeyAnalysis(kind);
  const std::vector<std::string_view>& keys = LimitKeys(kind);
  // Keys and texts are matched by position alone. AnalysisState::Clear gives texts the length of
  // the key list, and code that replaces texts must keep that length.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // A copy, so that the change for 5.20 below affects the file and not the open document.
    std::string text = limits.texts[i];
    // A 5.20 file has no sweep type keys, so an unused second sweep must show in the "I2" text
    // itself. With the type kSweepAuto, a leftover "1m" is written as "None"; otherwise
    // DeriveOldSweepTypes would read it back as a linear sweep.
    if (version == kVersion520 && kind == 2 && keys[i] == "I2" && !text.empty() && limits.sweep2Type == kSweepAuto) {
      text = "None";
    }
    WriteTextIfSet(stream, keys[i], text);
  }
  stream.WriteKeyInt("OPT", limits.options);
  if (version == kVersion700 && limits.plusMark) stream.WriteKeyText("PLUSMARK", "True");
  if (version >= kVersion600) {
    stream.WriteKeyTrueFalse("Horizontal Cursor", limits.horizontalCursor != 0);
    stream.WriteKeyText("Temperature Type", limits.temperatureList ? "List" : "Linear");
    if (kind == 2) {
      stream.WriteKeyText("Sweep1 type", SweepTypeName(1, limits.sweep1Type));
      stream.WriteKeyText("Sweep2 type", SweepTypeName(2, limits.sweep2Type));
    }
  }
  // The rows follow their kind's limits, but each names its own kind, so reading them does not
  // depend on this placement.
  for (const CurveRow& row : state.curveRows) WriteWaveForm(stream, kind, row);
}

void ReadLimitsKey(AnalysisState& state, int kind, const std::string& key, const std::string& value) {
  AnalysisLimits& limits = state.kinds[static_cast<std::size_t>(kind)].limits;
  // A value that is neither word leaves the setting as it was.
  if (key == "TEMPERATURE TYPE") {
    if (EqualsNoCase(value, "LINEAR")) limits.temperatureList = 0;
    if (EqualsNoCase(value, "LIST")) limits.temperatureList = 1;
  } else if (key == "OPT") {
    limits.options = TextToInt(value);
  } else if (key == "PLUSMARK") {
    limits.plusMark = ParseTrue(value);
  } else if (key == "HORIZONTAL CURSOR") {
    limits.horizontalCursor = ParseTrue(value);
  } else if (kind == 2 && key == "SWEEP1 TYPE") {
    // The test on the kind keeps the sweep types to DC. For another kind the key falls through to
    // the search below, where it matches nothing.
    limits.sweep1Type = ParseSweepType(value);
  } else if (kind == 2 && key == "SWEEP2 TYPE") {
    limits.sweep2Type = ParseSweepType(value);
  } else {
    const std::vector<std::string_view>& keys = LimitKeys(kind);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // Here the comparison ignores case, because LimitKeys holds the mixed-case spellings used
      // for writing while the other keys are matched in upper case.
      if (EqualsNoCase(keys[i], key)) limits.texts[i] = value;
    }
  }
}

void DeriveOldSweepTypes(AnalysisLimits& limits) {
  // Position 1 is "I2" in the DC list of LimitKeys; reordering that list would make this read
  // another limit.
  const std::string& i2 = limits.texts[1];
  limits.sweep1Type = kSweepAuto;
  // "1m" gives a linear sweep, while an empty text, "None" in any case and "0" give kSweepAuto.
  // The last is a comparison of text, so "0.0" counts as a linear sweep.
  limits.sweep2Type = !i2.empty() && !EqualsNoCase(i2, "None") && i2 != "0" ? kSweepLinear : kSweepAuto;
}

int ReadLimits(CircuitFileStream& stream) {
  if (SkipsAnalysis(stream)) {
    DropSection(stream);
    return stream.Error();
  }
  // Stays -1 until an "Analysis" key names the kind; keys before that have nowhere to go and are
  // dropped.
  int kind = -1;
  bool ignored = false;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    if (ignored) continue;
    if (key == "ANALYSIS") {
      kind = ParseAnalysisName(value);
      ignored = kind < 0;
    } else if (kind >= 0) {
      ReadLimitsKey(State(stream), kind, key, value);
    }
  }
  // Waits for the end of the section, because the result depends on the "I2" text and that key may
  // stand anywhere in it.
  if (kind == 2 && stream.Version() == kVersion520) DeriveOldSweepTypes(State(stream).kinds[2].limits);
  return stream.Error();
}

// ---------------------------------------------------------------- "Monte Carlo Options"

constexpr const char* kDistributions[] = {"Normal", "Linear", "Worst Case"};

void WriteMonteCarloOptions(CircuitFileStream& stream, int kind) {
  const AnalysisKindState& state = State(stream).kinds[static_cast<std::size_t>(kind)];
  stream.WriteSectionHeader("Monte Carlo Options");
  stream.WriteKeyAnalysis(kind);
  stream.WriteKeyOnOff("Status", (state.monteCarlo & kMonteCarloOn) != 0);
  // The low two bits are 0 for no distribution, else one more than the index into kDistributions:
  // the word 0x1002 is written as Status on and "Linear".
  const int distribution = state.monteCarlo & 3;
  if (distribution >= 1) stream.WriteKeyText("Distribution", kDistributions[distribution - 1]);
  stream.WriteKeyText("Number of Runs", state.monteCarloRuns);
  WriteTextIfSet(stream, "Performance", state.monteCarloPerformance);
}

// Every kind without a distribution gets Normal.
void GiveMonteCarloDistributions(AnalysisState& state) {
  for (AnalysisKindState& kind : state.kinds) {
    if ((kind.monteCarlo & 3) == 0) kind.monteCarlo |= 1;
  }
}

int ReadMonteCarloOptions(CircuitFileStream& stream) {
  // Null until an "Analysis" key names a kind, and keys met before then are skipped.
  AnalysisKindState* state = nullptr;
  bool ignored = false;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    if (ignored) continue;
    if (key == "ANALYSIS") {
      state = KindNamedBy(stream, value);
      ignored = state == nullptr;
    } else if (!state) {
      continue;
    } else if (key == "STATUS") {
      // "Off" clears the bit, so that what the file says is what is read.
      state->monteCarlo = ParseOn(value) ? state->monteCarlo | kMonteCarloOn : state->monteCarlo & ~kMonteCarloOn;
    } else if (key == "DISTRIBUTION") {
      for (int d = 0; d < 3; ++d) {
        if (EqualsNoCase(value, kDistributions[d])) state->monteCarlo |= d + 1;
      }
    } else if (key == "NUMBER OF RUNS") {
      state->monteCarloRuns = CopyTextBounded(value, kRunsTextMax + 1);
    } else if (key == "PERFORMANCE") {
      state->monteCarloPerformance = value;
    }
  }
  GiveMonteCarloDistributions(State(stream));
  return stream.Error();
}

// ---------------------------------------------------------------- "Stepping"

bool IsUnusedSlot(const StepSlot& slot) {
  // Compares with the defaults of StepSlot, so leaving such a slot out of the file loses nothing:
  // a fresh state already has it in this form. A slot that is enabled or uses another method
  // counts as used even with empty texts. The device index is not compared.
  return slot.flags == (kStepLinear | kStepComponent) && slot.name.empty() && slot.param.empty() &&
         slot.from.empty() && slot.to.empty() && slot.value.empty();
}

// If several type bits are set, the first match wins: Model, then Component, then Symbolic. With
// none set the result is empty and the writer leaves the key out.
std::string_view StepParamKindName(int flags) {
  if (flags & kStepModel) return "Model";
  if (flags & kStepComponent) return "Component";
  if (flags & kStepSymbolic) return "Symbolic";
  return {};
}

// 0 for an unknown name lets the reader OR the result in without effect; FinishAnalysisAfterLoad
// then supplies the component type.
int StepParamKindByName(std::string_view name) {
  if (EqualsNoCase(name, "Model")) return kStepModel;
  if (EqualsNoCase(name, "Component")) return kStepComponent;
  if (EqualsNoCase(name, "Symbolic")) return kStepSymbolic;
  return 0;
}

int BusiestSteppingKind(const AnalysisState& state) {
  int busiest = 0;
  // Starting below zero makes kind 0 the answer when nothing is enabled. The strict comparison
  // below gives a tie to the lower kind: counts of 0, 2 and 2 choose kind 1.
  int most = -1;
  for (int kind = 0; kind < 3; ++kind) {
    const auto& slots = state.kinds[static_cast<std::size_t>(kind)].stepSlots;
    const int enabled = static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](const StepSlot& slot) { return (slot.flags & kStepEnabled) != 0; }));
    if (enabled > most) {
      most = enabled;
      busiest = kind;
    }
  }
  return busiest;
}

// One lookup for the whole program, not one per document. The reference lets SetStepDeviceLookup
// assign it and StepDeviceOf read it; it is null until set.
StepDeviceLookup& InstalledStepDeviceLookup() {
  static StepDeviceLookup lookup = nullptr;
  return lookup;
}

void WriteStepSlot(CircuitFileStream& stream, int kind, int index, bool first) {
  const AnalysisKindState& state = State(stream).kinds[static_cast<std::size_t>(kind)];
  const StepSlot& slot = state.stepSlots[static_cast<std::size_t>(index)];
  stream.WriteSectionHeader("Stepping");
  if (stream.Version() >= kVersion600) stream.WriteKeyAnalysis(kind);
  // Written ahead of the slot's other keys, since ReadStepping ignores those until it knows the
  // slot.
  stream.WriteKeyInt("Index", index + 1);
  // The setting belongs to the kind, not to the slot, so it is written once, with the first slot
  // that is.
  if (first && state.simultaneous) stream.WriteKeyText("Simultaneous", "Yes");
  // "Off" needs no key: the reader clears the flags at "Index" and sets this bit only on request.
  if (slot.flags & kStepEnabled) stream.WriteKeyText("Status", "On");
  // The device number is looked up afresh from the name; a negative result, as when no lookup is
  // installed, leaves the key out.
  if (stream.Version() == kVersion520)
    if (const int device = StepDeviceOf(slot.name); device >= 0) stream.WriteKeyInt("Device", device);
  // A linear slot gets no "Method" key. Reading then finds no method bit, and
  // FinishAnalysisAfterLoad sets the linear one.
  if (slot.flags & kStepLog) {
    stream.WriteKeyText("Method", "Log");
  } else if ((slot.flags & kStepList) && !(slot.flags & kStepLinear)) {
    stream.WriteKeyText("Method", "List");
  }
  WriteTextIfSet(stream, "Parameter Type", std::string(StepParamKindName(slot.flags)));
  WriteTextIfSet(stream, "Name", slot.name);
  WriteTextIfSet(stream, "Param", slot.param);
  WriteTextIfSet(stream, "From", slot.from);
  WriteTextIfSet(stream, "To", slot.to);
  WriteTextIfSet(stream, "Value", slot.value);
}

void WriteStepping(CircuitFileStream& stream) {
  const int version = stream.Version();
  // Versions other than 7.00 get the first 10 slots; later ones are not written.
  const int slots = version == kVersion700 ? kStepSlotCount : 10;
  // From 6.00 on every kind has its own slots. Older files hold those of one kind, so the kind
  // with the most enabled slots is chosen, and CopyTransientStepping gives them to all three on
  // loading.
  const int firstKind = version >= kVersion600 ? 0 : BusiestSteppingKind(State(stream));
  const int lastKind = version >= kVersion600 ? 2 : firstKind;
  for (int kind = firstKind; kind <= lastKind; ++kind) {
    bool first = true;
    for (int index = 0; index < slots; ++index) {
      // Skipped slots leave gaps in the numbering, which "Index" preserves: a lone third slot is
      // written with index 3 and returns to its place.
      if (IsUnusedSlot(State(stream).kinds[static_cast<std::size_t>(kind)].stepSlots[static_cast<std::size_t>(index)])) continue;
      WriteStepSlot(stream, kind, index, first);
      // Cleared only once a slot has been written, so "Simultaneous" is not lost when slot 1 is
      // unused.
      first = false;
    }
  }
}

int ReadStepping(CircuitFileStream& stream) {
  // Sections of 5.20 carry no "Analysis" key, so their slots go to kind 0 from the start.
  AnalysisKindState* state = stream.Version() == kVersion520 ? &State(stream).kinds[0] : nullptr;
  StepSlot* slot = nullptr;
  bool ignored = false;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    if (ignored) continue;
    if (key == "ANALYSIS") {
      state = KindNamedBy(stream, value);
      ignored = state == nullptr;
      // Without this, keys after a second "Analysis" would still land in the previous kind's slot
      // until the next "Index".
      slot = nullptr;
      continue;
    }
    if (!state) continue;
    if (key == "INDEX") {
      // Slots are numbered from 1; any other number names the first.
      const int index = TextToIntInRange(value, 1, kStepSlotCount, 1) - 1;
      slot = &state->stepSlots[static_cast<std::size_t>(index)];
      // The keys below only add bits, so the default linear and component bits must go first:
      // "Log" with "Component" gives 0x09 here, but would give 0x0b on top of the defaults.
      // Whatever the file leaves out is filled in by FinishAnalysisAfterLoad.
      slot->flags = 0;
    } else if (!slot) {
      continue;
    } else if (key == "SIMULTANEOUS") {
      state->simultaneous = ParseYes(value);
    } else if (key == "DEVICE") {
      slot->deviceIndex = TextToInt(value);
    } else if (key == "METHOD") {
      if (EqualsNoCase(value, "Log")) slot->flags |= kStepLog;
      if (EqualsNoCase(value, "Linear")) slot->flags |= kStepLinear;
      if (EqualsNoCase(value, "List")) slot->flags |= kStepList;
    } else if (key == "PARAMETER TYPE") {
      slot->flags |= StepParamKindByName(value);
    } else if (key == "STATUS") {
      if (ParseOn(value)) slot->flags |= kStepEnabled;
    } else if (key == "NAME") {
      slot->name = value;
    } else if (key == "PARAM") {
      slot->param = value;
    } else if (key == "FROM") {
      slot->from = value;
    } else if (key == "TO") {
      slot->to = value;
    } else if (key == "VALUE") {
      slot->value = value;
    }
  }
  return stream.Error();
}

// ---------------------------------------------------------------- "DSP", "TF"

void WriteDsp(CircuitFileStream& stream) {
  for (int kind = 0; kind < 2; ++kind) {
    const DspSettings& dsp = State(stream).dsp[static_cast<std::size_t>(kind)];
    const char letter = kKindLetters[kind];
    // Status is written even when off, so each of the two kinds has at least this key.
    stream.WriteKeyOnOff(FormatText("%c.Status", letter), dsp.status != 0);
    WriteTextIfSet(stream, FormatText("%c.Max", letter), dsp.max);
    WriteTextIfSet(stream, FormatText("%c.Min", letter), dsp.min);
    WriteTextIfSet(stream, FormatText("%c.NPts", letter), dsp.points);
  }
}

int ReadDsp(CircuitFileStream& stream) {
  std::string key, value;
  while (stream.NextKey(key, value)) {
    // The length test comes first so that key[1] exists and something follows the dot. "T.MAX"
    // splits into kind 0 and "MAX".
    if (key.size() < 3 || key[1] != '.') continue;
    const int kind = key[0] == 'T' ? 0 : key[0] == 'A' ? 1 : -1;
    if (kind < 0) continue;
    DspSettings& dsp = State(stream).dsp[static_cast<std::size_t>(kind)];
    const std::string_view rest = std::string_view(key).substr(2);
    const std::string text = CopyTextBounded(value, kDspTextMax + 1);
    if (rest == "STATUS") dsp.status = ParseOn(value);
    if (rest == "MAX") dsp.max = text;
    if (rest == "MIN") dsp.min = text;
    if (rest == "NPTS") dsp.points = text;
  }
  return stream.Error();
}

void WriteTransferFunction(CircuitFileStream& stream) {
  const TransferFunctionSettings& tf = State(stream).transferFunction;
  for (const std::string& output : tf.outputs) WriteTextIfSet(stream, "Output", output);
  stream.WriteKeyText("Input Source", tf.inputSource);
  stream.WriteKeyTrueFalse("Place Text", tf.placeText != 0);
}

int ReadTransferFunction(CircuitFileStream& stream) {
  TransferFunctionSettings& tf = State(stream).transferFunction;
  // Outputs are stored in the order they appear. Empty ones are not written, so "a", "", "c" come
  // back as "a", "c" with the gap closed.
  std::size_t next = 0;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    if (key == "OUTPUT") {
      // Outputs beyond the size of the array are dropped without an error.
      if (next < tf.outputs.size()) tf.outputs[next++] = value;
    } else if (key == "INPUT SOURCE") {
      tf.inputSource = CopyTextBounded(value, kInputSourceMax + 1);
    } else if (key == "PLACE TEXT") {
      tf.placeText = ParseTrue(value);
    }
  }
  return stream.Error();
}

}  // namespace

int TransferLimitsSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadLimits(stream);
  // Reading handles one section per call, while writing puts out the sections of all three kinds
  // with their curve rows.
  for (int kind = 0; kind < 3; ++kind) WriteLimits(stream, kind);
  return stream.Error();
}

// Has no writing side, because WriteLimits writes the rows; it must be called for reading only.
int TransferWaveFormSection(CircuitFileStream& stream) { return ReadWaveForm(stream); }

int TransferMonteCarloOptionsSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadMonteCarloOptions(stream);
  for (int kind = 0; kind < 3; ++kind) WriteMonteCarloOptions(stream, kind);
  return stream.Error();
}

int TransferSteppingSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadStepping(stream);
  WriteStepping(stream);
  return stream.Error();
}

int TransferDSPSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadDsp(stream);
  stream.WriteSectionHeader("DSP");
  WriteDsp(stream);
  return stream.Error();
}

int TransferTFSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadTransferFunction(stream);
  // Versions before 6.00 get no "TF" section, and that is not reported as an error.
  if (stream.Version() < kVersion600) return stream.Error();
  stream.WriteSectionHeader("TF");
  WriteTransferFunction(stream);
  return stream.Error();
}

namespace {

// The lowest alias number from 1 up that no row of the kind uses.
int NewCurveAlias(const AnalysisKindState& kind) {
  // Ends after at most one step more than there are rows, since each row uses up one number at
  // most. Aliases 1, 2, 4 and -1 give 3.
  for (int alias = 1;; ++alias) {
    const bool used = std::any_of(kind.curveRows.begin(), kind.curveRows.end(),
                                  [&](const CurveRow& row) { return row.aliasId == alias; });
    if (!used) return alias;
  }
}

// The grid step of a linear axis from its range "first,second".
void SetGridStepFromRange(const std::string& range, std::string& gridStep) {
  // A range without numbers leaves the existing grid step alone.
  if (range.empty() || EqualsNoCase(range, "Auto") || EqualsNoCase(range, "N/A")) return;
  std::string_view cursor = range;
  const std::size_t comma = cursor.find(',');
  const double first = ParseNumber(cursor.substr(0, comma));
  // A range of one number runs from zero. With gridDivisions at 5, both "10" and "10,0" give a
  // step of "2"; the absolute value makes the order of the ends irrelevant.
  const double second = comma == std::string_view::npos ? 0.0 : ParseNumber(cursor.substr(comma + 1));
  gridStep = FormatText("%g", std::abs(first - second) / GlobalCircuitSettings().gridDivisions);
  TrimExponent(gridStep);
}

void FixOldCurveRows(AnalysisState& state) {
  for (AnalysisKindState& kind : state.kinds) {
    for (CurveRow& row : kind.curveRows) {
      // Assigned row by row, so each new number is already taken when the next row looks for one.
      if (row.aliasId == -1) row.aliasId = NewCurveAlias(kind);
      if (row.options & kWaveLinearX) SetGridStepFromRange(row.xRange, row.rangeGridX);
      if (row.options & kWaveLinearY) SetGridStepFromRange(row.yRange, row.rangeGridY);
    }
  }
}

void CopyTransientStepping(AnalysisState& state) {
  for (std::size_t kind = 1; kind < 3; ++kind) {
    state.kinds[kind].simultaneous = state.kinds[0].simultaneous;
    state.kinds[kind].stepSlots = state.kinds[0].stepSlots;
  }
}

// Sample-and-hold parts take INPUT EXPR from the old user attribute "EXPR";
// K parts lose their user attribute "Size".
void FixOldPartAttributes(CircuitDocument& document) {
  for (CircuitObject& part : document.objects) {
    // The kind number is asked only of objects that are parts.
    if (!part.IsPart()) continue;
    const int kind = part.DeviceKindNumber();
    if (kind == kKindSampleAndHold && FindPartAttribute(&part, kAttrInputExpr)) {
      // The text is held in its own string while SetPartAttribute changes the part's attributes.
      const std::string expression(GetPartAttribute(&part, "EXPR"));
      SetPartAttribute(&document, part, kAttrInputExpr, expression);
    } else if (kind == kKindK) {
      if (Attribute* size = FindPartAttribute(&part, "Size"); size && size->IsUser()) part.attributes.Remove(size);
    }
  }
}

}  // namespace

// Files in the old line layout: rows take their X value format from the Y
// one and scale formats "2"; pages get names; the AC options gain 0x40.
void FixOldLayoutAnalysis(CircuitDocument& document, bool skip) {
  // Skipping the analysis spares the curve rows only; the page names and the AC options below are
  // set either way.
  if (!skip) {
    for (AnalysisKindState& kind : document.analysis.kinds) {
      for (CurveRow& row : kind.curveRows) {
        row.valueFormatX = row.valueFormatY;
        row.scaleFormatX = row.scaleFormatY = "2";
      }
    }
  }
  for (std::size_t page = 0; page < document.pages.size(); ++page) {
    document.pages[page].name = FormatText("Page %d", static_cast<int>(page) + 1);
  }
  int& options = document.analysis.kinds[1].limits.options;
  // Clears bits 0x400 and 0x800 before setting 0x40, so 0xc20 becomes 0x60.
  options = (options & ~0xc00) | 0x40;
}

// The steps add up with the age of the file: one older than 5.20 gets all of them, 5.20 all but
// the first, 6.00 the curve rows alone, and 7.00 none. The part attributes are changed even when
// the analysis is skipped, since they belong to the circuit.
void FixAnalysisAfterLoad(CircuitDocument& document, int version, std::uint32_t loadOptions) {
  const bool skip = (loadOptions & kLoadSkipAnalysis) != 0;
  if (version < kVersion520) FixOldLayoutAnalysis(document, skip);
  if (version <= kVersion520) {
    if (!skip) CopyTransientStepping(document.analysis);
    FixOldPartAttributes(document);
  }
  if (version <= kVersion600 && !skip) FixOldCurveRows(document.analysis);
}

void FinishAnalysisAfterLoad(AnalysisState& state) {
  // Also for a file without "Monte Carlo Options" sections: the distribution
  // it gets is the one its saved copy reads back.
  GiveMonteCarloDistributions(state);
  for (AnalysisKindState& kind : state.kinds) {
    for (StepSlot& slot : kind.stepSlots) {
      // Must run after the stepping sections are read, since "Index" leaves a slot with no flags.
      // One with nothing but "Status" on goes from 0x10 to 0x1a, enabled, component and linear;
      // slots the file never named keep their defaults.
      if ((slot.flags & (kStepModel | kStepComponent | kStepSymbolic)) == 0) slot.flags |= kStepComponent;
      if ((slot.flags & (kStepLog | kStepLinear | kStepList)) == 0) slot.flags |= kStepLinear;
    }
  }
}

// Replaces the previous lookup for all documents; null removes it.
void SetStepDeviceLookup(StepDeviceLookup lookup) { InstalledStepDeviceLookup() = lookup; }

int StepDeviceOf(std::string_view name) {
  const StepDeviceLookup lookup = InstalledStepDeviceLookup();
  return lookup ? lookup(name) : -1;
}
