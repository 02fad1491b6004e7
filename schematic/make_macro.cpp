/*
 * Replaces the boxed, selected part of a circuit page with a single macro part and saves what was
 * there as a circuit file of its own. OnMakeMacro checks the selection and asks for the file, then
 * MakeMacroRun does the work: Build moves the objects, finds the pins, fills a component entry,
 * places the part that uses it and copies texts and statements, and Finish saves. Each step
 * returns a status, and the first failure ends Build. Run then calls Fail, which uses the members
 * set so far to tell what has to be taken back.
 */
#include "schematic/make_macro.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/auto_macro_pins.h"
#include "circuit/circuit_document.h"
#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/grid_text_ops.h"
#include "circuit/node_numbering.h"
#include "circuit/object_kinds.h"
#include "circuit/part_attributes.h"
#include "circuit/part_names.h"
#include "circuit/pin_geometry.h"
#include "circuit/selection.h"
#include "circuit/shape.h"
#include "core/date_time.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "core/text_stream.h"
#include "netlist/device_line.h"
#include "netlist/plain_text_document.h"
#include "netlist/spice_lines.h"
#include "schematic/cir_draw.h"
#include "schematic/drag_selection.h"
#include "schematic/macro_pins.h"
#include "schematic/object_copy.h"
#include "schematic/region_edit.h"
#include "schematic/wire_box_split.h"

namespace {

constexpr int kMacroKind = 22;
constexpr int kYesNoQuestion = 36;
constexpr int kAnswerYes = 6;
constexpr std::uint16_t kMaskMacro = 0x80;
constexpr std::int16_t kMacroLabelOffsets[4] = {24, 24, -24, 24};
// The stub every pin keeps outside the box.
constexpr int kPinStub = 2;

// A left side of -1 means that no box is drawn.
bool HasBox(const CCirDraw& view) { return view.region.left != -1; }

bool AnythingSelectedOn(const CircuitDocument& circuit, int page) {
  for (const CircuitObject& object : circuit.objects) {
    if (object.page == page && object.Selected()) return true;
  }
  return false;
}

bool OnBoxEdge(const CircuitObject& wire, const Rect& box) {
  const bool vertical = wire.x1 == wire.x2 && (wire.x1 == box.left || wire.x1 == box.right);
  const bool horizontal = wire.y1 == wire.y2 && (wire.y1 == box.top || wire.y1 == box.bottom);
  return vertical || horizontal;
}

void SetEnds(CircuitObject& wire, Point start, Point end) {
  wire.x1 = start.x;
  wire.y1 = start.y;
  wire.x2 = end.x;
  wire.y2 = end.y;
  MarkStale(wire);
}

// The copy starts deselected on the given page and is marked stale, whatever state the source
// object had.
CircuitObject& CopyInto(CircuitDocument& circuit, const CircuitObject& source, int page) {
  CircuitObject& copy = *circuit.NewCircuitObject();
  CopyCircuitObject(copy, source);
  copy.page = static_cast<std::int16_t>(page);
  copy.style.state = 0;
  MarkStale(copy);
  return copy;
}

GridText& CopyTextInto(CircuitDocument& circuit, const GridText& source) {
  GridText& copy = *circuit.NewTextObject();
  CopyGridText(copy, source);
  copy.page = 0;
  copy.style.state = 0;
  return copy;
}

bool BeginsWith(std::string_view line, std::string_view word) {
  return line.size() >= word.size() && EqualsNoCase(line.substr(0, word.size()), word);
}

bool IsModelOrDefine(std::string_view line) { return BeginsWith(line, ".MODEL") || BeginsWith(line, ".DEFINE"); }

// One run of the command: the two circuits, what it added, and the undo step.
class MakeMacroRun {
 public:
  // Page and box are taken once at the start, so opening the macro window or redrawing cannot
  // change them during the run.
  MakeMacroRun(CCirDraw& view, MakeMacroHost& host)
      : view_(view), host_(host), source_(view.Circuit()), page_(view.GetPanePage(view.GetActivePane())),
        box_(view.region) {}

  int Run(const std::string& chosenPath) {
    // FindMacroPins looks names up by node number, so the numbers are brought up to date while the
    // circuit is still whole.
    source_.nodesStale = true;
    UpdateCircuitNodes(source_, true);
    GroupConnectedWires(source_);
    // Saved before Build, because Fail pops one undo step whichever step failed.
    view_.SaveUndo("Make Macro");
    const int status = Build(chosenPath);
    if (status != status::kOk) Fail(status);
    return status == status::kOk ? status::kOk : status::kAlreadyReported;
  }

 private:
  int Build(const std::string& chosenPath) {
    if (const int status = CheckPath(chosenPath)) return status;
    if (const int status = OpenMacroWindow()) return status;
    macro_->region = box_;
    if (const int status = MoveSelectedObjects()) return status;
    // Must follow the move, since pins are judged by what lies in the macro and what remained in
    // the source, and must precede MoveGridTexts, which removes texts that can supply pin names.
    pins_ = FindMacroPins(source_, page_, macro_->Circuit(), box_, host_);
    // FillComponentEntry copies the pin texts, so the names have to be final by then.
    NameMacroPins(pins_);
    Rect pinBox;
    if (const int status = PinGeometry(pinBox)) return status;
    FillComponentEntry(pinBox);
    AddReplacingPart(pinBox);
    MoveGridTexts();
    if (const int status = CopyStatements()) return status;
    return Finish();
  }

  int CheckPath(const std::string& chosenPath) {
    if (MakeCircuitPath(path_, chosenPath) != status::kOk) return kMacroExtension;
    if (EqualsNoCase(path_, view_.Title())) return kMacroSameAsSource;
    name_ = GetFileTitle(path_);
    // A component of this name is overwritten if the user agrees. On a refusal existing_ is set
    // but entry_ and kept_ are still null, so Fail leaves the library alone.
    existing_ = FindComponent(name_, nullptr, false);
    if (existing_ != nullptr &&
        ReportMessage("dSE", nullptr, kYesNoQuestion, kMacroComponentExists, name_) != kAnswerYes) {
      return status::kAlreadyReported;
    }
    return MakeCircuitPath(path_, path_) != status::kOk ? kMacroExtension : status::kOk;
  }

  int OpenMacroWindow() {
    if (host_.NewMacroCircuit(path_, macro_) != kAnswerYes) return status::kAlreadyReported;
    return macro_ != nullptr ? status::kOk : status::kInsufficientMemory;
  }

  int MoveSelectedObjects() {
    // Gathered first, because the loop below removes objects from the list and adds wire pieces to
    // it.
    std::vector<CircuitObject*> chosen;
    for (CircuitObject& object : source_.objects) {
      if (object.page == page_ && object.Selected()) chosen.push_back(&object);
    }
    CircuitDocument& macro = macro_->Circuit();
    for (CircuitObject* object : chosen) {
      if (object->IsWire() && OnBoxEdge(*object, box_)) {
        ReportMessage("dE", nullptr, kMacroWireOnBoundary);
        // Objects moved before this wire was met are brought back by the undo in Fail.
        return status::kAlreadyReported;
      }
      WirePieces starts;
      WirePieces ends;
      const int crossings = object->IsWire() ? SplitWireAtBox(*object, box_, starts, ends) : 0;
      // Parts, and wires that do not cross the box, move over whole.
      if (crossings == 0) {
        CopyInto(macro, *object, 0);
        source_.objects.Remove(object);
        continue;
      }
      // A negative count leaves the wire in the source as it is.
      if (crossings < 0) continue;
      // Piece 1 goes to the macro. The original wire is cut down to piece 0, and with two
      // crossings piece 2 becomes a new wire in the source.
      SetEnds(CopyInto(macro, *object, 0), starts[1], ends[1]);
      if (crossings == 2) SetEnds(CopyInto(source_, *object, page_), starts[2], ends[2]);
      SetEnds(*object, starts[0], ends[0]);
      // The shortened original stays in the source and would otherwise still count as selected.
      object->style.state &= static_cast<std::uint8_t>(~kStateSelected);
    }
    return status::kOk;
  }

  // Each pin's offset from the box's top-left; the box at (0, 0), every side
  // with a pin moved in by the stub.
  int PinGeometry(Rect& pinBox) {
    // A box from (10, 10) to (30, 20) starts as 0, 0, 20, 10. With pins on its left and right
    // sides it becomes 2, 0, 18, 10.
    pinBox = {0, 0, box_.right - box_.left, box_.bottom - box_.top};
    bool left = false, top = false, right = false, bottom = false;
    for (const MacroPin& pin : pins_) {
      pin.text->style.state = 1;
      left = left || pin.text->x <= box_.left;
      right = right || pin.text->x >= box_.right;
      top = top || pin.text->y <= box_.top;
      bottom = bottom || pin.text->y >= box_.bottom;
    }
    pinBox.left += left ? kPinStub : 0;
    pinBox.top += top ? kPinStub : 0;
    pinBox.right -= right ? kPinStub : 0;
    pinBox.bottom -= bottom ? kPinStub : 0;
    // At least one grid unit must remain each way: a box 4 wide with pins on both sides leaves 4 -
    // 2 - 2 = 0 and is refused, while 5 leaves 1 and passes.
    return pinBox.right - pinBox.left < 1 || pinBox.bottom - pinBox.top < 1 ? kMacroBoxTooSmall : status::kOk;
  }

  ComponentFile& LibraryOfEntry() {
    // An overwritten entry stays in the library file it came from; a new one goes into the macro
    // library.
    if (existing_ != nullptr) return *FindComponentFile(existing_);
    return ComponentFiles[static_cast<std::size_t>(OpenComponentFileByName(kMacroLibrary))];
  }

  void FillComponentEntry(const Rect& pinBox) {
    ComponentFile& library = LibraryOfEntry();
    library_ = &library;
    if (existing_ != nullptr) {
      // The full copy is what Fail puts back.
      kept_ = std::make_unique<ComponentEntry>();
      CopyComponentEntry(*kept_, *existing_, true);
      // The group is carried over the clearing, so the component stays in its place among the
      // groups.
      const std::int16_t group = existing_->group;
      ClearComponentEntry(*existing_);
      // Reusing the entry keeps its address, so parts that already point to it now refer to the
      // new macro.
      entry_ = existing_;
      entry_->group = group;
    } else {
      entry_ = library.entries.AddNew(kComponentEntryListId);
      InitComponentEntry(*entry_);
      entry_->group = FindOrCreateComponentGroup(library.root, kMacroGroup)->id;
      // Tells Fail to remove the entry instead of restoring it.
      added_ = true;
    }
    entry_->kind = kMacroKind;
    entry_->mask |= kMaskMacro;
    SetComponentName(*entry_, name_);
    SetComponentMemo(*entry_, "");
    SetComponentShape(*entry_, AutoMacroShape);
    std::copy(std::begin(kMacroLabelOffsets), std::end(kMacroLabelOffsets), entry_->labelOffset);
    entry_->autoRect[0] = static_cast<std::int16_t>(pinBox.left);
    entry_->autoRect[1] = static_cast<std::int16_t>(pinBox.top);
    entry_->autoRect[2] = static_cast<std::int16_t>(pinBox.right);
    entry_->autoRect[3] = static_cast<std::int16_t>(pinBox.bottom);
    entry_->pins.clear();
    for (const MacroPin& pin : pins_) {
      ComponentPin made;
      // The first letter carries the pin's type: a digital pin CLK is stored as dCLK, an analogue
      // Pin1 as aPin1.
      made.text = std::string(1, pin.digital ? 'd' : 'a') + pin.text->text;
      // Relative to the box corner: with the box's left at 10, a pin at x 10 is stored as 0 and
      // one at 30 as 20.
      made.x = static_cast<std::int16_t>(pin.text->x - box_.left);
      made.y = static_cast<std::int16_t>(pin.text->y - box_.top);
      entry_->pins.push_back(made);
      pin.text->node = -1;
    }
    FindComponentByKind(0);
  }

  void AddReplacingPart(const Rect& pinBox) {
    CircuitObject& part = *source_.NewCircuitObject();
    part.kind = kPart;
    part.page = static_cast<std::int16_t>(page_);
    part.component = entry_;
    // Pin offsets count from this same corner, so the part's pins land on the points where the
    // circuit was cut.
    part.x1 = box_.left;
    part.y1 = box_.top;
    part.styleWord |= kStyleShowPinText;
    part.autoMacroPins = std::make_unique<AutoMacroPins>();
    AutoMacroPins& record = *part.autoMacroPins;
    record.box = pinBox;
    // Taken from the entry, so both pin lists have the same order.
    for (const ComponentPin& pin : entry_->pins) record.pins.push_back({pin.x, pin.y, 0, 0});
    ComputeAutoMacroBounds(record);
    InitPartNodeArray(part);
    SetDefaultPartAttributes(source_, part, PartDefaults{}, *entry_);
    SetPartAttribute(&source_, part, kAttrFile, MacroFileText());
    SetPartAttribute(&source_, part, kAttrPart, NextPartName(source_, kMacroKind).name).flags = kAttrShowValue;
    // Laid out last, when the file and part name are in place to be measured.
    LayoutPartAttributes(part, [this](const FontSpec& font, std::string_view text) {
      return view_.MeasureAttributeText(font, text);
    });
    MarkStale(part);
  }

  // The file by its name where the library folders find it (as the netlist
  // looks for macros), else by its full path.
  std::string MacroFileText() const {
    const std::string name = GetFileNameAndExt(path_);
    // ResolveFilePath works on a copy, which then holds the path it found. If the folders lead to
    // another file of the same name, the comparison fails and the full path is used.
    std::string found = name;
    return ResolveFilePath(found, kLibraryFolders) == status::kOk && EqualsNoCase(found, path_) ? name : path_;
  }

  void MoveGridTexts() {
    CircuitDocument& macro = macro_->Circuit();
    // Selected texts are copied wherever they lie on the page, and those outside the box also stay
    // in the source.
    for (GridText& text : source_.gridTexts) {
      if (text.page != page_ || !text.Selected()) continue;
      CopyTextInto(macro, text);
      text.style.state &= static_cast<std::uint8_t>(~kStateSelected);
    }
    for (GridText* text = source_.gridTexts.Head(); text != nullptr;) {
      // Read before Remove takes the text out of the list.
      GridText* next = text->next;
      const bool inside = box_.left < text->x && text->x < box_.right && box_.top < text->y && text->y < box_.bottom;
      // Selection is not asked for here: a text that named a pin was deselected by AddMacroPin,
      // yet it has to go as well when it lies inside. Texts on the box edge stay.
      if (text->page == page_ && inside) source_.gridTexts.Remove(text);
      text = next;
    }
  }

  // .MODEL and .DEFINE statements of the text area outside .SUBCKT blocks,
  // and those of the circuit's grid texts.
  int CopyStatements() {
    PlainTextDocument area(std::string(view_.TextArea().Text()));
    TextStream stream;
    stream.OpenDocument(&area, 0, 0);
    std::string collected;
    std::string line;
    int depth = 0;
    int status = status::kOk;
    while ((status = ReadLogicalLine(stream, line, kLogicalLineRaw)) == status::kOk) {
      if (BeginsWith(line, ".SUBCKT ")) ++depth;
      // Held at 0, so an unmatched .ENDS does not make the next block look like top-level text.
      if (BeginsWith(line, ".ENDS ") || EqualsNoCase(line, ".ENDS")) depth = std::max(depth - 1, 0);
      if (depth == 0 && IsModelOrDefine(line)) collected += line + "\r\n";
    }
    stream.Close();
    // Anything but the end of the text is a read error and fails the command.
    if (status != status::kEndOfFile) return status;
    if (macro_->TextArea().SetText(collected) != status::kOk) return status::kInsufficientMemory;
    // Statements are copied and not moved, so parts left in the source keep their models.
    for (const GridText& text : source_.gridTexts) {
      if (text.page >= 0 && !text.Selected() && IsModelOrDefine(text.text)) CopyTextInto(macro_->Circuit(), text);
    }
    return status::kOk;
  }

  void AddTitleText() {
    GridText& title = *macro_->Circuit().NewTextObject();
    title.page = 0;
    title.text = FormatText("%s Macro", name_);
    const std::string stamp = DateTimeStamp(false);
    if (!stamp.empty()) title.text += FormatText("\r\nCreated on %s", stamp);
    title.x = 1;
    // Text and x must be set before the title is measured.
    const Rect rect = macro_->GetGridTextRect(title);
    // The height is rounded up to whole grid steps and 2 are added. With 10 logical units to a
    // step, a height of 25 gives 34 / 10 = 3 and y = 5.
    title.y = (rect.bottom - rect.top + kLogicalPerGrid - 1) / kLogicalPerGrid + 2;
  }

  // The macro circuit is saved before the library is written, so a library
  // entry never names a macro file that is not there.
  int Finish() {
    view_.MarkChanged();
    CircuitDocument& macro = macro_->Circuit();
    ShiftPartsIntoView(macro_->Interaction(), 0, false);
    AddTitleText();
    view_.Redraw(kRedrawNormaliseWires | kRedrawLayout | kRedrawErase | kRedrawPaint);
    macro_->MarkChanged();
    GroupConnectedWires(macro);
    // The macro's objects came from another circuit, so its nodes are numbered afresh before it is
    // saved.
    macro.nodesStale = true;
    UpdateCircuitNodes(macro, true);
    SelectObjects(macro, kSelectGridTexts, false);
    macro_->SetMode(kModeSelect);
    if (macro_->SaveToPath(path_) != status::kOk) return status::kAlreadyReported;
    if (WriteComponentLibrary(*library_, kComponentLibraryVersion) != status::kOk) return status::kAlreadyReported;
    // Index and host are updated only once both files are written, so a failed run announces no
    // component.
    library_->BuildIndex(-1, true);
    host_.ComponentsChanged();
    host_.ShowMacroCircuit(*macro_);
    return status::kOk;
  }

  // Everything the command did is taken back: the macro window closes, the
  // library entry goes (or gets its old contents back) and the circuit is
  // undone to where it was.
  void Fail(int status) {
    ReportMessage("dE", nullptr, status);
    if (macro_ != nullptr) {
      // Cleared first, so that the window closes without unsaved changes.
      macro_->SetModified(false);
      host_.CloseMacroCircuit(*macro_);
    }
    // The undo comes before the library is touched, because the replacing part in the circuit
    // points to entry_.
    view_.PopUndoStep(true);
    // A new entry is removed and an overwritten one restored; added_ and kept_ are never both set.
    if (added_) library_->entries.Remove(entry_);
    if (kept_) CopyComponentEntry(*entry_, *kept_, true);
    // entry_ is null when the run failed before the library was changed.
    if (entry_ != nullptr) FindComponentByKind(0);
  }

  CCirDraw& view_;
  MakeMacroHost& host_;
  CircuitDocument& source_;
  const int page_;
  const Rect box_;
  std::string path_;
  std::string name_;
  CCirDraw* macro_ = nullptr;
  std::vector<MacroPin> pins_;
  // The component that already had the macro's name, or null.
  ComponentEntry* existing_ = nullptr;
  ComponentEntry* entry_ = nullptr;
  ComponentFile* library_ = nullptr;
  // Old contents of an overwritten entry, held until the run ends.
  std::unique_ptr<ComponentEntry> kept_;
  bool added_ = false;
};

}  // namespace

std::string ProposedMacroPath(const CCirDraw& view) {
  std::string path = GetFileTitle(view.Title()) + ".CIR";
  CompleteFilePath(path, kLibraryFolders);
  return path;
}

int OnMakeMacro(CCirDraw& view, MakeMacroHost& host) {
  const int page = view.GetPanePage(view.GetActivePane());
  // With no box, nothing selected or a cancelled dialog the command returns kOk before any undo
  // step is saved.
  if (!HasBox(view) || !AnythingSelectedOn(view.Circuit(), page)) return status::kOk;
  CMakeMacroDialog dialog(ProposedMacroPath(view));
  if (!host.RunMacroFileDialog(dialog)) return status::kOk;
  RegionWaitCursor wait(view);
  MakeMacroRun run(view, host);
  return run.Run(dialog.path);
}
