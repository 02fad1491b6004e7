#pragma once
// Make Macro: the selected contents of the region box become a macro circuit
// of their own, saved as a .CIR or .MAC file, and a Macro component in a
// component library; in the circuit one part of that component, drawn as an
// AutoMacro box, takes their place. Wires cut by the box become the macro's
// pins. The macro circuit is saved before the library; any failure leaves the
// circuit as it was, closes the macro window and drops a new library entry.

#include <string>

#include "schematic/make_macro_dialog_rules.h"

class CCirDraw;

// Messages.
inline constexpr int kMacroWireOnBoundary = 12501;
inline constexpr int kMacroComponentExists = 12502;
inline constexpr int kMacroBoxTooSmall = 12505;
inline constexpr int kMacroSameAsSource = 12516;
inline constexpr int kMacroExtension = 12517;

// The library new macro components go to, and their group.
inline constexpr char kMacroLibrary[] = "Macro.cmp";
inline constexpr char kMacroGroup[] = "Macros";

// What Make Macro asks of the windows: the two dialogs, and the macro
// circuit's window. Tests answer by script.
class MakeMacroHost {
 public:
  virtual ~MakeMacroHost() = default;
  // Dialog 17224; true after OK.
  virtual bool RunMacroFileDialog(CMakeMacroDialog& dialog) = 0;
  // Dialog 17226; the grid text chosen, null after Cancel.
  virtual GridText* RunPinNameDialog(CPinNameDialog& dialog) = 0;
  // A circuit window for the file (asking 13655 when the file exists): 6
  // with the window after Yes, any other answer without one.
  virtual int NewMacroCircuit(const std::string& path, CCirDraw*& macro) = 0;
  // After a failure the window closes unchanged; after success it shows.
  virtual void CloseMacroCircuit(CCirDraw& macro) = 0;
  virtual void ShowMacroCircuit(CCirDraw& macro) = 0;
  // The component menus, after a library changed.
  virtual void ComponentsChanged() = 0;
};

// The path the file dialog proposes: the window's file title with the
// circuit extension, completed in the library folders.
std::string ProposedMacroPath(const CCirDraw& view);

// Command 17224: 0 when it ran or did nothing (no box, nothing selected,
// Cancel), else the status of the failure, already reported (15055).
int OnMakeMacro(CCirDraw& view, MakeMacroHost& host);
