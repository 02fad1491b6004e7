/*
 * Translates a Qt key and its modifiers into a virtual-key code and flag bits. Letters, digits and
 * function keys are computed from their ranges, the others come from a table, and a key found in
 * neither gives 0.
 */
#include "platform/key_strokes.h"

#include <array>

namespace {

struct KeyRow {
  int qtKey;
  int virtualKey;
};

// Keys that are neither letters, digits nor function keys. The number pad's
// plus and minus are told apart from the main keyboard's by the keypad flag.
constexpr std::array<KeyRow, 17> kKeys = {{
    {Qt::Key_Backspace, kVkBack},
    {Qt::Key_Tab, kVkTab},
    {Qt::Key_Return, kVkReturn},
    {Qt::Key_Enter, kVkReturn},
    {Qt::Key_Escape, kVkEscape},
    {Qt::Key_Space, kVkSpace},
    {Qt::Key_PageUp, kVkPageUp},
    {Qt::Key_PageDown, kVkPageDown},
    {Qt::Key_End, kVkEnd},
    {Qt::Key_Home, kVkHome},
    {Qt::Key_Left, kVkLeft},
    {Qt::Key_Up, kVkUp},
    {Qt::Key_Right, kVkRight},
    {Qt::Key_Down, kVkDown},
    {Qt::Key_Insert, kVkInsert},
    {Qt::Key_Delete, kVkDelete},
    {Qt::Key_Equal, kVkPlus},  // the unshifted plus key
}};

int VirtualKeyOf(int qtKey, bool keypad) {
  // Plus and minus are settled first, as their code depends on the keypad flag, which the table
  // does not hold.
  if (qtKey == Qt::Key_Plus) return keypad ? kVkNumPlus : kVkPlus;
  if (qtKey == Qt::Key_Minus) return keypad ? kVkNumMinus : kVkMinus;
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  // Function keys count from 1: Key_F5 lies 4 above Key_F1 and gives FunctionKey(5).
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return FunctionKey(1 + qtKey - Qt::Key_F1);
  for (const KeyRow& row : kKeys) {
    if (row.qtKey == qtKey) return row.virtualKey;
  }
  return 0;
}

}  // namespace

KeyStroke KeyStrokeOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  int flags = 0;
  if (modifiers & Qt::ShiftModifier) flags |= kKeyShift;
  if (modifiers & Qt::ControlModifier) flags |= kKeyCtrl;
  if (modifiers & Qt::AltModifier) flags |= kKeyAlt;
  // The keypad modifier only helps to choose the code and is not passed on, so a keypad 7 equals
  // the main 7.
  return {VirtualKeyOf(qtKey, (modifiers & Qt::KeypadModifier) != 0), flags};
}

KeyStroke KeyStrokeOf(const QKeyEvent& event) { return KeyStrokeOf(event.key(), event.modifiers()); }
