/*
 * Edits the shared package list directly, so each change is in the list at once and modified_ only
 * records that the file on disk is behind. The selected tab, its rows and the current package are
 * a view on that list, held as plain pointers into it; whatever removes records must refresh them.
 * Follow is the usual way back to a consistent view: it works out the package's tab, refills the
 * rows and makes the package current. Close ends the session by writing the list or by reading the
 * file again through Discard.
 */
#include "libedit/package_editor.h"

#include <algorithm>

#include "circuit/component_entry.h"
#include "circuit/component_file.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "core/char_classes.h"
#include "core/composed_message.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_compare.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_to_number.h"
#include "libedit/library_lookup.h"
#include "libedit/library_registration.h"

using namespace package_editor;

namespace {

constexpr int kMessageSaveChanges = 13572;
constexpr int kMessageNoItems = 15049;
constexpr int kStyleYesNoCancelQuestion = 0x23;
constexpr int kWarningsListed = 10;
constexpr std::size_t kLongestName = 99;
// Pin indexes up to this count fit the std::int16_t in which a pin stores its connection.
constexpr int kMostPins = 32000;

// The tab a label goes under: its first character upper-cased, or "other".
int TabOfLabel(std::string_view label) {
  if (label.empty()) return kOtherTab;
  const char c = ToUpperChar(label[0]);
  // The tab number is the character code itself: "7400" gives '7' (55), "lm741" gives 'L' (76),
  // "_x" gives kOtherTab. 0 is never returned, so tab_ can use it for "none chosen yet".
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ? c : kOtherTab;
}

// Worked out from the label on each call and not stored, so a change that alters the label can
// move a package to another tab.
int TabOf(const PackageRecord& record) { return TabOfLabel(FormatPackageLabel(record)); }

// Package names end at white space in the file and pin values split at
// commas: a name holding either would not read back.
bool NameAllowed(std::string_view text) {
  if (text.find_first_of(" \t,") == std::string_view::npos) return true;
  ReportMessage("F", "A package name cannot hold a blank or a comma.");
  return false;
}

// Longer names are shortened to 99 characters without a message.
std::string Cut(std::string_view text) { return std::string(text.substr(0, kLongestName)); }

// Sets the text; true when it differs from the old one in any way.
template <class Text>
bool Change(Text& field, std::string_view text) {
  // The comparison is exact: a change of case counts as an edit, while typing the same text again
  // does not mark the list as modified.
  if (field.View() == text) return false;
  field.Assign(text);
  return true;
}

// 0 for a package without component; callers test for it before dividing by the count or reading
// pin names.
int ComponentPinCount(const PackageRecord& record) {
  return record.component != nullptr ? PinCount(*record.component) : 0;
}

std::string SkipBlanks(std::string_view text) {
  const std::size_t from = text.find_first_not_of(' ');
  return from == std::string_view::npos ? std::string() : std::string(text.substr(from));
}

}  // namespace

std::string& LastPackageSearch() {
  static std::string text;
  return text;
}

// Reads "name=value" pairs and keeps the names. For "OPTIONAL: DPWR=$G_DPWR DGND=$G_DGND PARAMS:
// X=1" the text is cut before PARAMS:, then the loop takes DPWR, skips its value up to the next
// blank, takes DGND and stops when no "=" is left, giving DPWR and DGND. Blanks around "=" are
// accepted.
std::vector<std::string> OptionalPinNames(std::string_view header) {
  std::vector<std::string> names;
  const std::string upper = CopyUpperCase(header);
  const std::optional<std::size_t> at = FindTextNoCase(upper, "OPTIONAL:");
  if (!at) return names;
  std::string rest = upper.substr(*at + 9);
  // Each keyword is looked for in what the one before left over, so the text ends at whichever
  // comes first in the line.
  for (std::string_view stop : {"PARAMS:", "TEXT:"}) {
    if (const std::optional<std::size_t> cut = FindTextNoCase(rest, stop)) rest.resize(*cut);
  }
  for (;;) {
    rest = SkipBlanks(rest);
    const std::size_t equals = rest.find('=');
    // A name without "=", an empty one or one with more than 49 characters before "=" ends the
    // list; names found so far are kept.
    if (equals == std::string::npos || equals == 0 || equals > 49) break;
    std::string name = rest.substr(0, equals);
    TrimSpaces(name);
    // A blank inside the name means a word without a value came before it, as in "A B=1"; reading
    // stops there.
    if (name.empty() || name.find(' ') != std::string::npos) break;
    names.push_back(name);
    rest = SkipBlanks(std::string_view(rest).substr(equals + 1));
    const std::size_t blank = rest.find(' ');
    rest = blank == std::string::npos ? std::string() : rest.substr(blank);
  }
  return names;
}

void LoadOptionalPins(PackageRecord& record) {
  if (record.component == nullptr || record.component->kind != device_kind::kSubckt) return;
  // Cleared before the search, so a subcircuit or header line that cannot be found leaves no
  // optional pins behind from an earlier load.
  ClearOptionalPins(record);
  LibrarySearch search;
  search.mode = library_search::kSubcircuit;
  search.name = CopyUpperCase(PackageComponentName(record));
  std::string file;
  SearchLibraries(search, [&](ModelCircuit&, int) { file = search.target; });
  if (file.empty()) return;
  int error = 0;
  const std::optional<std::string> header = ReadSubcktHeaderLine(file, search.name, error);
  if (!header) return;
  for (const std::string& name : OptionalPinNames(*header)) AddOptionalPin(record, name);
}

PackageEditor::PackageEditor(PackageEditorHost& host) : host_(host) {}

void PackageEditor::Open() {
  current_ = nullptr;
  // 0 lets BuildTabs choose the first tab, which FillList needs in order to fill the rows.
  tab_ = 0;
  BuildTabs();
  FillList();
  PackageRecord* own = nullptr;
  for (PackageRecord& record : PackageList()) {
    if (CurrentComponent != nullptr && record.component == CurrentComponent) {
      own = &record;
      break;
    }
  }
  if (own != nullptr) {
    Follow(own);
  } else if (!rows_.empty()) {
    MakeCurrent(rows_.front());
  }
  FillMasterNames();
}

std::string PackageEditor::TabText(int tab) { return tab == kOtherTab ? "other" : std::string(1, char(tab)); }

// The tab's index in tabs_, or -1 when the list has no such tab, as with an empty package list.
int PackageEditor::SelectedTab() const {
  const auto at = std::find(tabs_.begin(), tabs_.end(), tab_);
  return at == tabs_.end() ? -1 : static_cast<int>(at - tabs_.begin());
}

int PackageEditor::SelectedRow() const {
  const auto at = std::find(rows_.begin(), rows_.end(), current_);
  return at == rows_.end() ? -1 : static_cast<int>(at - rows_.begin());
}

// Collects the tabs in use and lists them as digits, letters, then "other". A tab_ that is already
// set is kept even if its last package has gone, so callers that want a new choice set it to 0
// first.
void PackageEditor::BuildTabs() {
  std::vector<bool> present(256, false);
  bool other = false;
  for (const PackageRecord& record : PackageList()) {
    const int tab = TabOf(record);
    if (tab == kOtherTab) other = true;
    else present[static_cast<std::size_t>(tab)] = true;
  }
  tabs_.clear();
  for (int c = '0'; c <= '9'; ++c) {
    if (present[static_cast<std::size_t>(c)]) tabs_.push_back(c);
  }
  for (int c = 'A'; c <= 'Z'; ++c) {
    if (present[static_cast<std::size_t>(c)]) tabs_.push_back(c);
  }
  if (other) tabs_.push_back(kOtherTab);
  if (tab_ == 0 && !tabs_.empty()) tab_ = tabs_.front();
}

// Rows keep the order of the package list. Since they point at its records, this has to run after
// a record is removed and before the rows are used again.
void PackageEditor::FillList() {
  rows_.clear();
  for (PackageRecord& record : PackageList()) {
    if (TabOf(record) == tab_) rows_.push_back(&record);
  }
}

void PackageEditor::MakeCurrent(PackageRecord* record) {
  current_ = record;
  // The scroll position belongs to the previous package's pins and might lie beyond the end of
  // this one's.
  scroll_ = 0;
  if (current_ != nullptr) host_.ShowComponentInfo(current_->component, false);
}

// The package becomes current with its tab and list.
void PackageEditor::Follow(PackageRecord* record) {
  tab_ = TabOf(*record);
  // Tabs are rebuilt only when the package's own tab is missing, such as after a new first
  // character.
  if (std::find(tabs_.begin(), tabs_.end(), tab_) == tabs_.end()) BuildTabs();
  FillList();
  MakeCurrent(record);
}

void PackageEditor::FillMasterNames() {
  masters_.clear();
  for (const PackageRecord& record : PackageList()) {
    const std::string_view name = record.masterName.View();
    if (name.empty()) continue;
    // Names that differ only in case are listed once, in the spelling met first.
    if (std::none_of(masters_.begin(), masters_.end(), [&](const std::string& m) { return SameTextNoCase(m, name); }))
      masters_.emplace_back(name);
  }
  std::sort(masters_.begin(), masters_.end(),
            [](const std::string& a, const std::string& b) { return CopyUpperCase(a) < CopyUpperCase(b); });
}

void PackageEditor::SelectTab(int index) {
  if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
  tab_ = tabs_[static_cast<std::size_t>(index)];
  FillList();
  // The tab may have lost its last package since the tabs were built; nothing is current then.
  MakeCurrent(rows_.empty() ? nullptr : rows_.front());
}

void PackageEditor::SelectRow(int index) {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  MakeCurrent(rows_[static_cast<std::size_t>(index)]);
}

int PackageEditor::ScrollMaximum() const {
  // The first pin of the last full page: 20 pins with 14 visible give 6, and 14 or fewer give 0.
  return current_ != nullptr ? std::max(0, current_->pinCount - kVisiblePins) : 0;
}

void PackageEditor::Scroll(int position) { scroll_ = std::clamp(position, 0, ScrollMaximum()); }

// The order is a contract with PinRows and EditSection: item 0 is "*", 1 is A and 26 is Z.
std::vector<std::string> PackageEditor::SectionItems() {
  std::vector<std::string> items{"*"};
  for (char c = 'A'; c <= 'Z'; ++c) items.emplace_back(1, c);
  return items;
}

// Builds the visible rows afresh from the current package, starting at the scroll position. Rows
// past the last pin, and all rows when no package is current, keep their default of not visible.
std::array<PackagePinRow, kVisiblePins> PackageEditor::PinRows() const {
  std::array<PackagePinRow, kVisiblePins> rows;
  if (current_ == nullptr) return rows;
  const int n = ComponentPinCount(*current_);
  std::vector<std::string> connections;
  // The position in this list is the number a pin stores: component pins first, then optional
  // pins, with "NC#" last. EditConnection counts in the same way, so the order must stay the same
  // in both.
  for (int i = 0; i < n; ++i) connections.push_back(GetPinName(*current_->component, i));
  for (const HeapString& name : current_->optionalPins) connections.emplace_back(name.View());
  connections.emplace_back(kNotConnectedText);
  for (int r = 0; r < kVisiblePins; ++r) {
    const int index = scroll_ + r;
    if (index >= current_->pinCount) break;
    const PackagePin& pin = current_->pins[static_cast<std::size_t>(index)];
    PackagePinRow& row = rows[static_cast<std::size_t>(r)];
    row.visible = true;
    row.label = FormatText("Pin %d", index + 1);
    row.connections = connections;
    const int last = static_cast<int>(connections.size()) - 1;
    // With 3 component pins and 2 optional ones, last is 5: stored values 0 to 4 select their own
    // item, and a negative or larger value shows "NC#".
    row.connectionItem = pin.connection < 0 || pin.connection >= last ? last : pin.connection;
    row.pad = std::string(pin.pcbName.View());
    row.sectionVisible = current_->sectionFlag != 0;
    // An unconnected pin belongs to no single section, which is why EditConnection sets it to "*"
    // and the field is locked here.
    row.sectionEnabled = row.sectionVisible && pin.connection != kPackagePinNotConnected;
    // '*' gives 0 and 'C' gives 3; a section not set yet gives -1, no item selected.
    row.sectionItem = pin.section == '*' ? 0 : (pin.section >= 'A' && pin.section <= 'Z' ? pin.section - 'A' + 1 : -1);
  }
  return rows;
}

std::string PackageEditor::TotalText() const { return FormatText("Total Parts %d", PackageList().Count()); }

bool PackageEditor::EditMaster(std::string_view text) {
  if (current_ == nullptr) return true;
  const std::string name = Cut(text);
  if (!NameAllowed(name)) return false;
  // Unchanged text ends here, which also spares the user the jump back to the first pin that
  // Follow causes.
  if (!Change(current_->masterName, name)) return true;
  modified_ = true;
  if (std::none_of(masters_.begin(), masters_.end(), [&](const std::string& m) { return m == name; }) &&
      !name.empty()) {
    masters_.push_back(name);
    std::sort(masters_.begin(), masters_.end(),
              [](const std::string& a, const std::string& b) { return CopyUpperCase(a) < CopyUpperCase(b); });
  }
  // The label may now begin with another character, so the package's tab is worked out again.
  Follow(current_);
  return true;
}

bool PackageEditor::EditFormat(int format, std::string_view text) {
  if (current_ == nullptr || format < 0 || format >= kPackageFormatCount) return true;
  const std::string name = Cut(text);
  if (!NameAllowed(name)) return false;
  // Replaces the whole string object only when the text differs, so modified_ stays false for an
  // edit that changes nothing.
  HeapString& field = current_->formatNames[static_cast<std::size_t>(format)];
  if (field.View() == name) return true;
  field = HeapString(name);
  modified_ = true;
  return true;
}

// Fills what is still unset in pins from up to, but not including, to; the range must already
// exist in the record. With a 3-pin component, index 7 of a sectioned package gets section C (7 /
// 3 = 2), connection 1 (7 % 3) and pad "8". Sections past Z stay at Z.
void PackageEditor::SetPinDefaults(PackageRecord& record, int from, int to) const {
  const int n = ComponentPinCount(record);
  for (int i = from; i < to; ++i) {
    PackagePin& pin = record.pins[static_cast<std::size_t>(i)];
    if (n > 0 && record.sectionFlag && pin.section == 0) pin.section = static_cast<char>(std::min('A' + i / n, int('Z')));
    // 0 is both "unset" and the first component pin, so running this over pins the user has edited
    // could change a chosen connection; callers pass newly made pins.
    if (n > 0 && pin.connection == 0) pin.connection = static_cast<std::int16_t>(i % n);
    if (pin.pcbName.View().empty()) pin.pcbName.Assign(std::to_string(i + 1));
  }
}

void PackageEditor::EditPinCount(std::string_view text) {
  if (current_ == nullptr) return;
  const int count = TextToIntInRange(text, 0, kMostPins, current_->pinCount);
  if (count == current_->pinCount) return;
  const int old = current_->pinCount;
  SetPackagePinCount(*current_, count);
  // Only pins added at the end get defaults; when the count shrinks, the range is empty and
  // nothing is filled.
  SetPinDefaults(*current_, old, count);
  modified_ = true;
  // Clamps the position to the new count: going from 20 pins to 15 while at 6 moves it to 1.
  Scroll(scroll_);
}

// The row counts from the scroll position, not from the first pin. Item 3 stores 'C'.
void PackageEditor::EditSection(int row, int item) {
  const int index = scroll_ + row;
  if (current_ == nullptr || index >= current_->pinCount || item < 0 || item > 26) return;
  PackagePin& pin = current_->pins[static_cast<std::size_t>(index)];
  const char letter = item == 0 ? '*' : static_cast<char>('A' + item - 1);
  if (pin.section == letter) return;
  pin.section = letter;
  modified_ = true;
}

void PackageEditor::EditConnection(int row, int item) {
  const int index = scroll_ + row;
  if (current_ == nullptr || index >= current_->pinCount || item < 0) return;
  const int choices = ComponentPinCount(*current_) + static_cast<int>(current_->optionalPins.size());
  PackagePin& pin = current_->pins[static_cast<std::size_t>(index)];
  // The first item past the component and optional pins is "NC#": with 3 and 2 of them, item 5
  // stores the not-connected value.
  const auto connection = static_cast<std::int16_t>(item >= choices ? kPackagePinNotConnected : item);
  if (pin.connection == connection) return;
  pin.connection = connection;
  if (current_->sectionFlag && connection == kPackagePinNotConnected) pin.section = '*';
  modified_ = true;
}

// Returns false only for a refused name; a row without a pin counts as accepted, so the caller has
// nothing to correct.
bool PackageEditor::EditPad(int row, std::string_view text) {
  const int index = scroll_ + row;
  if (current_ == nullptr || index >= current_->pinCount) return true;
  const std::string name = Cut(text);
  if (!NameAllowed(name)) return false;
  if (Change(current_->pins[static_cast<std::size_t>(index)].pcbName, name)) modified_ = true;
  return true;
}

// Adds an empty record to the shared list and sets component and section flag, which CopyContents
// and SetPinDefaults rely on. It does not touch the view; callers refresh that afterwards.
PackageRecord* PackageEditor::NewRecord(const ComponentEntry* component, int sectioned) {
  PackageRecord* record = PackageList().AddNew(kPackageRecordListId);
  record->component = component;
  record->sectionFlag = sectioned;
  modified_ = true;
  return record;
}

void PackageEditor::Add(bool sectioned) {
  ComponentEntry* chosen = host_.ChooseComponent(lastComponent_);
  // A cancelled choice and a component without pins both end the command before a record is made.
  if (chosen == nullptr || PinCount(*chosen) == 0) return;
  lastComponent_ = std::string(chosen->name.View());
  PackageRecord* record = NewRecord(chosen, sectioned ? 1 : 0);
  // A plain package starts with one pin for each component pin. A sectioned one gets none here,
  // since the number of sections is unknown; EditPinCount later assigns sections to the pins it
  // adds.
  if (!sectioned) {
    SetPackagePinCount(*record, PinCount(*chosen));
    SetPinDefaults(*record, 0, record->pinCount);
  }
  LoadOptionalPins(*record);
  Follow(record);
}

// Copies everything but the component and section flag, which must already be set in the target
// because they decide which sections, optional pins and connections are valid. Names are assigned
// as text, so the two records can be edited separately.
void PackageEditor::CopyContents(PackageRecord& to, const PackageRecord& from) {
  to.masterName.Assign(from.masterName.View());
  to.formatNames = {};
  for (int i = 0; i < kPackageFormatCount; ++i)
    to.formatNames[static_cast<std::size_t>(i)] = HeapString(from.formatNames[static_cast<std::size_t>(i)].View());
  SetPackagePinCount(to, from.pinCount);
  for (int i = 0; i < from.pinCount; ++i) {
    const PackagePin& source = from.pins[static_cast<std::size_t>(i)];
    PackagePin& pin = to.pins[static_cast<std::size_t>(i)];
    pin.connection = source.connection;
    pin.pcbName.Assign(source.pcbName.View());
    if (to.sectionFlag) pin.section = source.section;
  }
  // Has to come before the check below, which counts the optional pins among the valid
  // connections.
  LoadOptionalPins(to);
  if (to.component == nullptr) return;
  const int choices = ComponentPinCount(to) + static_cast<int>(to.optionalPins.size());
  for (PackagePin& pin : to.pins) {
    // Another component may have fewer pins: connection 4 copied to a 3-pin component without
    // optional pins falls back to its first pin, 0. Unconnected pins stay unconnected.
    if (pin.connection != kPackagePinNotConnected && pin.connection >= choices) pin.connection = 0;
  }
}

void PackageEditor::Duplicate() {
  if (current_ == nullptr) return;
  ComponentEntry* chosen = host_.ChooseComponent(lastComponent_);
  if (chosen == nullptr || PinCount(*chosen) == 0) return;
  lastComponent_ = std::string(chosen->name.View());
  PackageRecord* source = current_;
  // The section flag comes from the source, so its section letters are copied along with the pins.
  PackageRecord* record = NewRecord(chosen, source->sectionFlag);
  CopyContents(*record, *source);
  Follow(record);
}

void PackageEditor::Delete() {
  const int row = SelectedRow();
  if (row < 0) return;
  PackageList().Remove(current_);
  modified_ = true;
  // rows_ still counts the removed record here, so fewer than 2 means its tab is now empty. The
  // tabs are rebuilt and the first package of the whole list becomes current, if there is one.
  if (rows_.size() < 2) {
    current_ = nullptr;
    tab_ = 0;
    BuildTabs();
    PackageRecord* first = PackageList().Head();
    if (first != nullptr) {
      Follow(first);
    } else {
      FillList();
    }
    return;
  }
  // Picked from the old rows before they are refilled: the package below the removed one, or the
  // one above when the last row was removed.
  PackageRecord* next = row + 1 < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row + 1)]
                                                                  : rows_[static_cast<std::size_t>(row - 1)];
  FillList();
  MakeCurrent(next);
}

void PackageEditor::Merge() {
  const std::optional<std::string> path = host_.ChooseMergeFile();
  if (!path) return;
  // The file is read into a list of its own, so a failed read leaves the edited packages as they
  // were.
  PackageEditList read;
  if (ReadPackageLibrary(read, path->c_str()) != status::kOk) return;
  for (const PackageRecord& package : read) {
    bool held = false;
    for (const PackageRecord& record : PackageList()) {
      // Same component and same master name, ignoring case, means the package is already there and
      // the edited one wins. The list grows during the loop, so a repeat within the merged file is
      // skipped too.
      held = held || (record.component == package.component &&
                      SameTextNoCase(record.masterName.View(), package.masterName.View()));
    }
    if (held) continue;
    PackageRecord* record = NewRecord(package.component, package.sectionFlag);
    // Without a component, the name kept from the file is the only trace of what the package was
    // for; the closing warning prints it.
    if (package.component == nullptr) record->keptComponentName = HeapString(package.keptComponentName.View());
    CopyContents(*record, package);
  }
  BuildTabs();
  FillList();
  if (current_ != nullptr) Follow(current_);
}

void PackageEditor::Find() {
  const std::optional<std::string> text = host_.AskFindText(LastPackageSearch());
  if (!text) return;
  std::string wanted = *text;
  // An exact label is tried first, and the text serves as a pattern only when that fails. One
  // match is taken directly, while several are sorted and offered for choice.
  PackageRecord* found = FindPackageByLabel(PackageList(), wanted);
  if (found == nullptr) {
    std::vector<std::string> labels;
    for (const PackageRecord& record : PackageList()) {
      std::string label = FormatPackageLabel(record);
      if (MatchPattern(*text, label) == 0) labels.push_back(std::move(label));
    }
    if (labels.empty()) {
      ReportMessage("E", kMessageNoItems);
      return;
    }
    std::sort(labels.begin(), labels.end(),
              [](const std::string& a, const std::string& b) { return CopyUpperCase(a) < CopyUpperCase(b); });
    std::optional<std::string> chosen = labels.size() == 1 ? std::optional<std::string>(labels.front())
                                                           : host_.ChooseLabel(labels);
    if (!chosen) return;
    found = FindPackageByLabel(PackageList(), *chosen);
  }
  if (found == nullptr) return;
  // Remembered only after a package was found, so a cancelled or fruitless search keeps the
  // earlier text.
  LastPackageSearch() = *text;
  Follow(found);
}

void PackageEditor::Info() {
  if (current_ != nullptr && current_->component != nullptr) host_.ShowComponentInfo(current_->component, true);
}

void PackageEditor::Discard() {
  // These point into the list about to be freed, so they are dropped first.
  current_ = nullptr;
  rows_.clear();
  FreePackageList();
  ReadPackageLibrary(PackageList(), nullptr);
  modified_ = false;
}

std::string PackageEditor::MissingComponentWarnings(const PackageEditList& list) {
  std::string text;
  int count = 0;
  for (const PackageRecord& record : list) {
    if (record.component != nullptr) continue;
    ++count;
    // The first 10 packages are listed and the eleventh adds only the "more" line. With 12 missing
    // components the text has 10 warnings, that line and "Total warnings 12"; a single warning has
    // no total.
    if (count <= kWarningsListed) {
      if (!text.empty()) text += '\n';
      text += FormatText("Warning a Package %s uses Component %s which does not exist.", FormatPackageLabel(record),
                         record.keptComponentName.View());
    } else if (count == kWarningsListed + 1) {
      text += "\n<more.....>";
    }
  }
  if (count > 1) text += FormatText("\n\nTotal warnings %d", count);
  return text;
}

bool PackageEditor::Close() {
  if (modified_) {
    // During a demo nobody is asked and the changes are thrown away.
    const int answer = host_.DemoPlaying() ? kButtonNo : ReportMessage("ES", kMessageSaveChanges, kStyleYesNoCancelQuestion);
    if (answer == kButtonCancel) return false;
    if (answer == kButtonYes) {
      if (const int code = WritePackageLibrary()) {
        ReportMessage("EM", code, "File:", ProgramFolderPath("Standard.pkg"));
        // modified_ stays true after a failed write, so the edits are kept and the next Close asks
        // again.
        return false;
      }
      modified_ = false;
    } else {
      Discard();
    }
  }
  // Checked even when nothing was edited, and after Discard it describes the list just read again.
  const std::string warnings = MissingComponentWarnings(PackageList());
  if (!warnings.empty() && !host_.DemoPlaying()) ReportMessage("F", "%s", warnings);
  return true;
}
