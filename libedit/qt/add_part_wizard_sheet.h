#pragma once
// The Add Part wizard's window (command 12310 of the component editor): nine
// pages in wizard mode over AddPartWizard.

class ComponentEditor;
class QWidget;
struct ComponentEntry;

// Runs the wizard; the component added on Finish, or null.
ComponentEntry* RunAddPartWizard(QWidget* parent, ComponentEditor& editor);
