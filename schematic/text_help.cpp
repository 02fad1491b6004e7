#include "schematic/text_help.h"

#include <algorithm>
#include <string>

#include "core/char_classes.h"
#include "netlist/dot_command.h"
#include "schematic/cct_draw.h"
#include "shell/dialog_rules.h"

namespace {

// One word within a line: no blank and no line break.
bool IsPlainName(const std::string& word) {
  return !word.empty() && std::none_of(word.begin(), word.end(), [](char c) { return HasCharClass(c, CC_SPACE); });
}

}  // namespace

void ShowHelpForSelectedWord(CCTDraw& view) {
  const CTxtEdit& edit = view.TextArea();
  if (IsPlainName(edit.CopySelectedText()) && ShowHelpKeyword(edit.CopySelectedText())) return;
  int start = 0;
  int end = 0;
  edit.GetSel(start, end);
  const int line = edit.LineFromChar(std::min(start, end));
  const int rows = view.Type() == kTextView ? kDotInSpiceText : kDotInSchematicText;
  if (const int topic = StatementHelpTopic(edit.GetLine(line), rows); topic != 0) ShowHelpTopic(topic);
}
