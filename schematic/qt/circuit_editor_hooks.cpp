/*
 * Connects the circuit view's editing requests to the Qt dialogs that carry them out. Most methods
 * only add the stored parent widget and pass the call on, with a dialog runner living on the stack
 * for that one call. The in-place edit is different: it lasts beyond the call that starts it and
 * needs SetParent first. Copying a picture uses no dialog and goes straight to the clipboard.
 */
#include "schematic/qt/circuit_editor_hooks.h"

#include <QImage>
#include <algorithm>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "core/file_bytes.h"
#include "platform/clipboard.h"
#include "platform/dialog_base.h"
#include "platform/qt_draw_context.h"
#include "schematic/part_picture.h"
#include "shell/picture_extensions.h"
#include "schematic/emf_player.h"
#include "shell/placeable_metafile.h"
#include "schematic/wmf_player.h"
#include "schematic/cir_draw.h"
#include "schematic/graphic_object_dialog_rules.h"
#include "schematic/qt/attribute_dialog.h"
#include "schematic/qt/digital_path_window.h"
#include "schematic/qt/dynamic_dc_mode.h"
#include "schematic/qt/graphic_object_dialog.h"
#include "schematic/qt/grid_text_sheet.h"
#include "schematic/qt/window_properties.h"
#include "schematic/qt/wire_dialog.h"
#include "schematic/wire_dialog_rules.h"

namespace {

// Longest side, in pixels, of the bitmap drawn from a metafile.
constexpr int kLargestRendering = 2048;

// A double click edits the part; the info mode's definition command passes 1.
constexpr int kSelectModeDoubleClick = 2;

}  // namespace

// The in-place edit window keeps its own parent, so both are set together.
void CircuitEditorHooks::SetParent(QWidget* parent) {
  parent_ = parent;
  inPlaceWindow_.SetParent(parent);
}

// No view is passed in, so the stored one is used. The true argument marks the part as new, which
// runs the dialog without an undo step.
bool CircuitEditorHooks::EditNewPart(CircuitObject& part) {
  return RunAttributeDialog(view_, part, kSelectModeDoubleClick, true, parent_) == kIdOk;
}

int CircuitEditorHooks::EditPart(CCirDraw& view, CircuitObject& part) {
  return RunAttributeDialog(view, part, kSelectModeDoubleClick, false, parent_);
}

bool CircuitEditorHooks::StartInPlaceEdit(CCirDraw& view, Point /*client*/) {
  // These tests come before Finish, so a refused start leaves a running edit as it was.
  if (!view.currentPart || !view.currentAttribute || !parent_) return false;
  // One edit object is reused, so the previous edit must be closed before the next attribute is
  // loaded.
  inPlaceEdit_.Finish();
  inPlaceEdit_.Start(view, *view.currentPart, *view.currentAttribute);
  return true;
}

void CircuitEditorHooks::EditWire(CCirDraw& view, CircuitObject& wire) {
  WireDialogWindowRunner runner(parent_);
  EditWireProperties(view, wire, view.GetPastePoint(), runner);
}

void CircuitEditorHooks::EditGraphicObject(CCirDraw& view, CircuitObject& object) {
  GraphicObjectDialogWindowRunner runner(parent_);
  ::EditGraphicObject(view, object, runner);
}

void CircuitEditorHooks::EditGridText(CCirDraw& view, GridText* text, Point grid) {
  // A null text is ignored here because the sheet takes null as a request for a new text, as
  // AddGridText uses it.
  if (text) RunGridTextSheet(view, text, grid, text->IsFlag(), parent_);
}

void CircuitEditorHooks::AddGridText(CCirDraw& view, Point grid, bool isFlag) {
  RunGridTextSheet(view, nullptr, grid, isFlag, parent_);
}

// The leading :: reaches the free function; without it the method would call itself without end.
void CircuitEditorHooks::RunWindowProperties(CCirDraw& view) { ::RunWindowProperties(view); }

void CircuitEditorHooks::RunDynamicDc(CCirDraw& view, int flag) { RunDynamicDC(view, flag); }

void CircuitEditorHooks::OpenDigitalPathWindow(CCirDraw& view, CircuitObject& from, CircuitObject* to) {
  ::OpenDigitalPathWindow(view, &from, to);
}

// Two null ends ask for all paths, where the method above passes at least a starting part.
void CircuitEditorHooks::OpenAllPathsWindow(CCirDraw& view) { ::OpenDigitalPathWindow(view, nullptr, nullptr); }

// A placeable metafile replaces what the clipboard holds, with a rendering
// beside it; an enhanced one is added to what it holds.
void CircuitEditorHooks::CopySelectedPicture(CCirDraw& view) {
  // With several pictures selected, only the first is copied.
  const CircuitObject* picture = FirstSelectedPicture(view.Circuit().objects);
  if (picture == nullptr) return;
  const std::string file(GetPartAttribute(picture, kAttrFile));
  const std::string extension = PictureExtension(file);
  std::string bytes;
  Rect box;
  if (extension == ".EMF") {
    if (LoadEnhancedMetafile(file, bytes, box)) AddMetafileToClipboard(kEnhancedMetafileMime, bytes);
    return;
  }
  std::string records;
  // The tests run in order, each needing the one before: the bytes must be read before they can be
  // parsed. A failure at any of them leaves the clipboard as it was.
  if (extension != ".WMF" || !ReadFileBytes(file, bytes) || !ReadPlaceableMetafile(bytes, box, records)) return;
  // Each side is held to 1 to 2048 pixels: a box 3000 wide gives 2048, and an empty or reversed
  // one gives 1.
  const int width = std::clamp(box.right - box.left, 1, kLargestRendering);
  const int height = std::clamp(box.bottom - box.top, 1, kLargestRendering);
  QImage rendering(width, height, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so the ground is painted white for whatever the records
  // leave uncovered.
  rendering.fill(Qt::white);
  {
    QtDrawContext context(rendering);
    // Playback maps the metafile's own box onto the whole image, whatever size the limits gave it.
    PlayWindowsMetafile(context, records, box, {0, 0, width, height});
  }
  PutMetafileOnClipboard(kPlaceableMetafileMime, bytes, rendering);
}
