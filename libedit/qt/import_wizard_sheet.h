#pragma once
// The Component Import wizard's window (command 12347 of the component
// editor): the File, Suffix and Import pages in wizard mode over
// ImportWizard, and the template chooser (13029) it asks when several
// components could serve as the template of a subcircuit.

class ComponentEditor;
class QWidget;

// Runs the wizard; true when components were imported.
bool RunImportWizard(QWidget* parent, ComponentEditor& editor);
