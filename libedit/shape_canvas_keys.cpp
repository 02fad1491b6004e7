/*
 * Finds the command for a keystroke by walking a constant table from the top; key and modifiers
 * must both match.
 */
#include "libedit/shape_canvas_keys.h"

#include <iterator>

#include "libedit/shape_editor.h"

namespace {

using namespace shape_cmd;

// Modifiers tell rows with the same key apart: Delete alone clears, Shift+Delete cuts.
constexpr AcceleratorRow kCanvasKeys[] = {
    {{kVkSpace, 0}, kToggleSelect},
    {{kVkDelete, 0}, kClear},
    {{kVkDelete, kKeyShift}, kCut},
    {{kVkInsert, kKeyShift}, kPaste},
    {{kVkInsert, kKeyCtrl}, kCopy},
    {{'C', kKeyCtrl}, kCopy},
    {{'A', kKeyCtrl}, kSelectAll},
    {{'E', kKeyCtrl}, kSelectKey},
    {{'N', kKeyCtrl}, kNewFile},
    {{'O', kKeyCtrl}, kOpenFile},
    {{'V', kKeyCtrl}, kPaste},
    {{'X', kKeyCtrl}, kCut},
    {{'Z', kKeyCtrl}, kUndo},
    {{kVkHome, kKeyCtrl}, kScrollHome},
    {{kVkEnd, kKeyCtrl}, kScrollEnd},
    {{kVkNumPlus, kKeyCtrl}, kZoomIn},
    {{kVkNumMinus, kKeyCtrl}, kZoomOut},
    {{kVkBack, kKeyAlt}, kUndo},
};

}  // namespace

int ShapeCanvasKeyCommand(KeyStroke stroke) {
  for (const AcceleratorRow& row : kCanvasKeys) {
    if (row.stroke == stroke) return row.command;
  }
  // Zero means no match, so a row must not carry command 0.
  return 0;
}
