#include "schematic/qt/analysis_entry_error.h"

#include <cstdint>

#include "core/error_location.h"
#include "schematic/cir_draw.h"
#include "schematic/jump_target.h"
#include "shell/window_list.h"

namespace {

// The part or grid text of the identity, looked up in every circuit window:
// the entered circuit's own, or the window of a macro that the netlist opened
// to show the fault inside it. False when no window holds it any more (an
// item made since in a freed one's place has an identity of its own).
bool TargetDrawnItem(std::uint64_t identity, JumpTarget& target) {
  for (DocumentView* view : WindowList::Get().Views()) {
    auto* window = dynamic_cast<CCirDraw*>(view);
    if (window == nullptr) continue;
    for (CircuitObject& part : window->Circuit().objects) {
      if (part.identity != identity) continue;
      target.kind = JumpTarget::kPart;
      target.part = &part;
      target.window = window;
      return true;
    }
    for (GridText& text : window->Circuit().gridTexts) {
      if (text.identity != identity) continue;
      target.kind = JumpTarget::kGridText;
      target.gridText = &text;
      target.window = window;
      return true;
    }
  }
  return false;
}

// A line of the circuit's own text selects its statement in the circuit's
// window; a line of another text file opens that file there.
bool TargetTextLine(const ErrorLocation& location, CCTDraw& circuit, std::string_view circuitPath, JumpTarget& target) {
  if (location.fileKind == kErrorInBinaryLibrary) return false;
  target.kind = JumpTarget::kTextOffset;
  target.textLine = location.line;
  if (location.fileKind == kErrorInCircuitText || location.fileName.empty() || location.fileName == circuitPath)
    target.window = &circuit;
  else
    target.filePath = location.fileName;
  return true;
}

bool TargetOf(const ErrorLocation& location, CCTDraw& circuit, std::string_view circuitPath, JumpTarget& target) {
  switch (location.kind) {
    case ErrorLocationKind::kPart:
    case ErrorLocationKind::kGridText: return TargetDrawnItem(location.identity, target);
    case ErrorLocationKind::kFileLine: return TargetTextLine(location, circuit, circuitPath, target);
    case ErrorLocationKind::kNone: return false;
  }
  return false;
}

}  // namespace

void ShowEntryErrorPlace(CCTDraw& circuit, std::string_view circuitPath) {
  JumpTarget target;
  const bool found = TargetOf(PendingErrorLocation(), circuit, circuitPath, target);
  ClearErrorLocation();
  if (!found) return;
  JumpTarget::Get() = target;
  JumpTarget::Get().Go();
}
