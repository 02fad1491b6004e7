#pragma once
// The package editor without its window: the program-wide package list
// edited in place, the tabs (one per first character of the labels), the
// list of the selected tab, the fields of the current package and its 14
// visible pin rows, every edit and command, and closing, which writes
// "Standard.pkg" or reads it again and warns about packages whose component
// does not exist.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/package_library.h"
#include "libedit/package_editor_host.h"

namespace package_editor {
inline constexpr int kVisiblePins = 14;
inline constexpr int kOtherTab = -1;
inline constexpr char kNotConnectedText[] = "NC#";
}  // namespace package_editor

// One of the 14 pin rows.
struct PackagePinRow {
  bool visible = false;
  std::string label;                 // "Pin %d"
  bool sectionVisible = false;
  bool sectionEnabled = false;
  int sectionItem = -1;              // 0 "*", 1.. 'A'..; -1 none
  std::vector<std::string> connections;  // component pins, optional pins, "NC#"
  int connectionItem = -1;
  std::string pad;
};

class PackageEditor {
 public:
  explicit PackageEditor(PackageEditorHost& host);

  // The opening steps: tabs, list, the package of CurrentComponent (else the
  // first row), the master names.
  void Open();
  // Enter, Esc, the close box and Close alike; false when the dialog stays.
  bool Close();

  // What the window shows.
  const std::vector<int>& Tabs() const { return tabs_; }  // characters; kOtherTab for "other"
  static std::string TabText(int tab);
  int SelectedTab() const;
  const std::vector<PackageRecord*>& Rows() const { return rows_; }
  int SelectedRow() const;
  PackageRecord* Current() const { return current_; }
  const std::vector<std::string>& MasterNames() const { return masters_; }
  std::array<PackagePinRow, package_editor::kVisiblePins> PinRows() const;
  int ScrollPosition() const { return scroll_; }
  int ScrollMaximum() const;  // 0 when the pins fit
  std::string TotalText() const;
  bool Modified() const { return modified_; }
  static std::vector<std::string> SectionItems();

  // Selection.
  void SelectTab(int index);
  void SelectRow(int index);
  void Scroll(int position);

  // Edits of the current package; a name with a blank or a comma is refused
  // (false, after the message), the field keeping its text.
  bool EditMaster(std::string_view text);
  bool EditFormat(int format, std::string_view text);
  void EditPinCount(std::string_view text);
  void EditSection(int row, int item);
  void EditConnection(int row, int item);
  bool EditPad(int row, std::string_view text);

  // Commands.
  void Add(bool sectioned);
  void Duplicate();
  void Delete();
  void Merge();
  void Find();
  void Info();

  // Close's warning about packages without component; empty when none.
  static std::string MissingComponentWarnings(const PackageEditList& list);

 private:
  void BuildTabs();
  void FillList();
  void MakeCurrent(PackageRecord* record);
  void Follow(PackageRecord* record);
  void FillMasterNames();
  void Discard();
  PackageRecord* NewRecord(const ComponentEntry* component, int sectioned);
  void CopyContents(PackageRecord& to, const PackageRecord& from);
  void SetPinDefaults(PackageRecord& record, int from, int to) const;

  PackageEditorHost& host_;
  PackageRecord* current_ = nullptr;
  bool modified_ = false;
  int tab_ = 0;
  int scroll_ = 0;
  std::string lastComponent_;
  std::vector<int> tabs_;
  std::vector<PackageRecord*> rows_;
  std::vector<std::string> masters_;
};

// The names after "OPTIONAL:" of a .SUBCKT line (upper case), up to PARAMS:
// or TEXT:.
std::vector<std::string> OptionalPinNames(std::string_view header);
// Refills a subcircuit package's optional pins from its .SUBCKT line in the
// model libraries.
void LoadOptionalPins(PackageRecord& record);
// The last search text of Find, kept for the program run.
std::string& LastPackageSearch();
