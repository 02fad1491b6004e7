#pragma once
// The component editor's host in the program: the parts of the circuit
// windows, of their undo steps and of the internal clipboard, and what the
// circuit windows do after the editor closed. The window half adds the
// refreshes of menus and bars.

#include "libedit/component_editor_host.h"

class ProgramEditorHost : public ComponentEditorHost {
 public:
  void VisitCircuitParts(const PartVisitor& visit) override;
  void VisitPlacedParts(const PartVisitor& visit) override;
  bool DemoPlaying() const override;
  // Circuit windows are redrawn with their parts' shapes made again, and
  // marked modified only when the libraries changed.
  void LibrariesClosed(bool changed) override;
};
