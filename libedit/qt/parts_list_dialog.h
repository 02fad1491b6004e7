#pragma once
// The Parts List dialog (131): the output file, the range (all parts or the
// selected group), the separator, the text delimiter and the columns; OK
// writes the list and shows it in a text window.

class ComponentEditor;
class QWidget;

// Command 12355 of the component editor, for the library of its selection.
void RunPartsListDialog(QWidget* parent, ComponentEditor& editor);
