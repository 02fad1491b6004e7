#pragma once
// What the component editor asks of the program around it: the parts that
// point at library entries, whether a demo plays, and the refreshes after
// closing. The window half and the tests give their own.

#include <functional>

class CircuitObject;

class ComponentEditorHost {
 public:
  using PartVisitor = std::function<void(CircuitObject&)>;

  virtual ~ComponentEditorHost() = default;
  // The parts of every open circuit drawing: their entries may not be deleted.
  virtual void VisitCircuitParts(const PartVisitor& visit) = 0;
  // Every part that holds an entry: the internal clipboard's, then for every
  // circuit window its drawing's and those of its undo steps.
  virtual void VisitPlacedParts(const PartVisitor& visit) = 0;
  virtual bool DemoPlaying() const { return false; }
  // After closing: menus, palettes, user buttons and tool bars are built again
  // from the libraries; every circuit window is marked modified and redrawn
  // only when the libraries changed.
  virtual void LibrariesClosed(bool changed) { (void)changed; }
  // The tree must be filled again (showSelection: the selection made visible).
  virtual void TreeChanged(bool showSelection) { (void)showSelection; }
  // The fields and buttons must be read again (ComponentEditor::UpdateControls).
  virtual void ControlsChanged() {}
};
