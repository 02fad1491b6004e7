#pragma once
// "Move Parts" (206): the parts of the selected part's group (or of the
// selected group) moved into a group chosen in a tree of every library. True
// when anything was moved.

class ComponentEditor;
class QWidget;

bool RunMovePartsDialog(QWidget* parent, ComponentEditor& editor);
