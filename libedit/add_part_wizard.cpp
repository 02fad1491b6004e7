/*
 * Collects a new component page by page in a private entry and puts it into the library only at
 * the end. Each Next method checks its input, stores it in that entry and returns where to go; the
 * component's kind decides whether the file and assign pages are visited or jumped over. Finish
 * lets the editor create an empty part, copies the entry over it, fills in missing pins and
 * registers the library file. The entry is not in the library until then, so the name checks do
 * not find the component itself. The last file name is shared by all wizard objects.
 */
#include "libedit/add_part_wizard.h"

#include "circuit/component_file.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/part_names.h"
#include "circuit/shape.h"
#include "core/file_paths.h"
#include "core/format_text.h"
#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "libedit/component_editor.h"
#include "libedit/component_editor_ids.h"
#include "libedit/component_kind_rules.h"
#include "libedit/library_registration.h"
#include "netlist/library_list.h"

using namespace add_part;

namespace {

constexpr int kMessageMustHaveName = 12617;
constexpr int kMessageNameUsed = 13621;
constexpr int kStimKind = 117;
constexpr int kJumperKind = 20;

// An unknown kind and a kind whose model type is -1 both count as having no model.
bool HasModel(int kind) {
  const DeviceKind* row = FindDeviceKind(kind);
  return row != nullptr && row->modelType != -1;
}

std::string ModelName(int kind) {
  const std::string_view name = ModelAttributeName(kind);
  return name.empty() ? "MODEL" : std::string(name);
}

// The first Subckt of the first library with the shape and the same pin names.
const ComponentEntry* SubcktWithShape(const ComponentEntry& entry, const Shape* shape) {
  if (ComponentFiles.empty()) return nullptr;
  for (const ComponentEntry& other : ComponentFiles.front().entries) {
    // Shapes are compared by address, so another shape object that merely looks the same does not
    // match.
    if (other.kind == device_kind::kSubckt && other.shape == shape && SamePinNames(other, entry)) return &other;
  }
  return nullptr;
}

// The label offsets are copied along with the pins, so that the labels sit as they do on the
// source component.
void TakePinsOf(ComponentEntry& entry, const ComponentEntry& source) {
  CopyComponentPins(entry, source);
  std::copy(std::begin(source.labelOffset), std::end(source.labelOffset), std::begin(entry.labelOffset));
}

// The component matches the entry on the Shape page.
bool Comparable(const ComponentEntry& entry, const ComponentEntry& other) {
  // For kinds other than Subckt the kind alone decides. A Subckt must also agree in pin count and
  // pin names, because its pins come from its own header.
  if (entry.kind != device_kind::kSubckt) return other.kind == entry.kind;
  return other.kind == device_kind::kSubckt && PinCount(other) == PinCount(entry) && SamePinNames(other, entry);
}

}  // namespace

AddPartWizard::AddPartWizard() {
  // The entry is initialised before the kind is set. Subckt is the starting kind, so
  // HasFileDefinition is true until DefinitionNext stores another one.
  InitComponentEntry(entry_);
  entry_.kind = device_kind::kSubckt;
}

AddPartWizard::~AddPartWizard() { ClearComponentEntry(entry_); }

// FileNext writes through this reference and Finish reads it back, so the text must not be changed
// between the two.
std::string& AddPartWizard::LastFileName() {
  static std::string name;
  return name;
}

// This one test steers DefinitionNext, ShapeBack, DisplayNext, FinishBack and the file
// registration in Finish. A change here alters the forward and backward routes together.
bool AddPartWizard::HasFileDefinition() const {
  return HasModel(entry_.kind) || entry_.kind == device_kind::kMacro || entry_.kind == device_kind::kSubckt;
}

// The name is trimmed before it is tested, so one made of blanks counts as empty. Both failures
// report a message and leave the entry's name as it was.
int AddPartWizard::NameNext(std::string_view text) {
  std::string name(text);
  TrimSpaces(name);
  if (name.empty()) {
    ReportMessage("E", kMessageMustHaveName);
    return kStay;
  }
  if (FindComponent(name, nullptr, false) != nullptr) {
    ReportMessage("E", kMessageNameUsed);
    return kStay;
  }
  SetComponentName(entry_, name);
  return 0;
}

int AddPartWizard::DefinitionNext(int kind) {
  // The shapes on offer depend on the kind, so an earlier choice is dropped. A kind that is not in
  // the device table leaves the previous kind in place.
  entry_.shape = nullptr;
  if (FindDeviceKind(kind) != nullptr) entry_.kind = kind;
  return HasFileDefinition() ? kFilePage : kShapePage;
}

std::string AddPartWizard::FilePrompt() const {
  if (entry_.kind == device_kind::kSubckt) return "Enter the name of the file containing the subckt.";
  if (entry_.kind == device_kind::kMacro) return "Enter the name of the macro file";
  return "Enter the name of the file containing the model statement.";
}

std::string AddPartWizard::CopyCheckText() {
  return FormatText("Copy the above file to the library directory %s", GetFirstFolder(kLibraryFolders));
}

int AddPartWizard::FileNext(std::string_view file) {
  // Stored as typed, before any check, so even a name that is refused below is remembered.
  LastFileName() = std::string(file);
  // Data from an earlier pass through this page is removed first; otherwise the pins of one file
  // could remain after another is entered.
  entry_.data1 = entry_.data2 = 0;
  ResizeComponentPins(entry_, 0);
  std::string name(file);
  // A blank name is accepted and moves on without a file; Finish then registers nothing.
  if (TrimSpaces(name).empty()) return 0;
  int code = status::kOk;
  if (entry_.kind == device_kind::kSubckt) {
    if (std::optional<std::string> header = ReadSubcktHeaderLine(name, entry_.name.View(), code)) {
      // Parsing the header can rename the entry, so the typed name is kept as a string of its own.
      // If the header's name is already taken, that name is put back and the parsed pins are
      // dropped.
      std::string before(entry_.name.View());
      ParseMacroHeader(entry_, *header);
      // The name the header gives is checked as a typed one would be.
      if (FindComponent(entry_.name.View(), nullptr, false) != nullptr) {
        ReportMessage("E", kMessageNameUsed);
        SetComponentName(entry_, before);
        ResizeComponentPins(entry_, 0);
        return kStay;
      }
    }
  } else {
    code = CheckFileExists(NormalizeLibraryName(name));
  }
  // Both branches end here: the code comes from reading the subckt header or from the file check.
  // On failure the name becomes the message argument before the message is reported.
  if (code == status::kOk) return 0;
  SetMessageArg(name);
  ReportMessage("E", code);
  return kStay;
}

// Marks on the shared shapes and components carry the selection to PartRows. They are cleared
// first, because a leftover mark would hide a shape, and again once the rows exist.
std::vector<ListViewRow> AddPartWizard::OfferedShapes() {
  ClearShapeAndComponentMarks();
  ComponentEntry* first = nullptr;
  ComponentEntry* current = nullptr;
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& other : file.entries) {
      if (other.shape == nullptr || other.shape == AutoMacroShape || other.shape->mark != 0) continue;
      if (!Comparable(entry_, other)) continue;
      // Marking the shape keeps it from being offered twice. If two comparable components use
      // shape A and a third uses B, the first A component and the B component get a row.
      other.shape->mark = 1;
      other.useCount = 1;
      if (first == nullptr) first = &other;
      // Remembers the component that shows the shape already chosen, so that coming back to the
      // page preselects it with useCount 2. Without such a component the first match is
      // preselected.
      if (current == nullptr && other.shape == entry_.shape) current = &other;
    }
  }
  // Nothing has been marked when no component matched, so this return needs no clearing.
  if (first == nullptr) return ShapeRows(false);
  (current != nullptr ? current : first)->useCount = 2;
  std::vector<ListViewRow> rows = PartRows(false, false);
  ClearShapeAndComponentMarks();
  return rows;
}

int AddPartWizard::ShapeNext(Shape* chosen) {
  // Without a choice the built-in shape is used, and no pins are borrowed for it.
  if (chosen == nullptr) {
    SetComponentShape(entry_, &BuiltinShape);
    return 0;
  }
  SetComponentShape(entry_, chosen);
  // A Subckt takes its pins from a component with the same shape and pin names, so that they fit
  // the drawing. If there is none, it keeps the pins it has.
  if (entry_.kind == device_kind::kSubckt) {
    if (const ComponentEntry* lender = SubcktWithShape(entry_, chosen)) TakePinsOf(entry_, *lender);
  }
  return 0;
}

int AddPartWizard::ShapeBack() const { return HasFileDefinition() ? kFilePage : kDefinitionPage; }

int AddPartWizard::MemoNext(std::string_view memo) {
  SetComponentMemo(entry_, memo);
  return 0;
}

int AddPartWizard::PaletteNext(int row) {
  // Replaces only the palette bits and keeps the other flags in the mask. Bits of the row number
  // outside kMaskPalette are dropped.
  entry_.mask = static_cast<uint16_t>((entry_.mask & ~kMaskPalette) | (row & kMaskPalette));
  return 0;
}

// The rows stand in the order of DisplayNext's arguments. A kind without a value attribute still
// gets its row, showing N/A and disabled.
std::vector<WizardCheck> AddPartWizard::DisplayChecks() const {
  const int kind = entry_.kind;
  const bool named = kind != kShortKind && kind != device_kind::kGround && kind != kJumperKind;
  const std::string_view value = DisplayAttributeName(kind);
  return {
      {compedit::kShowPart, "Display Part Name.", named},
      {compedit::kShowDisplay,
       FormatText("Display %s Attribute.", value.empty() ? std::string_view("N/A") : value), !value.empty()},
      {compedit::kShowModel, FormatText("Display %s Attribute.", ModelName(kind)), HasModel(kind)},
      {compedit::kShowPinNames, "Display Pin Names.", true},
      {compedit::kShowPinNumbers, "Display Pin Numbers.", true},
  };
}

std::vector<WizardCheck> AddPartWizard::DisplayTexts() const {
  const int kind = entry_.kind;
  const std::string model = ModelName(kind);
  const std::string_view value = DisplayAttributeName(kind);
  return {
      {12623, FormatText("The %s attribute names the model; show %s on the schematic.", model, model),
       HasModel(kind)},
      {12624, FormatText("The %s attribute holds the part's value.", value.empty() ? "N/A" : value), !value.empty()},
      {12625, "The part name tells one part from another on the schematic.",
       kind != kShortKind && kind != device_kind::kGround && kind != kJumperKind},
  };
}

int AddPartWizard::DisplayNext(bool partName, bool value, bool model, bool pinNames, bool pinNumbers) {
  struct Bit {
    bool on;
    uint16_t mask;
  };
  for (const Bit& bit : {Bit{partName, kMaskShowPartName}, Bit{value, kMaskShowFirstAttribute},
                         Bit{model, kMaskShowModel}, Bit{pinNames, kMaskShowPinNames},
                         Bit{pinNumbers, kMaskShowPackagePins}}) {
    // Unticked boxes clear their bit, so going back and changing the choice leaves no old flag
    // behind.
    entry_.mask = static_cast<uint16_t>(bit.on ? entry_.mask | bit.mask : entry_.mask & ~bit.mask);
  }
  return HasFileDefinition() ? kAssignPage : kFinishPage;
}

std::string AddPartWizard::AssignCheckText() const {
  return FormatText("Assign Component Name to %s.", AssignedAttributeName(entry_.kind));
}

std::string AddPartWizard::AssignText() const {
  const std::string_view name = AssignedAttributeName(entry_.kind);
  return FormatText("When a part is placed, its %s attribute can be given the component's name, so that the part "
                    "finds its definition without typing. Tick the box to fill %s with the component name.",
                    name, name);
}

int AddPartWizard::AssignNext(bool assign) {
  entry_.mask = static_cast<uint16_t>(assign ? entry_.mask | kMaskNameIsModel : entry_.mask & ~kMaskNameIsModel);
  return 0;
}

// Mirrors the choice in DisplayNext, so Back returns to the page that led here.
int AddPartWizard::FinishBack() const { return HasFileDefinition() ? kAssignPage : kDisplayPage; }

void AddPartWizard::LendPins(ComponentEntry& made) const {
  // Pins that are already present are left alone. Otherwise the first other component in the first
  // library with the same shape and at least one pin lends its own. The new part may be in that
  // library too, so it is skipped by address.
  if (PinCount(made) == 0 && !ComponentFiles.empty()) {
    for (const ComponentEntry& other : ComponentFiles.front().entries) {
      if (&other != &made && other.shape == made.shape && PinCount(other) > 0) {
        TakePinsOf(made, other);
        break;
      }
    }
  }
  // Reached with no pins only if no lender was found; the pins are then fitted to the component
  // itself.
  if (PinCount(made) == 0) FitComponentPins(made, true);
}

ComponentEntry* AddPartWizard::Finish(ComponentEditor& editor, bool copyFile) {
  editor.ClearUndo();
  // False holds back the controls update, because the part still has its temporary name and
  // default values here. The host is told once the real data is in.
  ComponentEntry* made = editor.AddPart(false);
  if (made == nullptr) return nullptr;
  // The editor chose the group, while the wizard's entry was never given one, so it is saved
  // across the copy and put back.
  const int16_t group = made->group;
  CopyComponentEntry(*made, entry_, true);
  made->group = group;
  LendPins(*made);
  // Must follow LendPins, which can change the pin count stored here.
  if (made->kind == kStimKind) made->data2 = PinCount(*made);
  editor.Host().TreeChanged(true);
  editor.Host().ControlsChanged();
  std::string file = LastFileName();
  // The remembered name may date from an earlier run, so it is used only for kinds that have a
  // file page.
  if (HasFileDefinition() && !TrimSpaces(file).empty()) RegisterLibraryFile(file, copyFile, kLibraryFolders);
  return made;
}
