#include "circuit/package_library.h"

#include <algorithm>
#include <climits>

#include "circuit/component_entry.h"
#include "circuit/component_file.h"
#include "core/char_classes.h"
#include "core/key_line_split.h"
#include "core/memory_text_file.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_compare.h"
#include "core/text_edits.h"
#include "core/text_to_number.h"

namespace {

constexpr std::string_view kPackageFileName = "Standard.pkg";
constexpr int kPackageFileVersion = 0x10000;

// File keys of the format names, in PackageFormat order.
constexpr std::array<std::string_view, kPackageFormatCount> kFormatKeys = {"Accel", "OrCad", "Protel", "PADS"};

// As many pins as a component can have; a larger count would only make a huge
// table.
constexpr int kMaxPackagePins = 32000;

// A number of the file; one that a pin position (counted from 1) could not
// hold is 0.
int DecimalValue(std::string_view text) { return TextToIntInRange(text, INT_MIN + 1, INT_MAX - 1, 0); }

std::string PositionName(int index) { return std::to_string(index + 1); }

// The pin index of a key "P<digits>...", or -1 when the key is no pin key.
int PinKeyIndex(std::string_view key) {
  if (key.size() < 2 || key[0] != 'P' || !HasCharClass(key[1], CC_DIGIT)) return -1;
  return TextToIntInRange(key.substr(1), 0, kMaxPackagePins - 1, -1);
}

void ReadPinLine(PackageRecord& record, int index, std::string_view value) {
  if (index < 0 || index >= record.pinCount) return;
  std::string_view cursor = value;
  const std::string_view first = NextCommaField(cursor);
  if (first.empty()) return;
  PackagePin& pin = record.pins[static_cast<std::size_t>(index)];
  pin.connection = SameTextNoCase(first, "NC#") ? kPackagePinNotConnected
                                                : static_cast<std::int16_t>(DecimalValue(first));
  std::string_view field = NextCommaField(cursor);
  // In a sectioned package the second field is the section even when it is
  // empty ("0,,07": no letter yet, pad 07), so that what is written reads back.
  if (record.sectionFlag && (!field.empty() || !cursor.empty())) {
    // A letter is one printable ASCII character; the first byte of a longer
    // character would not be written back as it was read.
    const bool letter = !field.empty() && field[0] > ' ' && field[0] <= '~';
    if (letter) pin.section = field[0];
    field = NextCommaField(cursor);
  }
  pin.pcbName.Assign(field.empty() ? std::string_view(PositionName(index)) : field);
}

// The reader's memory of the last component found, so that the packages of one
// component cost one search.
struct ComponentMemory {
  const ComponentEntry* entry = nullptr;
};

void ReadComponentLine(PackageRecord& record, std::string_view value, ComponentMemory& memory) {
  if (!memory.entry || !SameTextNoCase(memory.entry->name.View(), value))
    memory.entry = value.empty() ? nullptr : FindComponent(value, nullptr, false);
  record.component = memory.entry;
  record.keptComponentName = memory.entry ? HeapString() : HeapString(value);
}

int FormatIndexOfKey(std::string_view key) {
  for (int i = 0; i < kPackageFormatCount; ++i)
    if (SameTextNoCase(key, kFormatKeys[static_cast<std::size_t>(i)])) return i;
  return -1;
}

void ApplyPackageKey(PackageRecord& record, const std::string& key, const std::string& value,
                     ComponentMemory& memory) {
  if (key == "O") {
    AddOptionalPin(record, value);
  } else if (const int format = FormatIndexOfKey(key); format >= 0) {
    record.formatNames[static_cast<std::size_t>(format)] = HeapString(value);
  } else if (key == "PINCNT") {
    SetPackagePinCount(record, TextToIntInRange(value, 0, kMaxPackagePins, 0));
  } else if (key == "C") {
    record.sectionFlag = SameTextNoCase(value, "YES") ? 1 : 0;
  } else if (key == "COMP") {
    ReadComponentLine(record, value, memory);
  } else {
    ReadPinLine(record, PinKeyIndex(key), value);
  }
}

// "0,A,VCC": the connection, the section letter of a sectioned package and the
// pad name unless it is the pin's own position.
std::string PinValueText(const PackageRecord& record, int index) {
  const PackagePin& pin = record.pins[static_cast<std::size_t>(index)];
  std::string text = pin.connection == kPackagePinNotConnected ? "NC#" : std::to_string(pin.connection);
  if (record.sectionFlag) {
    text += ',';
    if (pin.section) text += pin.section;
  }
  const std::string_view name = pin.pcbName.View();
  if (!name.empty() && name != PositionName(index)) {
    text += ',';
    text += name;
  }
  return text;
}

void WritePackage(SectionFile& file, const PackageRecord& record) {
  file.WriteKeyText("M", record.masterName.View());
  for (int i = 0; i < kPackageFormatCount; ++i) {
    const HeapString& name = record.formatNames[static_cast<std::size_t>(i)];
    if (!name.Empty()) file.WriteKeyText(kFormatKeys[static_cast<std::size_t>(i)], name.View());
  }
  if (record.sectionFlag) file.WriteKeyText("C", "Yes");
  for (const HeapString& name : record.optionalPins) file.WriteKeyText("O", name.View());
  file.WriteKeyInt("PinCnt", record.pinCount);
  file.WriteKeyText("Comp", PackageComponentName(record));
  for (int i = 0; i < record.pinCount; ++i) file.Printf("P%d=%s\n", i, PinValueText(record, i));
  file.WriteText("\n");
}

}  // namespace

void FreePackageRecord(PackageRecord& record) {
  record.masterName.Clear();
  for (HeapString& name : record.formatNames) name = HeapString();
  record.pins.clear();
  record.pinCount = 0;
  record.keptComponentName = HeapString();
  ClearOptionalPins(record);
}

void PackageEditList::Init() { SetReleaseCallback(FreePackageRecord); }

PackageEditList& PackageList() {
  static PackageEditList list;
  return list;
}

void FreePackageList() { PackageList().Clear(); }

int SetPackagePinCount(PackageRecord& record, int count) {
  record.pins.resize(static_cast<std::size_t>(count));
  record.pinCount = count;
  return status::kOk;
}

int AddOptionalPin(PackageRecord& record, std::string_view name) {
  record.optionalPins.emplace_back(name);
  return status::kOk;
}

void ClearOptionalPins(PackageRecord& record) { record.optionalPins.clear(); }

std::string PackageComponentName(const PackageRecord& record) {
  if (record.component) return std::string(record.component->name.View());
  return std::string(record.keptComponentName.View());
}

std::string FormatPackageLabel(const PackageRecord& record) {
  const std::string_view master = record.masterName.View();
  return PackageComponentName(record) + " " + std::string(master.empty() ? "No name" : master);
}

PackageRecord* FindPackageByLabel(const PackageEditList& list, std::string& text) {
  text = CopyUpperCase(text);
  for (PackageRecord& record : list)
    if (CopyUpperCase(FormatPackageLabel(record)) == text) return &record;
  return nullptr;
}

int ReadPackageLibrary(PackageEditList& list, const char* path) {
  const std::string name = path ? std::string(path) : ProgramFolderPath(kPackageFileName);
  MemoryTextFile file;
  if (const int code = file.Load(name)) {
    ReportMessage("EM", code, "File:", name);
    return status::kAlreadyReported;
  }
  PackageRecord* current = nullptr;
  ComponentMemory memory;
  bool warned = false;
  for (;;) {
    std::string key;
    std::string value;
    if (file.ReadKeyValueOrEnd(key, value) != status::kOk) break;
    if (key.empty()) {
      // A line without key ("=x"): skipped, so that the packages after it are
      // kept by the next save.
      if (!warned) ReportMessage("sF", 'W', "Line %d of %s has no key and is skipped.", file.Line(), name);
      warned = true;
      continue;
    }
    if (key == "M" || key == "MASTER") {
      current = list.AddNew(kPackageRecordListId);
      current->masterName.Assign(value);
    } else if (current) {
      ApplyPackageKey(*current, key, value, memory);
    }
  }
  file.Free();
  return status::kOk;
}

int WritePackageLibrary(const PackageEditList& list, std::string_view path) {
  SectionFile file;
  if (const int code = file.OpenWrite(path)) return code;
  file.WriteSectionHeader("Main");
  file.WriteFileHeader("PKG", kPackageFileVersion);
  file.WriteSectionHeader("Data");
  for (const PackageRecord& record : list) WritePackage(file, record);
  return file.Close();
}

int WritePackageLibrary() { return WritePackageLibrary(PackageList(), ProgramFolderPath(kPackageFileName)); }
