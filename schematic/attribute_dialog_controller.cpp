/*
 * Holds the state behind the attribute dialog of one circuit part. Edits of attributes and display
 * switches go to a working copy, work_, and reach the part when Apply copies them back; Cancel
 * drops them. Layout prepares a part, and the field handlers then store into work_, refill the
 * list and refresh the window. rows_ holds pointers into the attributes of work_, so code that
 * adds or removes an attribute has to call FillAttributeList before rows_ is used again. Models
 * and pane texts are written to the circuit by SaveModel and WritePane.
 */
#include "schematic/attribute_dialog_controller.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "circuit/attribute_kind.h"
#include "circuit/component_entry.h"
#include "circuit/device_kind.h"
#include "circuit/package_library.h"
#include "circuit/part_attributes.h"
#include "circuit/slider_range.h"
#include "circuit/text_area_lines.h"
#include "circuit/selection.h"
#include "circuit/model_type.h"
#include "core/composed_message.h"
#include "core/format_text.h"
#include "core/status_codes.h"
#include "core/message_reporter.h"
#include "core/message_table.h"
#include "core/parse_value.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "expr/define_table.h"
#include "netlist/library_search.h"
#include "netlist/model_statement.h"
#include "netlist/part_name_check.h"
#include "netlist/pcb_export.h"
#include "netlist/spice_circuit.h"
#include "schematic/attribute_help.h"
#include "schematic/attribute_opamp_supplies.h"
#include "schematic/attribute_text_rules.h"
#include "schematic/attribute_value_choices.h"
#include "schematic/definition_panes.h"
#include "shell/circuit_redraw.h"
#include "shell/font_colour_choosers.h"
#include "shell/preference_values.h"
#include "shell/text_entry_request.h"

namespace {

constexpr int kStimKind = 117;
constexpr int kSubcktKind = 49;
constexpr int kMacroKind = 22;
constexpr int kOpampKind = 19;
constexpr int kOpampSupplyLevel = 3;
constexpr int kVeeParam = 11;
constexpr int kVccParam = 12;
constexpr int kUioModelType = 31;
constexpr int kOutputModelType = 18;
constexpr int kInputModelType = 19;
constexpr int kNoModelName = 14061;
constexpr int kLevelQuestion = 14064;
constexpr int kStyleYesNo = 4;
constexpr int kOutOfMemory = 15002;
constexpr std::uint16_t kAttrHiddenInList = 0x0100;
constexpr std::uint16_t kPinNamesBit = 0x8000;
constexpr int kCaptionLength = 99;
constexpr int kSelectAllKinds = 11;
constexpr int kLongValueTemplate = 3103;
constexpr int kLongValueOk = 1;
constexpr int kFirstParamStatic = 1000;
constexpr int kFirstParamEdit = 2000;
constexpr int kParamEdits = 60;

bool IsSourceKind(int kind) { return kind == 11 || kind == 30; }

const DeviceKind* KindRow(const CircuitObject& part) { return FindDeviceKind(part.DeviceKindNumber()); }

bool ModelOptional(const CircuitObject& part) {
  const DeviceKind* row = KindRow(part);
  return row && (row->digitalFlags & kDigOptionalModel) != 0;
}

// The display-switch bytes of a part by control id.
std::uint8_t* SwitchByte(CircuitObject& part, int controlId) {
  switch (controlId) {
    case attribute_control::kCurrents: return &part.showCurrent;
    case attribute_control::kPowers: return &part.showPower;
    case attribute_control::kConditions: return &part.showCondition;
    case attribute_control::kPinNumbers: return &part.showPackagePins;
    case attribute_control::kPinMarkers: return &part.showPinMarkers;
    default: return nullptr;
  }
}

// Attributes are not among these fields; CopyPartAttributes brings them over. On the way back
// Apply takes just the style word and the display bytes from here, so position, nodes and scope in
// the copy are never written to the part.
void CopyPartFields(CircuitObject& to, const CircuitObject& from) {
  to.x1 = from.x1;
  to.y1 = from.y1;
  to.x2 = from.x2;
  to.y2 = from.y2;
  to.orientation = from.orientation;
  to.styleWord = from.styleWord;
  to.showCurrent = from.showCurrent;
  to.showPower = from.showPower;
  to.showCondition = from.showCondition;
  to.showPackagePins = from.showPackagePins;
  to.showPinMarkers = from.showPinMarkers;
  to.page = from.page;
  to.nodes = from.nodes;
  to.pinCount = from.pinCount;
  to.scope = from.scope;
}

bool PackageHasGates(const CircuitObject& part) {
  const PackageRecord* package = FindPartPackage(part);
  return package && package->sectionFlag;
}

}  // namespace

AttributeDialogController::AttributeDialogController(AttributeDialogHost& host, CircuitObject& part, int selectMode,
                                                     bool newPart)
    : host_(host), part_(&part), selectMode_(selectMode), newPart_(newPart) {
  LoadWorkingCopy(part);
}

void AttributeDialogController::LoadWorkingCopy(CircuitObject& part) {
  part_ = &part;
  CopyPartFields(work_, part);
  CopyPartAttributes(work_, part);
}

void AttributeDialogController::Open(AttributeDialogWindow& window) {
  window_ = &window;
  Layout();
  window_->FocusControl(attribute_control::kValue, true);
}

// Prepares the dialog for the part in work_, on opening and after each arrow move. The order
// matters: the macro parameters come before the list because they can change the attributes, the
// selection needs the list, and the model type depends on the selected row. State of the previous
// part, such as the source line and the selected row, is reset here.
void AttributeDialogController::Layout() {
  deviceKind_ = work_.DeviceKindNumber();
  const DeviceKind* row = KindRow(work_);
  modelType_ = row ? row->modelType : -1;
  hasModel_ = modelType_ >= 0;
  modelAttributeKind_ = kAttrModel;
  // A digital primitive keeps its model name in the timing model attribute, except for the two
  // excluded model types, which stay with the plain model attribute.
  if (row && row->digitalClass == kDigitalPrimitive && modelType_ != kOutputModelType &&
      modelType_ != kInputModelType)
    modelAttributeKind_ = kAttrTimingModel;
  // A part with an I/O model attribute and no model type of its own treats the I/O model as its
  // model, so the model handling below works for it too.
  if (!hasModel_ && FindPartAttribute(&work_, kAttrIoModel)) {
    hasModel_ = true;
    modelAttributeKind_ = kAttrIoModel;
    modelType_ = kUioModelType;
  }
  modelNameChanged_ = false;
  sourceLine_.clear();  // set again by the model, macro or pane of this part
  spiceSource_ = IsSourceKind(deviceKind_);
  if (spiceSource_) {
    Attribute* value = FindPartAttribute(&work_, kAttrValue);
    // An empty source value gets a starting text before it is read. It lands in the working copy
    // and reaches the part when Apply succeeds.
    if (value && value->value.View().empty()) SetAttributeValue(*value, "PULSE 0 0");
    ReadSource();
  }
  definitionsRead_ = host_.RefreshDefinitions() == status::kOk;
  // -1 stands for no type, so ModelNames searches the libraries again for this part.
  libraryNamesType_ = -1;
  if (deviceKind_ == kMacroKind) RebuildMacroParams();
  selectedRow_ = -1;
  FillAttributeList();
  FirstSelection();
  if (deviceKind_ == kSubcktKind) UpdateSubcktPane(true);
  if (deviceKind_ == kStimKind) UpdateStimulusPane(true, false);
  model_.Release();
  // The model shown before has just been released, so there is nothing to save and the second
  // argument is false.
  if (hasModel_) LoadModel(ModelTypeOfSelection(), false);
  SelectAttribute(selectedRow_);
}

int AttributeDialogController::HelpContext() const {
  const DeviceKind* row = KindRow(work_);
  return row ? row->helpContext : 0;
}

std::string AttributeDialogController::Caption() const { return ComponentDisplayName(work_.component); }

// Rebuilds the row pointers and their display lines from work_, leaving out hidden attributes, so
// a row index is not an index into work_.attributes. With an empty list the clamping ends at -1,
// for which Selected returns null.
void AttributeDialogController::FillAttributeList() {
  rows_.clear();
  lines_.clear();
  for (Attribute& attribute : work_.attributes) {
    if (attribute.flags & kAttrHiddenInList) continue;
    rows_.push_back(&attribute);
    lines_.push_back(FormatAttributeText(attribute, kAttrShowName | kAttrShowValue));
  }
  const int count = static_cast<int>(rows_.size());
  if (selectedRow_ < 0) selectedRow_ = 0;
  if (selectedRow_ >= count) selectedRow_ = count - 1;
}

// Compares with the start of the formatted line of name and value, so a longer name with the same
// beginning matches too. -1 when nothing matches.
int AttributeDialogController::RowStartingWith(std::string_view prefix) const {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].size() >= prefix.size() && EqualsNoCase(std::string_view(lines_[i]).substr(0, prefix.size()), prefix))
      return static_cast<int>(i);
  return -1;
}

// Starts from the second row. A stimulus part goes to its COMMAND row and a part that needs a
// model to its MODEL row; a row that does not exist leaves the choice made by FillAttributeList.
void AttributeDialogController::FirstSelection() {
  int row = 1;
  if (deviceKind_ == kStimKind) {
    row = RowStartingWith("COMMAND");
  } else if (hasModel_ && !ModelOptional(work_)) {
    const int model = RowStartingWith("MODEL");
    if (model >= 0) row = model;
  }
  if (row >= 0 && row < static_cast<int>(rows_.size())) selectedRow_ = row;
}

Attribute* AttributeDialogController::Selected() const {
  if (selectedRow_ < 0 || selectedRow_ >= static_cast<int>(rows_.size())) return nullptr;
  return rows_[static_cast<std::size_t>(selectedRow_)];
}

void AttributeDialogController::SelectAttribute(int row) {
  if (row >= 0 && row < static_cast<int>(rows_.size())) selectedRow_ = row;
  // Moving between the model and the I/O model attribute changes the type the grid has to show.
  // LoadModel saves the edits of the old model first.
  if (GridEnabled() && ModelTypeOfSelection() != model_.ShownType()) {
    LoadModel(ModelTypeOfSelection(), true);
    if (window_) window_->Replot();
  }
  ShowSelectedAttribute();
  if (window_) window_->FocusControl(attribute_control::kValue, true);
  Refresh();
}

void AttributeDialogController::ShowSelectedAttribute() {
  const Attribute* selected = Selected();
  if (!selected) {
    nameText_.clear();
    valueText_.clear();
    choices_.clear();
    return;
  }
  nameText_ = std::string(AttributeKindName(*selected));
  valueText_ = std::string(selected->value.View());
  choices_ = AttributeValueChoices(host_.Circuit().document, work_, *selected);
}

std::string AttributeDialogController::AttributeHelp(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  return AttributeDescription(work_, *rows_[static_cast<std::size_t>(row)], macroHelp_);
}

// Apart from the attribute list and the text pane, the id range decides: 1000 to 1999 have no
// help, and 2000 to 2059 are parameter fields whose text follows the model type's first help id,
// so param 3 reads firstHelpId + 3. Other ids serve as text numbers themselves.
std::string AttributeDialogController::ControlHelp(int controlId, int param, int row) const {
  if (controlId == attribute_control::kAttributeList) return AttributeHelp(row);
  if (controlId >= kFirstParamStatic && controlId < kFirstParamEdit) return {};
  if (controlId >= kFirstParamEdit && controlId < kFirstParamEdit + kParamEdits) {
    if (param < 0 || param >= model_.ParamCount()) return {};
    return model_.ParamName(param) + ":" + LoadTextRaw(ModelTypeRow(model_.ShownType()).firstHelpId + param) +
           "\nThese are the model parameters. Editing makes the parameters local to this circuit and saves them as a "
           "model statement in the text area.";
  }
  if (controlId == attribute_control::kTextPane) {
    const DeviceKind* row = KindRow(work_);
    std::string kind = row ? std::string(row->name) : std::string();
    for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return FormatText(LoadText(controlId), kind, kind);
  }
  return LoadTextRaw(controlId);
}

bool AttributeDialogController::NameReadOnly() const {
  const Attribute* selected = Selected();
  return !selected || !IsDeletableAttribute(work_, *selected);
}

bool AttributeDialogController::ShowName() const {
  const Attribute* selected = Selected();
  return selected && (selected->flags & kAttrShowName);
}

bool AttributeDialogController::ShowValue() const {
  const Attribute* selected = Selected();
  return selected && (selected->flags & kAttrShowValue);
}

bool AttributeDialogController::CanDelete() const { return !NameReadOnly(); }

bool AttributeDialogController::ModelListEnabled() const {
  const Attribute* selected = Selected();
  return selected && IsModelAttributeKind(selected->kind);
}

bool AttributeDialogController::CanCreateModelName() const { return hasModel_ && ModelListEnabled(); }

// Stores the cleaned name at once but leaves nameText_ as typed, so cleaning does not disturb the
// field during typing. Duplicates are allowed until LeaveName.
void AttributeDialogController::EditName(std::string_view text) {
  nameText_ = std::string(text);
  Attribute* selected = Selected();
  if (!selected || !IsDeletableAttribute(work_, *selected)) return;
  const std::string name = CleanAttributeName(text);
  if (name == AttributeKindName(*selected)) return;
  SetAttributeKind(*selected, name);
  FillAttributeList();
  Refresh();
}

// Counts the attributes that carry the name, without regard to case. With two called USER, the
// later one in the working copy gets a new unique name, whichever of them is selected.
void AttributeDialogController::LeaveName() {
  if (!Selected()) return;
  const std::string name = CleanAttributeName(nameText_);
  Attribute* last = nullptr;
  int count = 0;
  for (Attribute& attribute : work_.attributes) {
    if (!EqualsNoCase(AttributeKindName(attribute), name)) continue;
    ++count;
    last = &attribute;
  }
  if (count < 2) return;
  SetAttributeKind(*last, MakeUniqueAttributeName(work_, name));
  FillAttributeList();
  ShowSelectedAttribute();
  Refresh();
}

void AttributeDialogController::EditValue(std::string_view text) {
  valueText_ = std::string(text);
  // With false a source value is stored without rereading its fields; LeaveValue does that once
  // the field is left.
  CommitValue(false);
  Refresh();
}

void AttributeDialogController::LeaveValue() {
  CommitValue(true);
  const Attribute* selected = Selected();
  // The macro's parameters depend on its file, so leaving the file value rebuilds them, and the
  // list is refilled because the attributes may have changed.
  if (deviceKind_ == kMacroKind && selected && selected->kind == kAttrFile) {
    RebuildMacroParams();
    FillAttributeList();
  }
  // replotNeeded_ gathers the changes made since the field was last left, so they cost one replot
  // here.
  if (replotNeeded_ && window_) window_->Replot();
  replotNeeded_ = false;
  ShowSelectedAttribute();
  Refresh();
}

void AttributeDialogController::ChooseValue(std::string_view text) {
  valueText_ = std::string(text);
  LeaveValue();
}

// Writes valueText_ into the selected attribute and updates what depends on it: the model grid,
// the text pane or the gate attributes. A change of case alone is stored, but it neither loads the
// model again nor asks for a replot. The source fields are read again only with reparse set.
void AttributeDialogController::CommitValue(bool reparse) {
  Attribute* selected = Selected();
  if (!selected) return;
  std::string text = valueText_;
  if (IsModelAttributeKind(selected->kind)) text = CleanModelName(text);
  const bool changedNoCase = !EqualsNoCase(text, selected->value.View());
  if (changedNoCase && selected->kind != kAttrPower && selected->kind != kAttrCost) replotNeeded_ = true;
  const bool changed = text != selected->value.View();
  if (changed) {
    // Cleaned after the comparison, so the stored gate can differ from valueText_ until
    // ShowSelectedAttribute puts the stored text back.
    if (selected->kind == kAttrGate) text = CleanGateValue(text);
    if (IsModelAttributeKind(selected->kind)) modelNameChanged_ = true;
    SetAttributeValue(*selected, text);
    FillAttributeList();
    if (hasModel_ && changedNoCase && IsModelAttributeKind(selected->kind)) LoadModel(ModelTypeOfSelection(), true);
    if (deviceKind_ == kStimKind && selected->kind == kAttrCommand) UpdateStimulusPane(false, true);
    if (deviceKind_ == kSubcktKind && selected->kind == kAttrName) UpdateSubcktPane(false);
    // Last of the updates, because it can add attributes and refill rows_; selected is not used
    // after it.
    if (selected->kind == kAttrPackage) AddGateAttributes();
  }
  // After EditValue the text already equals the stored value and changed is false; replotNeeded_
  // still remembers the edit.
  if (spiceSource_ && reparse && (replotNeeded_ || changed)) ReadSource();
}

// The counterpart of RemoveEmptyGateAttributes: a package with gates gets empty gate attributes to
// fill in, and Apply removes empty ones again if the package has none.
void AttributeDialogController::AddGateAttributes() {
  if (!PackageHasGates(work_)) return;
  const CircuitDocument& circuit = host_.Circuit().document;
  if (!FindPartAttribute(&work_, kAttrGate)) SetPartAttribute(&circuit, work_, kAttrGate, "");
  if (!FindPartAttribute(&work_, kAttrCompName)) SetPartAttribute(&circuit, work_, kAttrCompName, "");
  FillAttributeList();
}

void AttributeDialogController::SetShowName(bool shown) {
  if (Attribute* selected = Selected())
    selected->flags = shown ? (selected->flags | kAttrShowName) : (selected->flags & ~kAttrShowName);
}

void AttributeDialogController::SetShowValue(bool shown) {
  if (Attribute* selected = Selected())
    selected->flags = shown ? (selected->flags | kAttrShowValue) : (selected->flags & ~kAttrShowValue);
}

bool AttributeDialogController::DisplaySwitch(int controlId) const {
  if (controlId == attribute_control::kPinNames) return (work_.styleWord & kPinNamesBit) != 0;
  const std::uint8_t* byte = SwitchByte(const_cast<CircuitObject&>(work_), controlId);
  return byte && *byte != 0;
}

void AttributeDialogController::SetDisplaySwitch(int controlId, bool on) {
  if (controlId == attribute_control::kPinNames) {
    work_.styleWord = on ? (work_.styleWord | kPinNamesBit) : (work_.styleWord & ~kPinNamesBit);
    return;
  }
  if (std::uint8_t* byte = SwitchByte(work_, controlId)) *byte = on ? 1 : 0;
}

void AttributeDialogController::AddAttribute() {
  Attribute& added = NewPartAttribute(&host_.Circuit().document, work_);
  SetAttributeKind(added, MakeUniqueAttributeName(work_, "USER"));
  FillAttributeList();
  // Takes the last row as the new attribute, then moves to the name field so that the generated
  // name can be replaced.
  selectedRow_ = static_cast<int>(rows_.size()) - 1;
  ShowSelectedAttribute();
  if (window_) window_->FocusControl(attribute_control::kName, false);
  Refresh();
}

void AttributeDialogController::DeleteAttribute() {
  Attribute* selected = Selected();
  if (!selected || !IsDeletableAttribute(work_, *selected)) return;
  // The removed attribute leaves a stale pointer in rows_ until the next line. The index stays,
  // which selects the following attribute, or the new last one after a deletion at the end.
  work_.attributes.Remove(selected);
  FillAttributeList();
  ShowSelectedAttribute();
  Refresh();
}

void AttributeDialogController::EditLongValue() {
  const Attribute* selected = Selected();
  if (!selected) return;
  TextEntryRequest request;
  request.templateId = kLongValueTemplate;
  request.caption = std::string(AttributeKindName(*selected));
  request.text = valueText_;
  request.font = selected->font;
  request.options = kEntryFont | kEntryColour | kEntryCaption | kEntryFocusEdit;
  if (request.Run() != kLongValueOk) return;
  SetLongValue(request.text, request.font);
}

void AttributeDialogController::ChooseAttributeFont() {
  Attribute* selected = Selected();
  if (!selected) return;
  FontSpec font = selected->font;
  if (!ChooseFont(font)) return;
  selected->font = font;
  Refresh();
}

bool AttributeDialogController::CanBrowse() const {
  const Attribute* selected = Selected();
  return selected && selected->kind == kAttrFile;
}

void AttributeDialogController::TakeBrowsedFile(std::string_view path) {
  if (!CanBrowse()) return;
  SetLongValue(path, Selected()->font);
}

void AttributeDialogController::SetLongValue(std::string_view text, const FontSpec& font) {
  Attribute* selected = Selected();
  if (!selected) return;
  // Values are kept on one line. Each break character becomes a blank of its own, so a carriage
  // return with a line feed turns into two blanks.
  std::string value(text);
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  selected->font = font;
  SetAttributeValue(*selected, value);
  valueText_ = value;
  FillAttributeList();
  if (spiceSource_) ReadSource();
  if (window_) {
    window_->FocusControl(attribute_control::kValue, false);
    window_->Replot();
  }
  Refresh();
}

// Writes the selected value into the circuit's parts directly rather than into work_. Candidates
// have the same device kind and an attribute of the same name. parts and names are filled in step,
// so an index chosen from the names also finds the part.
void AttributeDialogController::ChangeForAll() {
  const Attribute* selected = Selected();
  if (!selected || selected->kind == kAttrPart || !window_) return;
  const std::string name(AttributeKindName(*selected));
  std::vector<CircuitObject*> parts;
  std::vector<std::string> names;
  for (CircuitObject& object : host_.Circuit().document.objects) {
    if (!object.IsPart() || object.DeviceKindNumber() != deviceKind_ || !FindPartAttribute(&object, name)) continue;
    parts.push_back(&object);
    names.emplace_back(GetPartAttribute(&object, kAttrPart));
  }
  std::string caption = FormatText("Change %s Attribute To %s for selected part names", name, selected->value.View());
  if (caption.size() > kCaptionLength) caption.resize(kCaptionLength);
  std::vector<int> chosen;
  if (!window_->SelectPartNames(caption, names, chosen)) return;
  for (const int index : chosen)
    if (index >= 0 && index < static_cast<int>(parts.size()))
      SetAttributeValue(*FindPartAttribute(parts[static_cast<std::size_t>(index)], name), selected->value.View());
  host_.Redraw(kRedrawAll);
}

void AttributeDialogController::NewModelName() {
  if (!CanCreateModelName()) return;
  const int type = Selected()->kind == kAttrIoModel ? kUioModelType : modelType_;
  // Takes the first free number: with NEWMODEL1 and NEWMODEL2 present, n ends at 3 and the
  // attribute gets NewModel3.
  int n = 1;
  while (FindModelStatementAnywhere(host_.Circuit(), type, 1, FormatText("NEWMODEL%d", n)) >= 0) ++n;
  valueText_ = FormatText("NewModel%d", n);
  CommitValue(false);
  ShowSelectedAttribute();
  if (window_) window_->FocusControl(attribute_control::kValue, true);
  Refresh();
}

void AttributeDialogController::ReadSource() {
  const std::string_view value = GetPartAttribute(&work_, kAttrValue);
  int error = 0;
  DefineTable* defines = host_.Circuit().Defines();
  const std::optional<std::string> expanded =
      defines ? defines->ExpandAttribute(&work_, kAttrValue, error) : std::optional<std::string>(value);
  // A value that uses .define symbols is left alone: its fields stay empty.
  source_ = expanded && EqualsNoCase(*expanded, value) ? ReadSourceFields(value) : SourceFields();
}

void AttributeDialogController::WriteSource() {
  Attribute* value = FindPartAttribute(&work_, kAttrValue);
  if (!value) return;
  SetAttributeValue(*value, WriteSourceValue(source_));
  FillAttributeList();
  ShowSelectedAttribute();
  if (window_) window_->Replot();
  Refresh();
}

std::string AttributeDialogController::SourceLabel(int index) const {
  return SourceParamLabel(source_.format, index, deviceKind_ == 30);
}

void AttributeDialogController::LeaveSourceField() {
  // With no recognised format there are no fields to write, and the value stays as typed.
  if (source_.format != kFormatNone) WriteSource();
}

void AttributeDialogController::ChooseSourceFormat(int listIndex) {
  // The list has one entry before the formats, so entry 0 gives -1 and entry 1 gives format 0.
  source_.format = listIndex - 1;
  WriteSource();
}

// True when the name may be used. An empty name passes for parts whose model is optional and is
// reported otherwise; for other names a nonzero result of ValidatePartName means failure.
bool AttributeDialogController::CheckModelName(int modelType) {
  const int kind = modelType == kUioModelType ? kAttrIoModel : modelAttributeKind_;
  const std::string name = CopyUpperCase(GetPartAttribute(&work_, kind));
  if (name.empty()) {
    if (ModelOptional(work_)) return true;
    ReportMessage("E", kNoModelName);
    return false;
  }
  return !ValidatePartName(host_.Circuit(), name, work_.scope,
                           part_name_check::kCheckCharacters | part_name_check::kReport, nullptr);
}

void AttributeDialogController::RemoveEmptyGateAttributes() {
  if (PackageHasGates(work_)) return;
  for (const int kind : {kAttrGate, kAttrCompName}) {
    Attribute* attribute = FindPartAttribute(&work_, kind);
    // A gate value that has been filled in stays, even when the package has no gates.
    if (attribute && attribute->value.View().empty()) work_.attributes.Remove(attribute);
  }
}

// A level-3 op-amp model needs its supplies in the circuit; they go in at
// once (the dialog's undo step takes them back on Cancel).
void AttributeDialogController::AddSupplies() {
  if (deviceKind_ != kOpampKind || !model_.Loaded() || Prefs().addOpampPowerSupplies == 0) return;
  if (ParseValue(model_.ParamText(0)) != kOpampSupplyLevel) return;
  const OpampSupplyValues values{model_.ParamText(kVccParam), model_.ParamText(kVeeParam)};
  AddOpampSupplies(host_.Circuit().document, *part_, values,
                   [this](std::string_view name) { return host_.SupplyPage(name); });
}

// Commits the working copy and either closes or moves to another part. The steps that can fail,
// saving the model and checking its name, come before the attributes are copied, so on false the
// part keeps its old ones and work_ stays available for correction.
bool AttributeDialogController::Apply(bool moving, PartArrow arrow) {
  AddSupplies();
  // A move saves the model after parameter edits; OK does so as well when just the model name
  // changed, which covers a new name with untouched parameters.
  if ((moving ? model_.Edited() : model_.Edited() || modelNameChanged_) && SaveModel(!moving)) return false;
  WritePane();
  if (hasModel_ && !CheckModelName(modelType_)) return false;
  RemoveEmptyGateAttributes();
  CircuitObject& part = *part_;
  // The part is unselected before its attributes are replaced and selected again afterwards unless
  // it is new.
  host_.UnselectObject(part, selectMode_);
  CopyPartAttributes(part, work_);
  if (HasSliderValue(part.DeviceKindNumber())) SetDefaultSliderRange(host_.Circuit().document, part);
  part.styleWord = work_.styleWord;
  part.showCurrent = work_.showCurrent;
  part.showPower = work_.showPower;
  part.showCondition = work_.showCondition;
  part.showPackagePins = work_.showPackagePins;
  part.showPinMarkers = work_.showPinMarkers;
  part.textLayoutPending = 1;
  // From here on the copy is empty, so the code below works with part, and a move fills the copy
  // again through LoadWorkingCopy.
  ForgetWorkingCopy();
  if (!newPart_) host_.SelectObject(part);
  if (!moving) {
    model_.Release();
    return true;
  }
  host_.Redraw(kRedrawWholeDocument | kRedrawPaint);
  LoadWorkingCopy(FindTargetPart(host_.Circuit().document, part, arrow));
  Layout();
  ScrollPartIntoView();
  return true;
}

// Scrolls the panes that show the part's page, passing the dialog's rectangle so that the position
// can take it into account, then selects this part alone.
void AttributeDialogController::ScrollPartIntoView() {
  if (!window_) return;
  const Rect dialog = window_->ScreenRect();
  for (const CircuitPaneView& pane : host_.PanesShowingPage(part_->page)) {
    const ScrollOrigin origin = PartScrollOrigin(pane.screen, pane.zoom, dialog, part_->x1, part_->y1);
    host_.SetPaneScrollPos(pane.index, origin.x, origin.y);
  }
  SelectObjects(host_.Circuit().document, kSelectAllKinds, false);
  // Set after the call above, which would clear this bit again if it came later.
  part_->style.state |= kStateSelected;
  // Painted at once: the user sees the part the dialog now shows.
  host_.Redraw(kRedrawAll);
}

bool AttributeDialogController::Ok() { return Apply(false, PartArrow::kNext); }

bool AttributeDialogController::Arrow(PartArrow arrow) { return Apply(true, arrow); }

// The rows point into the working copy's attributes: they go with them, so
// that a field the closing window still commits finds nothing selected.
void AttributeDialogController::ForgetWorkingCopy() {
  work_.attributes.Clear();
  rows_.clear();
  selectedRow_ = -1;
}

// Attribute and display edits live in work_ until Apply, so dropping the copy discards them. part_
// still refers to the circuit's object, which is selected again in select mode 1.
void AttributeDialogController::Cancel() {
  model_.Release();
  ForgetWorkingCopy();
  if (selectMode_ == 1) host_.SelectObject(*part_);
}

void AttributeDialogController::SetSourceLine(std::string_view file) {
  // Statements of the circuit's own text carry its document path as their file.
  const bool local = file.empty() || EqualsNoCase(file, host_.Circuit().title);
  sourceLine_ = local ? FormatText("Source:Local text area of %s", host_.Title())
                      : FormatText("Source:Global library located at %s", file);
}

// A stimulus shows the pane just while its COMMAND attribute is selected; a subcircuit shows it on
// any row.
bool AttributeDialogController::TextPaneShown() const {
  if (deviceKind_ == kSubcktKind) return true;
  const Attribute* selected = Selected();
  return deviceKind_ == kStimKind && selected && selected->kind == kAttrCommand;
}

// Fills the pane for the current subcircuit name. An unedited pane takes the definition the host
// finds or, on first showing, one from the text area. Failing that, the first showing gets a
// skeleton, and later calls keep the text present and replace its name. Once the user has edited
// the pane no definition is looked up, so typed text survives a change of name.
void AttributeDialogController::UpdateSubcktPane(bool first) {
  if (first) paneModified_ = false;
  Attribute* file = FindPartAttribute(&work_, kAttrFile);
  // Edited text is the circuit's own, so the attribute naming an outside file is cleared.
  if (paneModified_ && file && !file->value.View().empty()) {
    SetAttributeValue(*file, "");
    FillAttributeList();
  }
  std::string name(GetPartAttribute(&work_, kAttrName));
  // WritePane uses the same fallback name, so the text and its place in the text area agree.
  if (name.empty()) name = "Name";
  SetSourceLine({});
  if (!paneModified_) {
    if (const std::optional<SubcircuitText> found = host_.FindSubcircuit(work_)) {
      SetSourceLine(found->file);
      if (!found->text.empty()) {
        // The pane breaks its lines with "\r\n".
        const std::vector<std::string> lines = SplitTextLines(found->text);
        paneText_.clear();
        for (std::size_t i = 0; i < lines.size(); ++i) paneText_ += (i > 0 ? "\r\n" : "") + lines[i];
        return;
      }
    }
  }
  if (!paneModified_ && first) {
    const int line = FindDefinitionLine(host_.TextArea(), ".SUBCKT", name);
    if (line >= 0) {
      paneText_.clear();
      // Copies up to and including the .ENDS line, or to the end of the text area when there is
      // none.
      for (int i = line; i < host_.TextArea().LineCount(); ++i) {
        const std::string text = host_.TextArea().Line(i);
        paneText_ += (i > line ? "\r\n" : "") + text;
        if (FindTextNoCase(text, ".ENDS")) break;
      }
      return;
    }
  }
  if (paneModified_ || (!paneText_.empty() && !first)) {
    // Both the opening and the closing statement carry the name. The line feed in the inner search
    // text restricts it to an .ENDS at the start of a line.
    paneText_ = ReplaceNameAfter(ReplaceNameAfter(paneText_, ".SUBCKT", name), "\n.ENDS", name);
    return;
  }
  paneText_ = SubcktSkeleton(name, *work_.component);
}

void AttributeDialogController::UpdateStimulusPane(bool first, bool storeName) {
  if (first) paneModified_ = false;
  const std::string name = StimulusName(GetPartAttribute(&work_, kAttrCommand));
  if (storeName) {
    SetPartAttribute(&host_.Circuit().document, work_, kAttrCommand, name);
    FillAttributeList();
  }
  const std::optional<DefineText> define = host_.FindDefine(name);
  const std::string found = define ? define->text : DefineStatementText(host_.TextArea(), name);
  if (!found.empty()) {
    paneText_ = found;
    SetSourceLine(define ? define->file : std::string());
    return;
  }
  if (!paneModified_ && (paneText_.empty() || first)) {
    paneText_ = ".define " + name;
    SetSourceLine({});
  } else if (!DefineNameOfText(paneText_).empty()) {
    paneText_ = ReplaceNameAfter(paneText_, ".define", name);
  }
}

// Text and attributes are kept in step as the pane is edited: the name in a .define goes to
// COMMAND, while editing a subcircuit clears its file attribute. The text itself waits for
// WritePane.
void AttributeDialogController::EditPane(std::string_view text) {
  paneText_ = std::string(text);
  paneModified_ = true;
  if (deviceKind_ == kStimKind) {
    const std::string name = DefineNameOfText(paneText_);
    // A statement still without a name leaves COMMAND as it was.
    if (!name.empty()) SetPartAttribute(&host_.Circuit().document, work_, kAttrCommand, name);
  } else if (Attribute* file = FindPartAttribute(&work_, kAttrFile); file && !file->value.View().empty()) {
    SetAttributeValue(*file, "");
  }
  FillAttributeList();
  SetSourceLine({});
  Refresh();
}

void AttributeDialogController::WritePane() {
  if (!paneModified_) return;
  if (deviceKind_ == kStimKind) {
    // A statement placed on the schematic takes the text in place; any other
    // (the text area's or the include file's) is written into the text area.
    const std::string name = StimulusName(GetPartAttribute(&work_, kAttrCommand));
    const std::optional<DefineText> define = host_.FindDefine(name);
    if (define && define->gridText) {
      define->gridText->text = paneText_;
    } else {
      WriteDefineText(host_.TextArea(), name, paneText_);
    }
  }
  if (deviceKind_ == kSubcktKind) {
    const std::string_view name = GetPartAttribute(&work_, kAttrName);
    WriteSubcktText(host_.TextArea(), name.empty() ? std::string_view("Name") : name, paneText_);
  }
  // Cleared so that a second Apply, as after a rejected model name, does not write the same text
  // again.
  paneModified_ = false;
}

void AttributeDialogController::RebuildMacroParams() {
  std::string path;
  switch (UpdateMacroParams(host_.Circuit().document, work_, macroHelp_, path)) {
    case MacroParamResult::kFileNotFound: SetSourceLine("File not found."); break;
    case MacroParamResult::kNoFile: break;
    default: SetSourceLine(path); break;
  }
}

int AttributeDialogController::ModelTypeOfSelection() const {
  const Attribute* selected = Selected();
  return selected && selected->kind == kAttrIoModel ? kUioModelType : modelType_;
}

bool AttributeDialogController::GridEnabled() const {
  const Attribute* selected = Selected();
  return hasModel_ && selected && IsModelAttributeKind(selected->kind) && !selected->value.View().empty();
}

void AttributeDialogController::LoadModel(int modelType, bool savePrevious) {
  // Has to come first: Load replaces the contents of model_, and unsaved parameter edits would be
  // lost.
  if (savePrevious) SaveModel(false);
  const int kind = modelType == kUioModelType ? kAttrIoModel : modelAttributeKind_;
  std::string name(GetPartAttribute(&work_, kind));
  int error = 0;
  // The name may be written with .define symbols; the expanded text is the one to look up, while
  // the attribute keeps its own text.
  if (DefineTable* defines = host_.Circuit().Defines())
    if (const std::optional<std::string> expanded = defines->ExpandAttribute(&work_, kind, error)) name = *expanded;
  const int lookupType = modelAttributeKind_ == kAttrIoModel ? kUioModelType : modelType;
  model_.Load(host_.Circuit(), lookupType, work_.scope, name, host_.Circuit().title);
  SetSourceLine(model_.LibraryFile());
  // A model that exists in a library needs no statement of its own, so a changed name alone no
  // longer makes OK save it.
  if (model_.FromLibrary()) modelNameChanged_ = false;
}

// Having nothing loaded or nothing to write counts as success. onOk lets a changed name without
// parameter edits be saved as well. Once saved, the model belongs to the circuit's own text, so
// the source line turns local.
int AttributeDialogController::SaveModel(bool onOk) {
  if (!model_.Loaded()) return status::kOk;
  if (!model_.Edited() && !(onOk && modelNameChanged_)) return status::kOk;
  model_.SetEdited();
  const int status = model_.Save(host_.Circuit(), host_.TextArea(), host_.Circuit().title);
  if (status == status::kOk) SetSourceLine({});
  return status;
}

// Index 0 holds the level for NMOS and PMOS types, and a new level can mean another model type
// with other parameters; that case switches the model after a question. Anything else is a plain
// parameter edit. When the question is declined or the edit is refused, Refresh lets the window
// show the old text again.
void AttributeDialogController::LeaveParam(int index, std::string_view text) {
  if (!hasModel_ || !model_.Loaded()) return;
  const bool family = modelType_ == model_type::kNmos || modelType_ == model_type::kPmos;
  const int wanted = family && index == 0 ? ModelPane::LevelVariant(modelType_, text) : -1;
  if (wanted >= 0 && wanted != model_.ShownType() && model_.ParamText(0) != text) {
    // Another level variant has other parameters: the old values go.
    if (ReportMessage("SE", kStyleYesNo, kLevelQuestion) != kButtonYes) {
      Refresh();
      return;
    }
    model_.SwitchType(wanted, text);
  } else if (!model_.EditParam(index, text)) {
    Refresh();
    return;
  }
  SetSourceLine({});
  if (window_) window_->Replot();
  Refresh();
}

// The circuit's own statements of the type, then the names its libraries
// hold (searched once per type while the dialog shows the part).
std::vector<std::string> AttributeDialogController::ModelNames() {
  std::vector<std::string> names;
  if (!hasModel_) return names;
  const int type = BaseModelType(ModelTypeOfSelection());
  for (const ModelStatement& statement : host_.Circuit().modelStatements)
    if (statement.baseType == type && statement.scope <= 1) names.push_back(statement.name);
  // The library search is skipped when the definitions could not be read, and repeated when the
  // selection moves to another model type.
  if (definitionsRead_ && libraryNamesType_ != type) {
    LibrarySearch search;
    search.mode = library_search::kModelNames;
    search.modelType = type;
    FindModelInLibraries(host_.Circuit(), search);
    libraryNames_ = std::move(search.names);
    libraryNamesType_ = type;
  }
  if (libraryNamesType_ == type) {
    for (const std::string& name : libraryNames_) {
      // The circuit's own names are listed first, so a library name that matches one of them
      // without regard to case is dropped.
      const bool listed = std::any_of(names.begin(), names.end(),
                                      [&name](const std::string& known) { return EqualsNoCase(known, name); });
      if (!listed) names.push_back(name);
    }
  }
  return names;
}

std::string AttributeDialogController::ModelValue() const {
  const int kind = ModelTypeOfSelection() == kUioModelType ? kAttrIoModel : modelAttributeKind_;
  return std::string(GetPartAttribute(&work_, kind));
}

void AttributeDialogController::ChooseModel(std::string_view name) {
  const Attribute* selected = Selected();
  if (!selected || !IsModelAttributeKind(selected->kind)) return;
  valueText_ = std::string(name);
  CommitValue(true);
  // Set after CommitValue, whose LoadModel clears the flag for a library model. Choosing the same
  // name again changes nothing there, but still counts as a choice when OK decides about saving.
  modelNameChanged_ = true;
  ShowSelectedAttribute();
  if (window_) window_->Replot();
  Refresh();
}

void AttributeDialogController::SetLossy(bool lossy) {
  model_.SetLossy(lossy);
  Refresh();
}

void AttributeDialogController::Refresh() {
  if (window_) window_->Refresh();
}
