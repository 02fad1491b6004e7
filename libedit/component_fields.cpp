// The component editor's field edits and the rules that show, label and
// enable its controls for the selection.

#include <charconv>

#include "circuit/component_editing.h"
#include "circuit/component_library_file.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/library_helpers.h"
#include "circuit/shape.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/text_edits.h"
#include "libedit/component_editor.h"
#include "libedit/component_editor_ids.h"
#include "libedit/component_kind_rules.h"

namespace {

using namespace compedit;

// TypedPinKind tests these three kinds as one range, so their numbers must stay adjacent.
constexpr int kLogicExpKind = 120;
constexpr int kPinDelayKind = 121;
constexpr int kConstraintKind = 122;
constexpr int kStimKind = 117;
constexpr int kGroundKind = 18;
constexpr int kJumperKind = 20;

constexpr int kMessageNameUsed = 13621;
constexpr int kMessageStimNodes = 13624;
constexpr int kMessageIllegalInput = 13627;
constexpr int kMessageIllegalOutput = 13628;
constexpr int kStyleWarningOk = 0x30;

constexpr uint16_t kMaskShowModel = 0x0040;
constexpr uint16_t kMaskAssignName = 0x0080;
constexpr uint16_t kMaskShowDisplay = 0x0800;
constexpr uint16_t kMaskShowPart = 0x1000;
constexpr uint16_t kMaskShowPinNumbers = 0x2000;
constexpr uint16_t kMaskShowPinNames = 0x4000;

struct FlagBox {
  int id;
  uint16_t bit;
};
// EditFlag and the last loop of UpdateControls both read this table, so a box added here can be
// ticked and shown without further code; its label and its limits by kind come from the rules in
// UpdateControls.
constexpr FlagBox kFlagBoxes[] = {{kAssignName, kMaskAssignName},   {kShowPart, kMaskShowPart},
                                  {kShowDisplay, kMaskShowDisplay}, {kShowModel, kMaskShowModel},
                                  {kShowPinNames, kMaskShowPinNames}, {kShowPinNumbers, kMaskShowPinNumbers}};

// The controls of a part, shown only while a part is selected.
constexpr int kPartControls[] = {12326, 12316, kPalette,  kAssignName, kShowPart,  kShowDisplay, kShowModel,
                                 kShowPinNames, kShowPinNumbers, kShape, kDefinition, 12321, 12322, 12343,
                                 kCost, 12345, kPower, kMemo, kUpperLabelPane, kLowerLabelPane, kPinPane};
constexpr int kCountControls[] = {kFirstCountLabel, kFirstCount, kSecondCountLabel, kSecondCount};

bool TypedPinKind(int kind) { return kind >= kLogicExpKind && kind <= kConstraintKind; }

// Accepts 0 to 32767, the range that fits the int16_t count fields; a minus sign or a larger
// number fails. On failure value is left alone. A text of blanks only is trimmed to nothing, which
// from_chars reports as an error.
bool ParseUnsigned(std::string_view text, int& value) {
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  // find_first_not_of gives npos for an empty text; the minimum with the size turns that into
  // removing nothing.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  unsigned parsed = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || parsed > 0x7fff) return false;
  value = static_cast<int>(parsed);
  return true;
}

// Typed kinds show all their counts in this one field: a kLogicExpKind entry with data1 2 and
// data2 1 reads (2,1). Other kinds go through uint16_t, so a negative stored count prints as a
// number from 32768 up instead of with a sign.
std::string FirstCountText(const ComponentEntry& entry) {
  switch (entry.kind) {
    case kLogicExpKind: return FormatText("(%d,%d)", entry.data1, entry.data2);
    case kPinDelayKind:
      return FormatText("(%d,%d,%d)", entry.data1, CountPinsOfType(entry, 'e'), CountPinsOfType(entry, 'r'));
    case kConstraintKind: return FormatText("(%d)", PinCount(entry));
    default: return FormatText("%u", static_cast<unsigned>(static_cast<uint16_t>(entry.data1)));
  }
}

}  // namespace

bool ComponentEditor::CommandEnabled(int id) const {
  const ComponentGroup* group = SelectedGroup();
  // e and g are never both true, because SelectedGroup returns null while a part is selected; r
  // therefore means that a file root alone is selected.
  bool e = entry_ != nullptr, g = group != nullptr, r = g && group->id == kRootGroupId, t = HasComponentTemplate();
  switch (id) {
    case kDelete:
    case kClearPalettes:
    case kMerge: return e || g;
    // A file root is excluded, so this needs a part or a group below the root.
    case kMoveParts: return (e || g) && !r;
    case kCopy:
    case kZoomIn:
    case kZoomOut: return e;
    case kPaste: return t && !(!e && r);
    case kReplace: return e && t;
    case kUndo: return CanUndo();
    case kRedo: return CanRedo();
    case kAddPart:
    case kAddPartWizard:
    case kImportWizard: return e || (g && !r);
    // A group already at kMaxGroupDepth cannot take a subgroup, which would lie one level too
    // deep.
    case kAddGroup: return g && group->depth < kMaxGroupDepth;
    default: return true;
  }
}

// More than a read: it may recount pins, replace outdated pins and clear mask bits of the selected
// entry before it reports them. The state of the commands and the total are filled in for any
// selection; the part's fields only when a part is selected.
ControlRecord ComponentEditor::UpdateControls() {
  ControlRecord controls;
  for (int id : {kDelete, kMoveParts, kCopy, kPaste, kReplace, kUndo, kRedo, kAddPart, kAddPartWizard, kImportWizard,
                 kAddGroup, kZoomIn, kZoomOut, kClearPalettes, kMerge, kSaveAsQv6, kInfo, kNew, kOpen, kSort,
                 kPartsList, kFind, kHelp})
    controls[id].enabled = CommandEnabled(id);
  controls[kTotal].text = MakeNumberedName("Total Components ", CountAllComponents());
  const ComponentGroup* group = SelectedGroup();
  bool any = entry_ != nullptr || group != nullptr;
  controls[kNameLabel].visible = controls[kName].visible = any;
  for (int id : kPartControls) controls[id].visible = entry_ != nullptr;
  // A first setting for any part; the count fields are narrowed further below, once the kind's
  // labels are known.
  for (int id : kCountControls) controls[id].visible = entry_ != nullptr;
  if (group != nullptr) {
    controls[kNameLabel].text = group->id == kRootGroupId ? "&File" : "&Group";
    controls[kName].text = group->name.View();
  }
  if (entry_ == nullptr) return controls;

  ComponentEntry& entry = *entry_;
  // Closing makes the component of this name current again, so the part shown last is the one
  // remembered.
  rememberedName_ = entry.name.View();
  if (entry.kind == kLogicExpKind || entry.kind == kPinDelayKind) CountTypedPins(entry);
  // GetComponentShapeName can leave the entry with another shape. The old counts and pins were
  // made for the previous one, so they are emptied and fitted anew. SetModified is used instead of
  // FieldChanged, which would tell the host to read the controls again from within this call.
  const Shape* shapeBefore = entry.shape;
  GetComponentShapeName(entry);
  if (entry.shape != shapeBefore) {
    entry.data1 = entry.data2 = 0;
    ResizeComponentPins(entry, 0);
    SetModified();
    FitComponentPins(entry, true);
  }
  controls[kShape].text = entry.shape == AutoMacroShape ? std::string(kAutoMacroShapeName) : std::string(entry.shapeName.View());

  std::string_view firstLabel = FirstCountLabel(entry.kind), secondLabel = SecondCountLabel(entry.kind);
  bool typed = TypedPinKind(entry.kind);
  if (entry.kind == kLogicExpKind || entry.kind == kPinDelayKind) firstLabel = "Pins";
  controls[kFirstCountLabel].visible = controls[kFirstCount].visible = !firstLabel.empty();
  controls[kFirstCountLabel].text = firstLabel;
  controls[kFirstCount].text = FirstCountText(entry);
  controls[kFirstCount].readOnly = controls[kSecondCount].readOnly = typed;
  // Typed kinds hide the second field, since the text of the first already lists their counts.
  bool second = !typed && !secondLabel.empty();
  controls[kSecondCountLabel].visible = controls[kSecondCount].visible = second;
  controls[kSecondCountLabel].text = secondLabel;
  controls[kSecondCount].text = FormatText("%u", static_cast<unsigned>(static_cast<uint16_t>(entry.data2)));

  const DeviceKind* kind = FindDeviceKind(entry.kind);
  controls[kDefinition].text = kind != nullptr && kind->name != nullptr ? kind->name : "";
  controls[kNameLabel].text = "&Name";
  controls[kName].text = entry.name.View();
  controls[kMemo].text = entry.memo.View();
  controls[kCost].text = FormatText("%.8g", entry.cost);
  controls[kPower].text = FormatText("%.8g", entry.power);
  controls[kPalette].text = std::to_string(entry.mask & kMaskPalette);

  std::string_view assigned = AssignedAttributeName(entry.kind);
  std::string_view display = DisplayAttributeName(entry.kind);
  std::string_view model = ModelAttributeName(entry.kind);
  bool shortLike = entry.kind == kShortKind || entry.kind == kGroundKind || entry.kind == kJumperKind;
  struct Rule {
    int id;
    uint16_t bit;
    bool allowed;
    std::string text;
  };
  // An empty attribute name means that the kind has no such attribute: the box is disabled, its
  // label is empty and its bit is cleared. The two pin boxes have no rule and stay enabled for
  // every kind.
  const Rule rules[] = {
      {kAssignName, kMaskAssignName, !assigned.empty(),
       assigned.empty() ? std::string() : FormatText("Assign Component Name to %s.", assigned)},
      {kShowPart, kMaskShowPart, !shortLike, std::string()},
      {kShowDisplay, kMaskShowDisplay, !display.empty(),
       display.empty() ? std::string() : FormatText("Display %s Attribute.", display)},
      {kShowModel, kMaskShowModel, !model.empty(),
       model.empty() ? std::string() : FormatText("Display %s Attribute.", model)},
  };
  for (const Rule& rule : rules) {
    ControlState& box = controls[rule.id];
    box.enabled = rule.allowed;
    if (!rule.allowed) entry.mask &= static_cast<uint16_t>(~rule.bit);
    box.text = rule.text;
  }
  // This must follow the rules, so that a box just disabled is not shown as ticked.
  for (const FlagBox& box : kFlagBoxes) controls[box.id].checked = (entry.mask & box.bit) != 0;
  return controls;
}

// Field edits ------------------------------------------------------------

void ComponentEditor::EditName(std::string_view text) {
  // An empty name is refused by having the controls read again, which brings the old name back
  // into the field.
  if (text.empty()) {
    host_.ControlsChanged();
    return;
  }
  if (entry_ != nullptr) {
    if (text == entry_->name.View()) return;
    // A component name must be unique across the libraries because parts are found by it; the
    // entry itself is passed along so that it does not count as its own duplicate.
    if (FindComponent(text, entry_, false) != nullptr) {
      ReportMessage("E", kMessageNameUsed);
      host_.ControlsChanged();
      return;
    }
    SaveUndo();
    SetComponentName(*entry_, text);
    FieldChanged();
    host_.TreeChanged(false);
    return;
  }
  ComponentGroup* group = SelectedGroup();
  if (group == nullptr) return;
  std::string name(text);
  // The root's name is the file name that PrepareSaveTargets saves under, so it is brought into
  // library file form first. A name that comes out empty changes nothing.
  if (group->id == kRootGroupId) name = NormalizeCmpFileName(text);
  if (!name.empty() && name != group->name.View()) {
    AssignHeapString(group->name, name);
    SetModified();
  }
  host_.ControlsChanged();
  host_.TreeChanged(false);
}

void ComponentEditor::EditMemo(std::string_view text) {
  if (entry_ == nullptr || text == entry_->memo.View()) return;
  SaveUndo();
  SetComponentMemo(*entry_, text);
  FieldChanged();
  host_.TreeChanged(false);
}

// The member pointer lets cost and power share one path. Text that does not parse, or gives the
// value already stored, takes no snapshot and only has the field shown again in its standard form.
void ComponentEditor::EditDouble(double ComponentEntryData::* field, std::string_view text) {
  if (entry_ == nullptr) return;
  int error = 0;
  double value = ParseValueOrExpression(text, error);
  if (error != 0 || value == entry_->*field) {
    host_.ControlsChanged();
    return;
  }
  SaveUndo();
  entry_->*field = value;
  FieldChanged();
}

void ComponentEditor::EditCost(std::string_view text) { EditDouble(&ComponentEntryData::cost, text); }

void ComponentEditor::EditPower(std::string_view text) { EditDouble(&ComponentEntryData::power, text); }

void ComponentEditor::EditShape(Shape* shape) {
  if (entry_ == nullptr || shape == nullptr || shape == entry_->shape) return;
  SaveUndo();
  // Both flags are worked out before SetComponentShape, because they also depend on the shape
  // being replaced.
  bool autoMacro = shape == AutoMacroShape || entry_->shape == AutoMacroShape;
  bool builtin = shape == &BuiltinShape || entry_->shape == &BuiltinShape;
  SetComponentShape(*entry_, shape);
  // Changing to or from AutoMacroShape invalidates the pins, so they are dropped and fitted from
  // zero counts; between other shapes they are kept.
  if (autoMacro) {
    entry_->data1 = entry_->data2 = 0;
    ResizeComponentPins(*entry_, 0);
    FitComponentPins(*entry_, true);
  }
  FieldChanged();
  if (builtin) host_.TreeChanged(false);
}

void ComponentEditor::EditDefinition(int kind) {
  if (entry_ == nullptr || kind == entry_->kind || FindDeviceKind(kind) == nullptr) return;
  SaveUndo();
  // The pins are emptied while the entry still has its old kind, and FitComponentPins then builds
  // them for the new kind from zero counts.
  entry_->data1 = entry_->data2 = 0;
  ResizeComponentPins(*entry_, 0);
  entry_->kind = kind;
  FitComponentPins(*entry_, true);
  FieldChanged();
}

void ComponentEditor::EditPalette(int index) {
  if (entry_ == nullptr || index < 0 || index > 9 || index == (entry_->mask & kMaskPalette)) return;
  SaveUndo();
  // Only the palette bits are replaced; the flags in the rest of the mask survive.
  entry_->mask = static_cast<uint16_t>((entry_->mask & ~kMaskPalette) | index);
  FieldChanged();
}

void ComponentEditor::EditFlag(int controlId, bool ticked) {
  if (entry_ == nullptr) return;
  for (const FlagBox& box : kFlagBoxes) {
    if (box.id != controlId) continue;
    SaveUndo();
    // Unticking kAssignName with mask 0x1080 leaves 0x1000. An id outside the table changes
    // nothing and takes no snapshot.
    entry_->mask = static_cast<uint16_t>(ticked ? entry_->mask | box.bit : entry_->mask & ~box.bit);
    FieldChanged();
  }
}

// Both counts take a snapshot before a change, so that Undo also restores
// the pins the new count gave.
void ComponentEditor::EditCount(int16_t ComponentEntryData::* field, std::string_view text, void (*refuse)(int kind)) {
  if (entry_ == nullptr || TypedPinKind(entry_->kind)) return;
  int value = 0;
  if (ParseUnsigned(text, value) && value != entry_->*field) {
    // The new count is tried on the entry first, with the old state held in before. Calling
    // SaveUndo up front would add a step and drop the redo steps even for a count that is then
    // refused.
    ComponentEntry before;
    InitComponentEntry(before);
    CopyComponentEntry(before, *entry_, false);
    entry_->*field = static_cast<int16_t>(value);
    if (FitComponentPins(*entry_, false) != 0) {
      entry_->*field = before.*field;
      refuse(entry_->kind);
    } else {
      // SaveUndo copies entry_, so the old state is swapped in for that call. Going from 2 to 5,
      // the entry reads 5, then 2 while the snapshot is taken, then 5 again.
      SwapComponentEntries(*entry_, before);
      SaveUndo();
      SwapComponentEntries(*entry_, before);
      SetModified();
    }
    ClearComponentEntry(before);
  }
  // Runs for refused, unchanged and accepted input alike, so the field always ends up showing the
  // stored count; this is why the success branch calls SetModified and not FieldChanged.
  host_.ControlsChanged();
}

void ComponentEditor::EditFirstCount(std::string_view text) {
  // The lambda captures nothing, which is what lets it convert to the plain function pointer
  // EditCount takes.
  EditCount(&ComponentEntryData::data1, text, [](int) { ReportMessage("ES", kMessageIllegalInput, kStyleWarningOk); });
}

void ComponentEditor::EditSecondCount(std::string_view text) {
  EditCount(&ComponentEntryData::data2, text, [](int kind) {
    if (kind == kStimKind) ReportMessage("E", kMessageStimNodes);
    else ReportMessage("ES", kMessageIllegalOutput, kStyleWarningOk);
  });
}
