#pragma once
// What the component editor's status bar shows for a control under the
// mouse: its prompt, with the attribute names of the selected part filled in
// where the prompt speaks of them.

#include <string>

class ComponentEditor;

std::string ComponentEditorPrompt(const ComponentEditor& editor, int controlId);
