#pragma once
// Drives a text editor with a sequence of keys, typed characters, mouse
// actions, commands and scroll-bar actions decoded from bytes, and checks what
// must hold after any of them: offsets on character boundaries, CR and LF in
// pairs, valid UTF-8, one more line than line feeds. Used by the editor tests
// and by the fuzzer's "editor" target.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/legacy_text.h"
#include "schematic/txt_draw.h"

namespace editor_exerciser {

constexpr std::array<int, 10> kKeys = {kVkPageUp, kVkPageDown, kVkEnd,    kVkHome,  kVkLeft,
                                       kVkUp,     kVkRight,    kVkDown,   kVkDelete, kVkBack};
constexpr std::array<int, 12> kCommands = {kCmdUpperCase, kCmdLowerCase, kCmdCutLine, kCmdDeleteToLineEnd,
                                           kCmdMatchBracket, kCmdEditClear, kCmdEditCopy, kCmdEditCut,
                                           kCmdEditPaste, kCmdSelectAll, kCmdUndo, kCmdRedo};
constexpr std::array<char32_t, 8> kCharacters = {U'\r', U'\b', 1, U'\t', U'\u0436', U'\u2192', U'\U0001F600', 2};

// The typed character of a byte: ASCII as it is, others from the list.
inline char32_t CharacterOf(unsigned char byte) { return byte < 128 ? byte : kCharacters[byte % kCharacters.size()]; }

// One action per pair of bytes, until the text grows past maxLength (Select
// All, Copy and Paste double it each time).
inline void Exercise(CTxtEdit& edit, std::string_view actions, int maxLength = 1 << 20) {
  for (std::size_t i = 0; i + 1 < actions.size() && edit.GetTextLength() <= maxLength; i += 2) {
    const auto op = static_cast<unsigned char>(actions[i]);
    const auto arg = static_cast<unsigned char>(actions[i + 1]);
    const Point point{arg * 3 - 60, (arg % 40) * 13 - 40};
    switch (op % 9) {
      case 0: edit.Char(CharacterOf(arg)); break;
      case 1: edit.KeyDown(kKeys[arg % kKeys.size()], op / 9 % 4); break;
      case 2: edit.LButtonDown(point); break;
      case 3: edit.MouseMove(point, true); break;
      case 4: edit.LButtonUp(); break;
      case 5: edit.LButtonDblClk(); break;
      case 6: edit.OnCommand(kCommands[arg % kCommands.size()]); break;
      case 7: edit.OnVScroll(arg % 8, arg); break;
      default: edit.OnHScroll(arg % 6, arg); break;
    }
  }
}

// What is wrong with the editor's state; empty when nothing is.
inline std::string Fault(const CTxtEdit& edit) {
  const std::string_view text = edit.Text();
  const auto onBoundary = [&](int offset) {
    if (offset < 0 || offset > static_cast<int>(text.size())) return false;
    if (offset == static_cast<int>(text.size()) || offset == 0) return true;
    const auto byte = static_cast<unsigned char>(text[static_cast<std::size_t>(offset)]);
    return (byte & 0xC0) != 0x80 && !(byte == '\n' && text[static_cast<std::size_t>(offset) - 1] == '\r');
  };
  int start = 0;
  int end = 0;
  edit.GetSel(start, end);
  if (!onBoundary(edit.CaretOffset()) || !onBoundary(start) || !onBoundary(end)) return "an offset inside a character";
  if (!IsStrictUtf8Text(text)) return "text that is not UTF-8";
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool lone = (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')) ||
                      (text[at] == '\n' && (at == 0 || text[at - 1] != '\r'));
    if (lone) return "a lone CR or LF";
  }
  const auto breaks = std::count(text.begin(), text.end(), '\n');
  if (edit.GetLineCount() != breaks + 1) return "a line count that is not the line feeds plus one";
  if (edit.LineIndex(edit.GetFirstVisibleLine()) < 0) return "a first visible line that does not exist";
  return {};
}

}  // namespace editor_exerciser
