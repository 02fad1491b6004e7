#include "tests/schematic/recording_text_edit_host.h"
#include "tools/fuzz/circuit_edit_fuzz.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "circuit/circuit_file.h"
#include "schematic/cir_clipboard.h"
#include "schematic/display_positions.h"
#include "schematic/graphic_object_dialog_rules.h"
#include "schematic/grid_text_sheet_rules.h"
#include "schematic/object_undo_step.h"
#include "schematic/page_commands.h"
#include "schematic/region_commands.h"
#include "schematic/selection_style.h"
#include "schematic/stack_order.h"
#include "schematic/wire_dialog_rules.h"
#include "shell/font_colour_choosers.h"
#include "tests/schematic/recording_editor_hooks.h"
#include "tools/fuzz/circuit_view_fuzz.h"

namespace {

constexpr std::string_view kTarget = "editing";
// Events of kinds below kViewEventKinds go to the view as in the view target;
// the others are editing commands.
constexpr int kEventKinds = 16;
// Every step keeps a copy of the whole drawing, and every step stays (the
// first state must be reachable), so drawings are kept small.
constexpr int kMaxObjects = 600;

// The circuits the sequences edit, chosen by the first byte.
constexpr std::array<std::string_view, 2> kFixtures = {"/examples/rc_lowpass.cir", "/tests/data/circuit/rich.cir"};

// The colour or font the choosers pick: the byte of the command's event.
unsigned char chooserByte = 0;

// Step and Mirror: direction, count and texts from the event; Cancel when
// its top bit is set.
class ScriptedRegionDialog : public RegionDialogRunner {
 public:
  explicit ScriptedRegionDialog(const unsigned char* event) : event_(event) {}
  int Run(CRegionCopyDialog& dialog) override {
    if ((event_[1] & 0x80) != 0) return dialog.OnCancel();
    constexpr std::array<int, 3> kDirections = {kRegionHorizontal, kRegionVertical, kRegionBoth};
    dialog.direction = kDirections[event_[1] % (dialog.HasCount() ? 3 : 2)];
    dialog.copyTexts = (event_[3] & 1) != 0;
    dialog.countText = std::to_string(event_[2] % 4);
    return dialog.OnOK();
  }

 private:
  const unsigned char* event_;
};

// Delete Page: the pages whose bits the event sets; Cancel for none or all.
class ScriptedDeletePages : public DeletePagesDialogRunner {
 public:
  explicit ScriptedDeletePages(const unsigned char* event) : event_(event) {}
  bool Run(const DeletePagesRequest& request, std::vector<int>& chosen) override {
    for (int page = 0; page < static_cast<int>(request.names.size()) && page < 8; ++page) {
      if ((event_[2] >> page) & 1) chosen.push_back(page);
    }
    return !chosen.empty() && request.Accept(chosen);
  }

 private:
  const unsigned char* event_;
};

// The dialogs a double click opens, answered from the bytes of the event
// that clicked: the wire dialog takes a width and a name, the graphic-object
// dialog a width and colours, the text sheet a text (and for new texts
// counts and steps); the top bit of the event's last byte cancels.
class ScriptedEditorHooks : public RecordingCirEditorHooks, WireDialogRunner, GraphicObjectDialogRunner {
 public:
  void SetEvent(const unsigned char* event) { event_ = event; }
  void EditWire(CCirDraw& view, CircuitObject& wire) override {
    EditWireProperties(view, wire, view.GetPastePoint(), *this);
  }
  void EditGraphicObject(CCirDraw& view, CircuitObject& object) override { ::EditGraphicObject(view, object, *this); }
  void EditGridText(CCirDraw& view, GridText* text, Point grid) override {
    RunTextSheet(view, text, grid, text != nullptr && text->IsFlag());
  }
  void AddGridText(CCirDraw& view, Point grid, bool isFlag) override { RunTextSheet(view, nullptr, grid, isFlag); }

 private:
  bool Cancelled() const { return (event_[4] & 0x80) != 0; }
  void RunTextSheet(CCirDraw& view, GridText* text, Point grid, bool isFlag) {
    CGridTextSheet sheet(view, text, grid, isFlag);
    if (Cancelled()) return sheet.OnCancel();
    sheet.fields.text = "T" + std::to_string(event_[2] % 10) + ((event_[3] & 1) != 0 ? "\r\n+X" : "");
    sheet.fields.fillColor = event_[1] % 16;
    sheet.step = {1u + event_[2] % 3, 1u + event_[3] % 3, event_[2] % 7 - 3, event_[3] % 5 - 2};
    if ((event_[1] & 0x10) != 0) sheet.OnApply();
    if (!sheet.HasStepPage() || CGridTextSheet::AcceptStep(sheet.step)) sheet.OnOK();
  }
  int Run(CWireDialog& dialog) override {
    if (Cancelled()) return dialog.OnCancel();
    dialog.width = 1 + event_[2] % CWireDialog::kMaxWidth;
    if ((event_[3] & 1) != 0 && dialog.editEnabled) dialog.OnEditChange("N" + std::to_string(event_[3] % 4));
    return dialog.OnOK();
  }
  int Run(CGraphicObjectDialog& dialog) override {
    if (Cancelled()) return dialog.OnCancel();
    dialog.width = 1 + event_[2] % 3;
    dialog.colour = event_[3] % 16;
    dialog.fillColour = (event_[1] & 1) != 0 ? kNoColour : event_[1] % 16;
    return dialog.OnOK();
  }

  const unsigned char* event_ = nullptr;
};

void InstallChoosers() {
  SetColourChooser([](std::uint8_t& slot) {
    slot = static_cast<std::uint8_t>(chooserByte % 64);
    return (chooserByte & 0x80) == 0;
  });
  SetFontChooser([](FontSpec& font) {
    font.height = static_cast<std::int16_t>(8 + chooserByte % 16);
    font.style = static_cast<std::uint8_t>(chooserByte & 0x0F);
    return (chooserByte & 0x80) == 0;
  });
}

using EditingCommand = void (*)(FuzzedCircuitView& fuzzed, const unsigned char* event);

void StepBox(FuzzedCircuitView& f, const unsigned char* event) {
  ScriptedRegionDialog dialog(event);
  if (OnUpdateRegionCommand(f.view)) OnStepBox(f.view, dialog);
}

void Mirror(FuzzedCircuitView& f, const unsigned char* event) {
  ScriptedRegionDialog dialog(event);
  if (OnUpdateRegionCommand(f.view)) OnMirror(f.view, dialog);
}

void Rotate(FuzzedCircuitView& f, const unsigned char*) {
  if (OnUpdateRegionCommand(f.view)) OnRotate(f.view);
}

void Flip(FuzzedCircuitView& f, const unsigned char* event) {
  if (OnUpdateRegionCommand(f.view)) OnFlip(f.view, (event[1] & 1) != 0 ? kCmdFlipY : kCmdFlipX);
}

void ClearWiresInBox(FuzzedCircuitView& f, const unsigned char*) {
  if (OnUpdateClearCutWires(f.view)) ClearCutWires(f.view);
}

void StackOrder(FuzzedCircuitView& f, const unsigned char* event) {
  if (CanChangeStackOrder(f.view)) OnBringToFrontOrBack(f.view, (event[1] & 1) != 0 ? kCmdSendToBack : kCmdBringToFront);
}

void AddPage(FuzzedCircuitView& f, const unsigned char*) {
  if (CanAddPage(f.view)) OnAddPage(f.view);
}

void DeletePages(FuzzedCircuitView& f, const unsigned char* event) {
  ScriptedDeletePages dialog(event);
  OnDeletePages(f.view, dialog);
}

void ResetPositions(FuzzedCircuitView& f, const unsigned char*) { ResetDisplayPositions(f.view); }

void SelectionStyle(FuzzedCircuitView& f, const unsigned char* event) {
  if (!CanChangeSelectionStyle(f.view)) return;
  chooserByte = event[2];
  if ((event[1] & 1) != 0) {
    ChangeSelectionFont(f.view);
  } else {
    ChangeSelectionColor(f.view);
  }
}

void MoveText(FuzzedCircuitView& f, const unsigned char*) { f.view.OnMoveText(); }

// The next or previous page in the active pane (the text area before the
// first), as the keys do.
void ShowTab(FuzzedCircuitView& f, const unsigned char* event) {
  f.view.OnPaneCommand((event[1] & 1) != 0 ? kCmdNextTab : kCmdPreviousTab);
}

// The keyboard goes to the text area or back to the drawing.
void TextFocus(FuzzedCircuitView& f, const unsigned char* event) {
  if ((event[1] & 1) != 0) {
    f.host.FocusTextArea();
  } else {
    f.host.TakeFocus();
  }
}

void SelectText(FuzzedCircuitView& f, const unsigned char* event) {
  const int length = f.view.TextArea().GetTextLength();
  f.view.TextArea().SetSel(event[1] * length / 255, event[2] * length / 255);
}

void TypeText(FuzzedCircuitView& f, const unsigned char* event) {
  constexpr std::string_view kTyped = "R1 2\n+=aX ";
  f.view.TextArea().Char(static_cast<unsigned char>(kTyped[event[1] % kTyped.size()]));
}

void UndoOrRedo(FuzzedCircuitView& f, const unsigned char* event) { f.view.ApplyUndo((event[1] & 1) != 0 ? 1 : 0); }

constexpr std::array<EditingCommand, 18> kCommands = {
    StepBox,   Mirror, Rotate, Flip,     ClearWiresInBox, StackOrder, AddPage,    DeletePages, ResetPositions,
    SelectionStyle, MoveText, ShowTab, TextFocus, SelectText, TypeText, UndoOrRedo, UndoOrRedo, UndoOrRedo,
};

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string SaveText(CCirDraw& view, const std::string& path) {
  view.Circuit().textArea = std::string(view.TextArea().Text());
  if (SaveCircuitFile(view.Circuit(), view.View(), path) != 0) FailFuzzInput(kTarget, "the circuit was not saved");
  return ReadWholeFile(path);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The first line where the two texts differ, with its number.
std::string FirstDifference(const std::string& a, const std::string& b) {
  const std::vector<std::string> first = Lines(a), second = Lines(b);
  for (std::size_t i = 0; i < std::max(first.size(), second.size()); ++i) {
    const std::string one = i < first.size() ? first[i] : "(end)";
    const std::string two = i < second.size() ? second[i] : "(end)";
    if (one != two) return "line " + std::to_string(i + 1) + ": \"" + one + "\" against \"" + two + "\"";
  }
  return "same lines, different bytes";
}

// A line of a section as far as the undo steps keep it, empty for none: not
// how the window shows the circuit (the panes, and each page's scroll
// origins, zooms and paste point change without steps), nor the offsets of
// node and value labels (moved and reset without steps), nor the orientation
// a part of the library was last turned to (its definition remembers it for
// the next placement).
std::string RecordedLine(std::string_view section, const std::string& line) {
  constexpr std::array<std::string_view, 3> kUnrecorded = {"[Schematic]", "[Node Offsets]", "[Condition Offsets]"};
  constexpr std::array<std::string_view, 3> kPageView = {"SB ", "Scale ", "Grid="};
  constexpr int kLastOrientation = 0x0700;
  if (std::find(kUnrecorded.begin(), kUnrecorded.end(), section) != kUnrecorded.end()) return {};
  const auto starts = [&line](std::string_view key) { return line.starts_with(key); };
  if (section == "[Page]" && std::any_of(kPageView.begin(), kPageView.end(), starts)) return {};
  if (section == "[compdef]" && line.starts_with("Mask="))
    return "Mask=" + std::to_string(std::atoi(line.c_str() + 5) & ~kLastOrientation);
  return line;
}

std::string DocumentText(const std::string& saved) {
  std::string kept, section;
  for (const std::string& line : Lines(saved)) {
    if (line.starts_with("[")) section = line;
    if (const std::string recorded = RecordedLine(section, line); !recorded.empty()) kept += recorded + "\n";
  }
  return kept;
}

void ExpectSame(const std::string& what, const std::string& expected, const std::string& found) {
  if (expected != found) FailFuzzInput(kTarget, what, FirstDifference(expected, found));
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// The file as a reader sees it: keys and values without the blanks around
// them (which the keyed file cannot hold), and without the window's zoom of
// the [Schematic] section (a reader takes the last pane zoom of the page
// sections after it).
std::string AsRead(const std::string& saved) {
  std::string kept;
  bool schematic = false;
  for (const std::string& line : Lines(saved)) {
    if (line.starts_with("[")) schematic = line == "[Schematic]";
    if (schematic && line.starts_with("Scale=")) continue;
    const std::size_t equals = line.find('=');
    const std::string_view whole(line);
    if (equals == std::string::npos) {
      kept += std::string(Trimmed(whole)) + "\n";
    } else {
      kept += std::string(Trimmed(whole.substr(0, equals))) + "=" + std::string(Trimmed(whole.substr(equals + 1))) + "\n";
    }
  }
  return kept;
}

// The circuit saved, read into a new window and saved again gives the same
// file.
void CheckReloadsEqual(CCirDraw& view, const std::string& folder) {
  const std::string path = folder + "/edited.cir";
  const std::string saved = SaveText(view, path);
  FuzzedCircuitView again;
  if (again.view.ReadFile(path) != 0) FailFuzzInput(kTarget, "the saved circuit does not read");
  ExpectSame("the saved circuit reads back different", AsRead(saved),
             AsRead(SaveText(again.view, folder + "/reloaded.cir")));
}

// A step that cannot apply: a one-record step whose record is gone.
bool StepApplies(CCirDraw& view, const UndoStep& step) {
  const auto* object = dynamic_cast<const ObjectUndoStep*>(&step);
  if (object == nullptr) return true;
  const int count = object->object ? view.Circuit().objects.Count() : view.Circuit().gridTexts.Count();
  return object->position >= 0 && object->position < count;
}

bool Beeped(const FuzzedCircuitView& fuzzed) {
  return std::any_of(fuzzed.textHost.calls.begin(), fuzzed.textHost.calls.end(),
                     [](const RecordingTextEditHost::Call& call) { return call.what == "beep"; });
}

// Applies the steps one by one, at most that many; the number applied.
int ApplySteps(FuzzedCircuitView& fuzzed, int direction, int most) {
  CCirDraw& view = fuzzed.view;
  const char* name = direction == 1 ? "undo" : "redo";
  for (int applied = 0;; ++applied) {
    const UndoStep* step = direction == 1 ? view.CurrentUndoStep() : view.RedoStep();
    if (step == nullptr || applied == most) return applied;
    const std::string label = std::string(name) + " of \"" + step->description + "\"";
    if (!StepApplies(view, *step)) FailFuzzInput(kTarget, label + ": its record is gone");
    fuzzed.ClearCalls();
    if (!view.ApplyUndo(direction)) FailFuzzInput(kTarget, label + " was refused");
    if (Beeped(fuzzed)) FailFuzzInput(kTarget, label + ": the text area had nothing to apply");
    if (const std::string outside = OutsideDrawing(view.Circuit()); !outside.empty())
      FailFuzzInput(kTarget, label + " left an object outside the drawing", outside);
  }
}

// The mouse let go, a drag or placement half done ended.
void FinishMouse(CCirDraw& view) {
  view.OnLButtonUp(0, {0, 0});
  view.OnRButtonUp(0, {0, 0});
  view.OnEscapeKey(0x1B);
  view.OnLButtonUp(0, {0, 0});
}

}  // namespace

void RunCircuitEditing(const std::string& input, const std::string& folder) {
  FreeClipboardLists();  // each input starts with empty clipboards
  NoteClipboardText({});
  InstallChoosers();
  const std::string_view bytes(input);
  if (bytes.empty()) return;
  FuzzedCircuitView fuzzed;
  CCirDraw& view = fuzzed.view;
  ScriptedEditorHooks dialogs;
  view.SetEditorHooks(&dialogs);
  view.SetUndoByteLimit(0);
  const std::string fixture =
      std::string(QUARVEL_SOURCE_DIR) + std::string(kFixtures[static_cast<unsigned char>(bytes[0]) % kFixtures.size()]);
  if (view.ReadFile(fixture) != 0) FailFuzzInput(kTarget, "the fixture does not read");
  view.LayoutPanes(false);
  const std::string first = DocumentText(SaveText(view, folder + "/first.cir"));
  const std::size_t events = std::min((bytes.size() - 1) / kEventBytes, kMaxEvents);
  for (std::size_t i = 0; i < events && view.Circuit().objects.Count() < kMaxObjects; ++i) {
    const auto* event = reinterpret_cast<const unsigned char*>(bytes.data()) + 1 + i * kEventBytes;
    const int kind = event[0] % kEventKinds;
    dialogs.SetEvent(event);
    // A window has a double click only after the button's release, which
    // ends a drag: the dialogs it opens never meet one half done.
    if (kind == kDoubleClickEvent) DriveViewEvent(view, kLeftUpEvent, event);
    if (kind < kViewEventKinds) {
      DriveViewEvent(view, kind, event);
    } else {
      kCommands[event[4] % kCommands.size()](fuzzed, event);
    }
    fuzzed.ClearCalls();
  }
  FinishMouse(view);
  if (const std::string outside = OutsideDrawing(view.Circuit()); !outside.empty()) FailFuzzInput(kTarget, "an object outside the drawing", outside);
  CheckReloadsEqual(view, folder);
  const std::string last = DocumentText(SaveText(view, folder + "/last.cir"));
  const int undone = ApplySteps(fuzzed, 1, -1);
  ExpectSame("undoing every step does not give back the circuit as read", first,
             DocumentText(SaveText(view, folder + "/undone.cir")));
  ApplySteps(fuzzed, 0, undone);
  ExpectSame("redoing the steps undone does not give back the edited circuit", last,
             DocumentText(SaveText(view, folder + "/redone.cir")));
}
