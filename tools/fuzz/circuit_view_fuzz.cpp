/*
 * Turns the bytes of an input into handler calls on a circuit view and aborts when an object or
 * grid text leaves the drawing. RunCircuitView reads a fixture circuit, hands the events one by
 * one to DriveViewEvent, then checks with OutsideDrawing after the sequence and again after each
 * undo. FailFuzzInput reports through standard error and abort, because the supervisor sees only
 * the worker's log and its death.
 */
#include "tools/fuzz/circuit_view_fuzz.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "circuit/circuit_file.h"
#include "circuit/component_file.h"
#include "schematic/cir_clipboard.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kMaxCoordinate = 32000;
// Every Ctrl+drag doubles the selection; beyond this many objects the rest of
// the input would only measure the time of large drawings.
constexpr int kMaxObjects = 2000;

constexpr std::array<int, 10> kModes = {kModeSelect, kModeComponent, 17564, 17565, kModeLine,
                                        kModeRectangle, kModeEllipse, kModeArc, kModePicture, 17563};
constexpr std::array<int, 5> kKeys = {0x20, 0x10, 0x11, 0x1B, 17672};

// The Edit menu, Move Text included.
void EditCommand(CCirDraw& view, unsigned char which) {
  switch (which % 8) {
    case 0: view.EditCut(1); break;
    case 1: view.EditCopy(); break;
    case 2: view.EditPaste(); break;
    case 3: view.EditClear(); break;
    case 4: view.EditSelectAll(); break;
    case 5: view.ApplyUndo(1); break;
    case 6: view.ApplyUndo(0); break;
    default: view.OnMoveText(); break;
  }
}

// Spreads a byte over the client plus 20 pixels on each side, so that drags also leave the window:
// x byte 0 gives -20, and 255 gives 255 * 680 / 256 - 20 = 657 on a client 640 wide.
Point ClientPoint(unsigned char x, unsigned char y) {
  return {x * (kWidth + 40) / 256 - 20, y * (kHeight + 40) / 256 - 20};
}

bool Inside(int value) { return value >= 0 && value <= kMaxCoordinate; }

}  // namespace

FuzzedCircuitView::FuzzedCircuitView() {
  host.width = kWidth;
  host.height = kHeight;
  // The hosts are declared before the view and so are destroyed after it; the pointers handed over
  // here stay valid for its whole life.
  view.TextArea().AttachWindow(&textHost);
  view.SetMeasureContext(&measure);
  view.AttachHost(&host);
}

void FuzzedCircuitView::ClearCalls() {
  host.calls.clear();
  textHost.calls.clear();
}

void DriveViewEvent(CCirDraw& view, int kind, const unsigned char* event) {
  // Keeps four known bits of the byte. The button handlers below then force their own bit, so a
  // press has it set and a release has it cleared.
  const int flags = event[1] & (kMouseLeft | kMouseRight | kMouseShift | kMouseControl);
  const Point at = ClientPoint(event[2], event[3]);
  switch (kind) {
    case 0: view.OnLButtonDown(flags | kMouseLeft, at); break;
    case kLeftUpEvent: view.OnLButtonUp(flags & ~kMouseLeft, at); break;
    case 2:
    case 3: view.OnMouseMove(flags, at); break;
    case 4: view.OnRButtonDown(flags | kMouseRight, at); break;
    case 5: view.OnRButtonUp(flags & ~kMouseRight, at); break;
    case kDoubleClickEvent: view.OnLButtonDblClk(flags | kMouseLeft, at); break;
    case 7: view.OnKeyDown(kKeys[event[4] % kKeys.size()], flags); break;
    case 8: view.OnTimer(kAutoScrollTimer); break;
    case 9: EditCommand(view, event[4]); break;
    default: view.SetMode(kModes[event[4] % kModes.size()]); break;
  }
}

std::string OutsideDrawing(const CircuitDocument& circuit) {
  for (const CircuitObject& object : circuit.objects) {
    // Wires and graphics have a second point to check; for other objects x2 and y2 are ignored.
    const bool second = object.IsWire() || object.IsGraphic();
    if (!Inside(object.x1) || !Inside(object.y1) || (second && (!Inside(object.x2) || !Inside(object.y2)))) {
      return "object at " + std::to_string(object.x1) + "," + std::to_string(object.y1) + " - " +
             std::to_string(object.x2) + "," + std::to_string(object.y2);
    }
  }
  for (const GridText& text : circuit.gridTexts) {
    if (!Inside(text.x) || !Inside(text.y)) return "grid text at " + std::to_string(text.x) + "," + std::to_string(text.y);
  }
  return {};
}

// The coordinates belong in `details`, on a line of their own: failures that differ only there
// then share one signature.
void FailFuzzInput(std::string_view target, const std::string& what, const std::string& details) {
  std::fprintf(stderr, "reader_fuzz: %.*s: %s\n%s\n", static_cast<int>(target.size()), target.data(), what.c_str(),
               details.c_str());
  std::abort();
}

void RunCircuitView(const std::string& input, const std::string& /*folder*/) {
  FreeClipboardLists();  // each input starts with an empty clipboard
  FuzzedCircuitView fuzzed;
  CCirDraw& view = fuzzed.view;
  ReadCircuitFile(view.Circuit(), std::string(QUARVEL_SOURCE_DIR) + "/examples/rc_lowpass.cir", kLoadSilent);
  view.LayoutPanes(false);
  const std::string_view bytes(input);
  // An incomplete event at the end is dropped: 23 bytes make 4 events.
  const std::size_t events = std::min(bytes.size() / kEventBytes, kMaxEvents);
  for (std::size_t i = 0; i < events && view.Circuit().objects.Count() < kMaxObjects; ++i) {
    // Read as unsigned, so that a byte above 127 cannot give a negative kind: 200 % 11 is 2, a
    // move.
    const auto* event = reinterpret_cast<const unsigned char*>(bytes.data()) + i * kEventBytes;
    DriveViewEvent(view, event[0] % kViewEventKinds, event);
    fuzzed.ClearCalls();
  }
  // The sequence may stop with the left button down, so it is released before the check.
  view.OnLButtonUp(0, {0, 0});
  if (const std::string outside = OutsideDrawing(view.Circuit()); !outside.empty()) FailFuzzInput("schematic", "an object outside the drawing", outside);
  while (view.CurrentUndoStep() != nullptr) {
    if (!view.ApplyUndo(1)) break;
    if (const std::string outside = OutsideDrawing(view.Circuit()); !outside.empty())
      FailFuzzInput("schematic", "an object outside the drawing after undo", outside);
  }
}
