#pragma once
// The package library: for each component that goes on a printed circuit
// board, the physical package it comes in, which component pin (or optional
// subcircuit pin) each package pin is wired to, the section (gate) of every
// pin of a multi-section package and the package's name in each PCB netlist
// format. One keyed text file, "Standard.pkg" in the program folder, read into
// the program-wide PackageList after the component libraries.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/heap_string.h"
#include "core/linked_list.h"
#include "core/short_text.h"

struct ComponentEntry;

constexpr int kPackageRecordListId = 37;

// The PCB formats in the order of a record's format names.
enum PackageFormat : int { kPackageAccel = 0, kPackageOrcad = 1, kPackageProtel = 2, kPackagePads = 3 };
constexpr int kPackageFormatCount = 4;

// Connection of a package pin wired to nothing ("NC#" in the file).
constexpr std::int16_t kPackagePinNotConnected = -1;

struct PackagePin {
  ShortText8 pcbName;  // the pad name PCB netlists use; by default the 1-based position
  // 0..n-1 the component's pins, n..n+m-1 the package's optional pins, -1 none.
  std::int16_t connection = 0;
  char section = 0;  // 'A'-'Z', '*' for a pin common to all sections, 0 unset
};

struct PackageRecord : ListNode<PackageRecord> {
  ShortText12 masterName;
  std::array<HeapString, kPackageFormatCount> formatNames;  // empty: the format uses the master name
  int pinCount = 0;
  int sectionFlag = 0;  // 1: every pin carries a section letter
  std::vector<HeapString> optionalPins;
  const ComponentEntry* component = nullptr;
  HeapString keptComponentName;  // the name read from the file when no component has it
  int listed = 0;                // scratch mark of the package editor, never stored
  std::vector<PackagePin> pins;
};

void FreePackageRecord(PackageRecord& record);

class PackageEditList : public LinkedList<PackageRecord> {
 public:
  PackageEditList() { Init(); }
  // The release callback FreePackageRecord; Clear frees every record.
  void Init();
};

// The program-wide package library.
PackageEditList& PackageList();

// Appends the packages of the file (null: "Standard.pkg" in the program
// folder) to the list. 0 once the file could be loaded; 15055 after reporting
// a load failure, the list untouched.
int ReadPackageLibrary(PackageEditList& list, const char* path);
// Empties the program-wide list.
void FreePackageList();
// Writes the list to the path (replacing the file whole); the program-wide
// list to "Standard.pkg" in the program folder without one. 0 or the open or
// write failure's code (not reported here).
int WritePackageLibrary(const PackageEditList& list, std::string_view path);
int WritePackageLibrary();

// Sets the pin count: the first pins keep their wiring, section and name, new
// pins are zeroed. 0.
int SetPackagePinCount(PackageRecord& record, int count);
int AddOptionalPin(PackageRecord& record, std::string_view name);
void ClearOptionalPins(PackageRecord& record);

// The component entry's name, else the kept name, else "".
std::string PackageComponentName(const PackageRecord& record);
// "<component> <master name>", "No name" for an empty master name.
std::string FormatPackageLabel(const PackageRecord& record);
// The first record whose label equals the text, case-blind; the text is
// upper-cased in place. Null when none.
PackageRecord* FindPackageByLabel(const PackageEditList& list, std::string& text);
