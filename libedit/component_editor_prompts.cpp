/*
 * Builds the status-bar prompt of a control, filling in the attribute name for the two check boxes
 * whose meaning depends on the selected part's kind; without a part the name is empty.
 */
#include "libedit/component_editor_prompts.h"

#include "circuit/component_entry.h"
#include "core/format_text.h"
#include "libedit/component_editor.h"
#include "libedit/component_editor_ids.h"
#include "libedit/component_kind_rules.h"
#include "shell/status_texts.h"

std::string ComponentEditorPrompt(const ComponentEditor& editor, int controlId) {
  std::string prompt = GetPromptText(controlId);
  std::string_view (*attributeName)(int kind) = nullptr;
  if (controlId == compedit::kAssignName) attributeName = AssignedAttributeName;
  if (controlId == compedit::kShowDisplay) attributeName = DisplayAttributeName;
  // Other prompts skip FormatText, so a percent sign in them stays as it is.
  if (attributeName == nullptr) return prompt;
  const ComponentEntry* entry = editor.SelectedEntry();
  return FormatText(prompt.c_str(), entry != nullptr ? attributeName(entry->kind) : std::string_view());
}
