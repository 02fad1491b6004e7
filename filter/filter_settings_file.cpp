/*
 * Reads and writes a design's settings as a sectioned key file. One table of sections serves both
 * directions: each row holds a callback that asks the file whether it is being written and calls
 * the matching writer or reader. The requirement sections are described by pointers into the
 * design's settings, so both directions use the same keys. When reading, keys may be missing or
 * unknown: a missing one leaves the design's value as it was, an unknown one is skipped. In the
 * Data section, the topology numbers have to come before the rows that use them.
 */
#include "filter/filter_settings_file.h"

#include <array>
#include <vector>

#include "core/format_text.h"
#include "core/key_line_split.h"
#include "core/key_values.h"
#include "core/message_reporter.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "core/text_to_number.h"
#include "filter/stage_macro_names.h"

namespace filter {

namespace {

constexpr int kVersion = 0x10000;  // "1.00"
// The number of stages in a "Circuits" row, both the count written and the most that reading will
// store.
constexpr int kTableStages = 33;
constexpr int kIndexedEntries = kStageEntries;

// A double of a requirement section, by key.
struct DoubleKey {
  // The value points into the design's FilterSettings and is not owned, so the table must not
  // outlive the design.
  std::string_view key;
  double* value;
};

// One requirement section of the file. An order that is null means that the section has no "Order"
// key.
struct Section {
  std::string_view name;
  std::vector<DoubleKey> doubles;
  int* order = nullptr;  // "Order", written as a double, read as an integer
  bool activeOnly = false;
};

// Nothing is copied: reading through the returned table changes the settings directly. The keys
// are the file's format, so changing one makes values under the old key in existing files go
// unread.
std::vector<Section> RequirementSections(FilterSettings& s) {
  auto lowHigh = [](LowHighMode1& m) {
    return std::vector<DoubleKey>{{"Passband Gain", &m.passbandGain},
                                  {"Passband Ripple", &m.passbandRipple},
                                  {"Stopband Atten.", &m.atten},
                                  {"Passband", &m.passbandEdge},
                                  {"Stopband", &m.stopbandEdge}};
  };
  // "Passband" and "Stopband" hold widths around the centre here, whereas the low-pass and
  // high-pass sections use the same keys for edge frequencies.
  auto band = [](BandMode1& m) {
    return std::vector<DoubleKey>{{"Passband Gain", &m.passbandGain}, {"Passband Ripple", &m.passbandRipple},
                                  {"Stopband Atten.", &m.atten},      {"Center Freq.", &m.center},
                                  {"Passband", &m.passbandWidth},     {"Stopband", &m.stopbandWidth}};
  };
  LowHighMode2& lh = s.lowHighMode2;
  BandMode2& bn = s.bandMode2;
  DelayMode2& dl = s.delayMode2;
  return {
      {"Low Pass Mode 1", lowHigh(s.lowPassMode1)},
      {"High Pass Mode 1", lowHigh(s.highPassMode1)},
      {"Band Pass Mode 1", band(s.bandPassMode1)},
      {"Notch Mode 1", band(s.notchMode1)},
      {"Low-Pass High-Pass Mode 2",
       {{"Gain", &lh.gain}, {"Cutoff Frequency", &lh.cutoff}, {"Ripple", &lh.ripple}, {"Steepness Factor", &lh.steepness}},
       &lh.order},
      {"Band Pass Notch Mode 2",
       {{"Gain", &bn.gain},
        {"Center Frequency", &bn.center},
        {"Ripple", &bn.ripple},
        {"Q", &bn.q},
        {"Steepness Factor", &bn.steepness}},
       &bn.order},
      {"Delay Mode 2", {{"Gain", &dl.gain}, {"Delay", &dl.delay}, {"Steepness Factor", &dl.steepness}}, &dl.order,
       true},
  };
}

// Writes the doubles with "Order" in its place: after the third key of the
// Mode 2 sections (after "Gain" in the Delay section).
int WriteRequirement(SectionFile& file, const Section& section) {
  // Gives Gain, Cutoff Frequency, Ripple, Order, Steepness Factor for the low-pass and high-pass
  // section, and Gain, Order, Delay, Steepness Factor for the delay. The position matters to the
  // written layout alone, as reading goes by key.
  const std::size_t orderAfter = section.name == "Delay Mode 2" ? 1 : 3;
  for (std::size_t i = 0; i < section.doubles.size(); ++i) {
    if (section.order && i == orderAfter) file.WriteKeyDouble("Order", *section.order);
    file.WriteKeyDouble(section.doubles[i].key, *section.doubles[i].value);
  }
  // The single writes are not checked; the file is asked once for an error after the last of them.
  return file.Error();
}

// Takes the keys in any order. If a key occurs twice, the later line wins.
int ReadRequirement(SectionFile& file, const Section& section) {
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) {
    // The order is not among the doubles, so it is handled first and limited to the range from 2
    // to kMaxOrder.
    if (section.order && EqualsNoCase(key, "Order")) {
      *section.order = TextToIntInRange(value, 2, kMaxOrder, *section.order);
      continue;
    }
    for (const DoubleKey& k : section.doubles)
      if (EqualsNoCase(key, k.key)) *k.value = TextToDouble(value);
  }
  return 0;
}

// Compares without regard to case and returns the first match, or -1 when no name fits.
int IndexOf(std::string_view text, std::span<const std::string_view> names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (EqualsNoCase(text, names[i])) return static_cast<int>(i);
  return -1;
}

// The index after a prefix ("Gain 3"), -1 when the key has another form.
int IndexAfter(std::string_view key, std::string_view prefix) {
  // The prefix carries its own blank, so "Gain 3" gives 3, while "Gain" is too short and "Gain
  // Adjust Stage" fails at the "A".
  if (key.size() <= prefix.size() || !EqualsNoCase(key.substr(0, prefix.size()), prefix)) return -1;
  const std::string_view digits = key.substr(prefix.size());
  for (const char c : digits)
    if (c < '0' || c > '9') return -1;
  // At most three digits are converted, which keeps the number far from overflow. The caller still
  // has to compare it with the size of its array.
  return digits.size() > 3 ? -1 : TextToInt(digits);
}

// The type names are part of the file's keys here and in CircuitsKey, so renaming a type also
// changes which lines are recognised.
std::string ModeKey(int type) { return std::string(kTypeNames[static_cast<std::size_t>(type)]) + " mode"; }
std::string CircuitsKey(int type, int response) {
  return FormatText("%s %s Circuits", kTypeNames[static_cast<std::size_t>(type)],
                    kResponseNames[static_cast<std::size_t>(response)]);
}
// A delay has no row for a response with zeros. The writer and the reader both ask here, so they
// agree on which rows exist.
bool HasCircuitsRow(int type, int response) { return type != kDelay || !ResponseHasZeros(response); }
// A passive design has the types numbered below kDelay, so the index of the delay type serves as
// its count.
int TypeCountOf(const FilterDesign& design) { return design.IsActive() ? kTypeCount : kDelay; }

// The set is a pointer to a member, so one constant table works for whichever design is passed in.
struct ValueSetKeys {
  std::string_view file, exact;
  StandardValueSet FilterDesign::*set;
};
// The order matters: WriteData and ReadValueSet treat index 2 as the inductors, which belong to
// passive designs.
constexpr std::array<ValueSetKeys, 3> kValueSets = {{
    {"Resistor File", "Resistor Exact", &FilterDesign::resistors},
    {"Capacitor File", "Capacitor Exact", &FilterDesign::capacitors},
    {"Inductor File", "Inductor Exact", &FilterDesign::inductors},
}};

// Stores the path of the value file and the exact flag, not the values themselves.
void WriteValueSet(SectionFile& file, const FilterDesign& design, const ValueSetKeys& keys) {
  const StandardValueSet& set = design.*keys.set;
  file.WriteKeyText(keys.file, set.path);
  file.WriteKeyYesNo(keys.exact, set.exact != 0);
}

// Writes the keys both variants share and, between them, those of the design's own variant.
// ReadKey has to know each key written here, or its value is lost at the next reading.
int WriteData(SectionFile& file, FilterDesign& design) {
  const FilterSettings& s = design.settings;
  const bool active = design.IsActive();
  file.WriteKeyTextRef("Format Poly", design.formatPoly);
  file.WriteKeyTextRef("Format Comp", design.formatComp);
  file.WriteKeyYesNo("Plot Gain", design.plotGain);
  file.WriteKeyYesNo("Plot Phase", design.plotPhase);
  file.WriteKeyYesNo("Plot Group Delay", design.plotGroupDelay);
  file.WriteKeyYesNo("Separate Plots", design.separatePlots);
  // 1 is "New" and anything else "Current"; reading turns every text but "New" into 2. "Save As"
  // works the same way with "Circuit" and "Macro".
  file.WriteKeyText("Save To", design.saveTo == 1 ? "New" : "Current");
  file.WriteKeyText("Save As", design.saveAs == 1 ? "Circuit" : "Macro");
  file.WriteKeyTrueFalse("Auto Macro Name", design.autoMacroName);
  file.WriteKeyText("Macro Name", design.macroName);
  file.WriteKeyYesNo("Save Title Text", design.saveTitleText);
  file.WriteKeyYesNo("Save Polynomial Text", design.savePolynomialText);
  file.WriteKeyInt("Number of Data Points", design.dataPoints);
  file.WriteKeyYesNo("ViewCir", design.viewCircuit);
  file.WriteKeyYesNo("SetArrays", design.stageTableReset);
  WriteValueSet(file, design, kValueSets[0]);
  WriteValueSet(file, design, kValueSets[1]);
  if (active) file.WriteKeyText("Opamp Model", s.opampModel);
  if (!active) WriteValueSet(file, design, kValueSets[2]);
  file.WriteKeyText("Type", kTypeNames[static_cast<std::size_t>(s.type)]);
  file.WriteKeyText("Response", kResponseNames[static_cast<std::size_t>(s.response)]);
  if (active) file.WriteKeyYesNo("Same Circuit", s.sameCircuit);
  file.WriteKeyDouble("Impedance Scale Factor", s.impedanceScale);
  if (!active) file.WriteKeyDouble("Source Load Resistor", s.sourceLoadResistor);
  if (active) {
    file.WriteKeyInt("Odd Low Pass Stage", s.oddLowPassStage);
    file.WriteKeyInt("Odd High Pass Stage", s.oddHighPassStage);
    file.WriteKeyInt("Gain Adjust Stage", s.gainAdjustStage);
    for (int i = 0; i < kIndexedEntries; ++i) file.WriteKeyDouble(FormatText("Gain %d", i), design.gain[static_cast<std::size_t>(i)]);
  }
  // Both variants store the frequencies, the Q values and FN, while the gains above are written
  // for active designs alone.
  for (int i = 0; i < kIndexedEntries; ++i) {
    const auto e = static_cast<std::size_t>(i);
    file.WriteKeyDouble(FormatText("F0 %d", i), design.f0[e]);
    file.WriteKeyDouble(FormatText("Q0 %d", i), design.q0[e]);
    file.WriteKeyDouble(FormatText("FN %d", i), design.fn[e]);
  }
  for (int type = 0; type < TypeCountOf(design); ++type)
    file.WriteKeyInt(ModeKey(type), s.mode[static_cast<std::size_t>(type)]);
  if (active) {
    // Records the number that each topology name has now. It must stay ahead of the rows, because
    // the reader translates a row as soon as it meets it.
    for (int t = 0; t < kTopologyCount; ++t) file.WriteKeyInt(kTopologyNames[static_cast<std::size_t>(t)], t);
    for (int type = 0; type < kTypeCount; ++type)
      for (int response = 0; response < kResponseCount; ++response) {
        if (!HasCircuitsRow(type, response)) continue;
        std::string row;
        // Stage 0 gets no comma in front, so the row reads like "2,2,0" without an empty first
        // field.
        for (int stage = 0; stage < kTableStages; ++stage)
          row += (stage ? "," : "") + std::to_string(s.topology[type][response][stage]);
        file.WriteKeyText(CircuitsKey(type, response), row);
      }
  } else {
    // The reader recognises the texts "Standard" for 0 and "Dual" for 1, so the names at 9 and 10
    // have to be spelled that way.
    file.WriteKeyText("Circuit", kTopologyNames[static_cast<std::size_t>(9 + s.passiveTopology)]);
  }
  return file.Error();
}

// The reading state of the Data section: the numbers the file gives the
// topology names.
struct DataReader {
  FilterDesign& design;
  // Indexed by this program's topology; the entry is the number the file uses for it, or -1 until
  // the file has named it.
  std::array<int, kTopologyCount> numbers;

  // Returns true when the key was one of the value sets' keys, which ends the search in ReadKey.
  bool ReadValueSet(std::string_view key, const std::string& value) {
    for (std::size_t i = 0; i < kValueSets.size(); ++i) {
      // An active design has no inductors, so their keys are left unclaimed and end up ignored.
      if (i == 2 && design.IsActive()) break;
      StandardValueSet& set = design.*kValueSets[i].set;
      if (EqualsNoCase(key, kValueSets[i].file)) return set.path = value, true;
      if (EqualsNoCase(key, kValueSets[i].exact)) return set.exact = ParseYes(value), true;
    }
    return false;
  }

  // Translates the file's numbers into this program's topologies by name. If the file says 5 for a
  // name that is index 7 here, each 5 in the row is stored as 7.
  void ReadCircuitsRow(int type, int response, std::string_view value) {
    auto& row = design.settings.topology[type][response];
    const int zeros = ResponseHasZeros(response) ? 1 : 0;
    int stage = 0;
    std::string_view cursor = value;
    // Stops at the end of the text or after 33 stored stages. A shorter row leaves the later
    // stages as they were.
    while (!cursor.empty() && stage < kTableStages) {
      const int number = TextToInt(NextCommaField(cursor));
      int topology = -1;
      // The test for number >= 0 keeps a field of -1 from matching topologies the file has not
      // numbered, which also hold -1.
      for (int t = 0; t < kTopologyCount; ++t)
        if (numbers[static_cast<std::size_t>(t)] == number && number >= 0) topology = t;
      // A number without a topology, or a topology without a macro for this type, is dropped and
      // the rest closes up. In "4,99,2" with 99 unknown, the topologies for 4 and 2 go to stages 0
      // and 1.
      if (topology < 0 || IsMissingMacro(design.GetStageMacroName(zeros, topology, type))) continue;
      row[static_cast<std::size_t>(stage++)] = topology;
    }
  }

  // The keys of the variants: modes, and the active topology numbering and
  // rows or the passive board.
  bool ReadVariantKey(std::string_view key, const std::string& value) {
    // Tried last, after the fixed and the indexed keys. The mode keys go by the variant's own
    // types, so a delay mode in an active file means nothing to a passive design.
    FilterSettings& s = design.settings;
    for (int type = 0; type < TypeCountOf(design); ++type)
      if (EqualsNoCase(key, ModeKey(type))) return s.mode[static_cast<std::size_t>(type)] =
                                                       TextToIntInRange(value, 1, 2, s.mode[static_cast<std::size_t>(type)]),
                                                 true;
    if (!design.IsActive()) {
      if (!EqualsNoCase(key, "Circuit")) return false;
      // Any other text leaves the form unchanged, yet the key still counts as handled.
      if (EqualsNoCase(value, "Standard")) s.passiveTopology = 0;
      if (EqualsNoCase(value, "Dual")) s.passiveTopology = 1;
      return true;
    }
    // A topology's name is itself a key, with its number as the value. Only the first
    // kTopologyCount names are searched, the same ones that the writer numbers.
    const int named = IndexOf(key, std::span(kTopologyNames).first(kTopologyCount));
    if (named >= 0) return numbers[static_cast<std::size_t>(named)] = TextToInt(value), true;
    for (int type = 0; type < kTypeCount; ++type)
      for (int response = 0; response < kResponseCount; ++response)
        if (HasCircuitsRow(type, response) && EqualsNoCase(key, CircuitsKey(type, response)))
          return ReadCircuitsRow(type, response, value), true;
    return false;
  }

  // Handles keys such as "F0 12", which sets entry 12 of the f0 column.
  bool ReadIndexed(std::string_view key, const std::string& value) {
    struct Column {
      std::string_view prefix;
      double* entries;
      bool activeOnly;
    };
    const Column columns[] = {{"Gain ", design.gain.data(), true},
                              {"F0 ", design.f0.data(), false},
                              {"Q0 ", design.q0.data(), false},
                              {"FN ", design.fn.data(), false}};
    for (const Column& c : columns) {
      const int index = IndexAfter(key, c.prefix);
      if (index < 0) continue;
      // A gain in a passive design or an index past the arrays is not stored, but the key is still
      // claimed, so it is not tried against the variant keys.
      if ((!c.activeOnly || design.IsActive()) && index < kIndexedEntries) c.entries[index] = TextToDouble(value);
      return true;
    }
    return false;
  }

  // The first matching branch takes the key. A key of the other variant fails its test on active,
  // falls through to the end and changes nothing. The two branches with empty bodies are intended:
  // their calls have already stored the value. The number of data points is held between 200 and
  // 10000, so 50 becomes 200.
  void ReadKey(std::string_view key, const std::string& value) {
    FilterSettings& s = design.settings;
    const bool active = design.IsActive();
    if (EqualsNoCase(key, "Format Poly")) design.formatPoly.Set(value);
    else if (EqualsNoCase(key, "Format Comp")) design.formatComp.Set(value);
    else if (EqualsNoCase(key, "Plot Gain")) design.plotGain = ParseYes(value);
    else if (EqualsNoCase(key, "Plot Phase")) design.plotPhase = ParseYes(value);
    else if (EqualsNoCase(key, "Plot Group Delay")) design.plotGroupDelay = ParseYes(value);
    else if (EqualsNoCase(key, "Separate Plots")) design.separatePlots = ParseYes(value);
    else if (EqualsNoCase(key, "Save To")) design.saveTo = EqualsNoCase(value, "New") ? 1 : 2;
    else if (EqualsNoCase(key, "Save As")) design.saveAs = EqualsNoCase(value, "Circuit") ? 1 : 2;
    else if (EqualsNoCase(key, "Auto Macro Name")) design.autoMacroName = ParseTrue(value);
    else if (EqualsNoCase(key, "Macro Name")) design.macroName = value;
    else if (EqualsNoCase(key, "Save Title Text")) design.saveTitleText = ParseYes(value);
    else if (EqualsNoCase(key, "Save Polynomial Text")) design.savePolynomialText = ParseYes(value);
    else if (EqualsNoCase(key, "Number of Data Points"))
      design.dataPoints = std::clamp(TextToInt(value), 200, 10000);
    else if (EqualsNoCase(key, "ViewCir")) design.viewCircuit = ParseYes(value);
    else if (EqualsNoCase(key, "SetArrays")) design.stageTableReset = ParseYes(value);
    else if (ReadValueSet(key, value)) {
    } else if (active && EqualsNoCase(key, "Opamp Model")) s.opampModel = value;
    else if (EqualsNoCase(key, "Type")) s.type = TypeChoice(value);
    else if (EqualsNoCase(key, "Response")) s.response = ResponseChoice(value);
    else if (active && EqualsNoCase(key, "Same Circuit")) s.sameCircuit = ParseYes(value);
    else if (EqualsNoCase(key, "Impedance Scale Factor")) s.impedanceScale = TextToDouble(value);
    else if (!active && EqualsNoCase(key, "Source Load Resistor")) s.sourceLoadResistor = TextToDouble(value);
    else if (active && EqualsNoCase(key, "Odd Low Pass Stage")) s.oddLowPassStage = TextToIntInRange(value, 0, 2, 0);
    else if (active && EqualsNoCase(key, "Odd High Pass Stage")) s.oddHighPassStage = TextToIntInRange(value, 0, 2, 0);
    else if (active && EqualsNoCase(key, "Gain Adjust Stage")) s.gainAdjustStage = TextToIntInRange(value, 0, 1, 1);
    else if (ReadIndexed(key, value)) {
    } else ReadVariantKey(key, value);
  }

  // An unknown name keeps the present type, and so does the delay type in a passive design, which
  // has no delay.
  int TypeChoice(std::string_view value) const {
    const int type = IndexOf(value, kTypeNames);
    return type < 0 || type >= TypeCountOf(design) ? design.settings.type : type;
  }
  int ResponseChoice(std::string_view value) const {
    const int response = IndexOf(value, kResponseNames);
    return response < 0 ? design.settings.response : response;
  }
};

int ReadData(SectionFile& file, FilterDesign& design) {
  DataReader reader{design, {}};
  // Must be -1 and not the 0 from the initialisation, since 0 is a valid number in the file and
  // would match every topology not yet named.
  reader.numbers.fill(-1);
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) reader.ReadKey(key, value);
  return 0;
}

int ReadMain(SectionFile& file, const FilterDesign& design) {
  std::string key, value;
  // A different file type ends this section (its other lines are skipped);
  // the rest of the file is still read.
  while (file.ReadKeyValue(key, value) == status::kOk)
    if (EqualsNoCase(key, "FileType") && !EqualsNoCase(value, SettingsFileName(design.DesignVariant()))) break;
  return 0;
}

// The callbacks hold references to the design and to the elements of requirement. Both must
// outlive the table, and the vector must not grow or shrink while the table is in use.
std::vector<SectionRow> SectionTable(FilterDesign& design, std::vector<Section>& requirement) {
  std::vector<SectionRow> table;
  table.push_back({"Main", [&design](SectionFile& file) {
                     // The same row writes the header or checks the file type, depending on how
                     // the file was opened.
                     if (file.IsWriting())
                       return file.WriteFileHeader(SettingsFileName(design.DesignVariant()), kVersion);
                     return ReadMain(file, design);
                   }});
  table.push_back({"Data", [&design](SectionFile& file) {
                     return file.IsWriting() ? WriteData(file, design) : ReadData(file, design);
                   }});
  for (const Section& section : requirement) {
    // The delay section is neither written nor read for a passive design.
    if (section.activeOnly && !design.IsActive()) continue;
    table.push_back({section.name, [&section](SectionFile& file) {
                       return file.IsWriting() ? WriteRequirement(file, section) : ReadRequirement(file, section);
                     }});
  }
  return table;
}

}  // namespace

// The name also serves as the "FileType" value in the Main section, so changing it makes existing
// files count as another type.
std::string_view SettingsFileName(Variant variant) {
  return variant == Variant::kActive ? "Active.flt" : "Passive.flt";
}

int ReadFilterSettings(FilterDesign& design, const std::string& path) {
  SectionFile file;
  // A file that cannot be opened leaves the design untouched, and the status is returned without a
  // message.
  if (const int st = file.OpenRead(path)) return st;
  std::vector<Section> requirement = RequirementSections(design.settings);
  file.ProcessSections(SectionTable(design, requirement));
  file.Close();
  // A delay is built of second-order all-pass stages: an odd order is raised.
  int& delayOrder = design.settings.delayMode2.order;
  // An order of 5 becomes 6. This runs after all sections, so it also covers an order that was
  // already in the design and not in the file.
  if (delayOrder % 2 == 1) ++delayOrder;
  return 0;
}

// Takes the design as non-const because the section table is shared with reading; writing goes
// through the same pointers.
int WriteFilterSettings(FilterDesign& design, const std::string& path) {
  SectionFile file;
  std::vector<Section> requirement = RequirementSections(design.settings);
  int st = file.OpenWrite(path);
  if (st == 0) st = file.ProcessSections(SectionTable(design, requirement));
  // The file is closed even after a failed write. A failure on closing counts too, but an earlier
  // error takes precedence and is the one reported with the path.
  const int closed = file.Close();
  if (st == 0) st = closed;
  if (st == 0) return 0;
  ReportMessage("E", st, path);
  return status::kAlreadyReported;
}

}  // namespace filter
